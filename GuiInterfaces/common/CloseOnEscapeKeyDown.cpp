/*
 * Hides a dialog on Escape; for other keys the qualified base call avoids re-entering the dialog's
 * own OnKeyDown override.
 */
#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDKeyMsg.h"

namespace {
constexpr int kKeyEscape = 27;
}

void CloseOnEscapeKeyDown(CHUDContainer& dialog, CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        dialog.Show(0);
        msg.handledBy = &dialog;
        return;
    }
    dialog.CHUDContainer::OnKeyDown(msg);
}
