#include "scene/CSurfaceAttributeMgr.h"

bool CSurfaceAttributeMgr::Init(const char* fileName) {
    return CGameButeMgr::Init(fileName);
}

void CSurfaceAttributeMgr::Term() {
    buteMgr_.Term();
    loaded_ = false;
}
