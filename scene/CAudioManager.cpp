#include "scene/CAudioManager.h"

#include "shell/EngineInterfaces.h"

CAudioManager& CAudioManager::Instance() {
    static CAudioManager manager;
    return manager;
}

bool CAudioManager::Init(int, int) {
    if (started_) return false;
    started_ = true;
    return true;
}

void CAudioManager::Update() {
    ++updates_;
}

void CAudioManager::PlayMusic(std::int32_t musicId) {
    music_ = musicId > 0 ? musicId : 1000;
    muted_ = false;
}

void CAudioManager::Term() {
    started_ = false;
    music_ = 0;
    if (g_pLTClient) g_pLTClient->DebugPrint("MusicMgr Term.");
}
