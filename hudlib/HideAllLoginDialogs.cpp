/*
 * Looks up the login screen through the existing input object and has that desktop apply
 * HideDialogUnlessKept to its dialogs.
 */
#include "hudlib/HideAllLoginDialogs.h"

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDWindow.h"

namespace {
constexpr int kLoginScreen = 1;
}

void HideAllLoginDialogs(CHUDWindow* keep) {
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* login = input ? input->FindScreen(kLoginScreen) : nullptr;
    if (login) login->ForEachDialog(&CHUDDesktop::HideDialogUnlessKept, keep);
}
