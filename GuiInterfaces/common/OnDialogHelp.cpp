/*
 * Looks up the help page id in a window's dynamic properties and passes it to the guide system,
 * either directly, through a bound button or for the visible page of a dialog.
 */
#include "GuiInterfaces/common/OnDialogHelp.h"

#include <cstdint>

#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDWindow.h"

bool OnDialogHelp(CHUDWindow* window) {
    std::int32_t helpId = 0;
    if (!window || !window->GetPropDynamic().GetInt("HelpID", helpId)) return false;
    GuideSystem_ShowHelp(helpId);
    return true;
}

bool OnVisiblePageHelp(CHUDContainer* dialog) {
    if (!dialog) return false;
    for (CHUDWindow* child : dialog->GetChildren()) {
        if (!child || child->GetTypeID() != CHUDPanel::kTypeId || !child->IsVisible()) continue;
        // The first visible panel decides: if it has no help id the answer is false, and later
        // panels are not tried.
        return OnDialogHelp(child);
    }
    return false;
}

void BindDialogHelp(CHUDWindow* button, CHUDWindow* window) {
    if (!button || !window) return;
    button->BindNativeEvent(static_cast<void*>(window), HUDEvent::Click,
                            [window](CHUDEventArgs*) { OnDialogHelp(window); });
}
