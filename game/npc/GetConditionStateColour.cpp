/*
 * Plain lookup without state; unlisted values give 0.
 */
#include "game/npc/GetConditionStateColour.h"

int GetConditionStateColour(int state) {
    switch (state) {
    case 0:
        return 1109;
    case 1:
        return 1110;
    case 2:
        return 1108;
    default:
        return 0;
    }
}
