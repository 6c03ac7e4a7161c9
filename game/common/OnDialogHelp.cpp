/*
 * Opens the help entry given by a window's HelpID property, either directly or when a bound button
 * is clicked.
 */
#include "game/common/OnDialogHelp.h"

#include <cstdint>

#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDWindow.h"

bool OnDialogHelp(CHUDWindow* window) {
    std::int32_t helpId = 0;
    if (!window || !window->GetPropDynamic().GetInt("HelpID", helpId)) return false;
    GuideSystem_ShowHelp(helpId);
    return true;
}

void BindDialogHelp(CHUDWindow* button, CHUDWindow* window) {
    if (!button || !window) return;
    // The handler keeps the bare window pointer and reads HelpID at click time, so the window must
    // still exist then.
    button->BindNativeEvent(static_cast<void*>(window), HUDEvent::Click,
                            [window](CHUDEventArgs*) { OnDialogHelp(window); });
}
