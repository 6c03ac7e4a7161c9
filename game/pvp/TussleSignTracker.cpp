#include "game/pvp/TussleSignTracker.h"

TussleSignTracker* g_pTussleSignTracker = nullptr;

TussleSignTracker* TussleSignTracker_Instance() {
    return g_pTussleSignTracker;
}
