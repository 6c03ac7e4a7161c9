/*
 * Climbs from the window to its topmost ancestor, stopping with false at the first hidden one,
 * then looks that ancestor up among the active screen's dialogs, popups and overlays; a null
 * window gives false.
 */
#include "hudlib/HUDWalkReaches.h"

#include <algorithm>
#include <vector>

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDWindow.h"

bool HUDWalkReaches(const CHUDWindow* window) {
    if (!window) return false;
    const CHUDWindow* top = window;
    while (top->GetParent()) {
        top = top->GetParent();
        if (!top->IsVisible()) return false;
    }
    CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen();
    if (!active) return false;
    if (active->IsDialog(top) || active->IsPopup(top)) return true;
    const std::vector<CHUDWindow*>& overlays = active->GetOverlays();
    return std::find(overlays.begin(), overlays.end(), top) != overlays.end();
}
