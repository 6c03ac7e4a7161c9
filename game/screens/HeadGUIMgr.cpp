/*
 * Holds the one head-label manager, made on the first call.
 */
#include "game/screens/HeadGUIMgr.h"

HeadGUIMgr& HeadGUIMgr_Instance() {
    static HeadGUIMgr manager;
    return manager;
}
