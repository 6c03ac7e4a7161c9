/*
 * Passes the question straight on to the HUD library's own walk test.
 */
#include "GuiInterfaces/common/ReachedByHUDWalk.h"

#include "hudlib/HUDWalkReaches.h"

bool IsReachedByHUDWalk(const CHUDWindow* window) {
    return HUDWalkReaches(window);
}
