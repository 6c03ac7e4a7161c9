/*
 * Filters sound requests before they reach the engine's sound service: a console switch and a
 * hearing test can each turn a request away with handle 0. The base class builds a request from a
 * named attribute and then calls PlaySound here. Init publishes the object through one file-level
 * pointer, and Term, which the destructor also runs, withdraws it.
 */
#include "scene/CClientSoundPlayMgr.h"

#include <cmath>

#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "scene/SoundAttribute.h"
#include "shell/EngineInterfaces.h"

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
    onlyIfHeard_.Init(g_pLTClient, "SoundPlayOnlyIfHeard", nullptr, 0.0f);
    // Set even when the load failed, so a non-null Instance() does not prove that the file was
    // read.
    g_clientSoundPlayMgr = this;
    return ok;
}

engine::HLTSOUND CClientSoundPlayMgr::PlaySound(engine::SoundRequest& request) {
    if (g_pLTClient) {
        if (engine::HCONSOLEVAR enable = g_pLTClient->FindConsoleVariable("SoundEnable")) {
            // The cast drops the fraction, so 0.5 silences sound just as 0 does; a variable that
            // does not exist leaves sound on.
            if (static_cast<int>(g_pLTClient->ConsoleVariableFloat(enable)) == 0) return 0;
        }
    }
    if (!g_pLTClientSoundMgr) return 0;
    // Loops skip the distance test, because the listener may come into range while they are still
    // playing.
    if ((request.flags & kSoundFlagPositional) && !(request.flags & kSoundFlagLoop) &&
        onlyIfHeard_.GetFloat(0.0f) > 0.0f) {
        engine::LTVector listener{};
        engine::LTRotation rotation{};
        g_pLTClientSoundMgr->GetListener(&listener, &rotation);
        const float dx = request.position.x - listener.x;
        const float dy = request.position.y - listener.y;
        const float dz = request.position.z - listener.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > request.outerRadius) return 0;
    }
    if (g_pLTClientSoundMgr->PlaySound(&request) != engine::LT_OK) return 0;
    return request.handle;
}

engine::LTVector CClientSoundPlayMgr::GetObjectPos(engine::HOBJECT object) {
    engine::LTVector position{};
    if (object && g_pLTClient) g_pLTClient->QueryObjectPosition(object, &position);
    return position;
}

void CClientSoundPlayMgr::Term() {
    // A manager initialised later keeps its place as the global one.
    if (g_clientSoundPlayMgr == this) g_clientSoundPlayMgr = nullptr;
    buteMgr_.Term();
    loaded_ = false;
}
