#include "scene/CClientSoundPlayMgr.h"

namespace {
CClientSoundPlayMgr* g_clientSoundPlayMgr = nullptr;
}

CClientSoundPlayMgr::~CClientSoundPlayMgr() {
    Term();
}

CClientSoundPlayMgr* CClientSoundPlayMgr::Instance() {
    return g_clientSoundPlayMgr;
}

bool CClientSoundPlayMgr::Init(const char* fileName) {
    const bool ok = CGameButeMgr::Init(fileName);
    g_clientSoundPlayMgr = this;
    return ok;
}

void CClientSoundPlayMgr::Term() {
    if (g_clientSoundPlayMgr == this) g_clientSoundPlayMgr = nullptr;
    buteMgr_.Term();
    loaded_ = false;
}
