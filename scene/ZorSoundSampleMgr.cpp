#include "scene/ZorSoundSampleMgr.h"

#include "shell/EngineInterfaces.h"

namespace {
ZorSoundSampleMgr* g_soundSampleMgr = nullptr;
}

ZorSoundSampleMgr::ZorSoundSampleMgr(int defaultVolume) : defaultVolume_(defaultVolume) {
    g_soundSampleMgr = this;
}

ZorSoundSampleMgr::~ZorSoundSampleMgr() {
    if (g_soundSampleMgr == this) g_soundSampleMgr = nullptr;
}

ZorSoundSampleMgr* ZorSoundSampleMgr::Instance() {
    return g_soundSampleMgr;
}

int ZorSoundSampleMgr::InitSound() {
    if (!g_pLTClientSoundMgr) return 1;
    initialised_ = true;
    return 0;
}

void ZorSoundSampleMgr::SetGlobalSoundVolume(int volume) {
    if (g_pLTClientSoundMgr) g_pLTClientSoundMgr->ChangeMasterVolume(float(volume));
}

void ZorSoundSampleMgr::StopSound(std::int32_t soundId) {
    if (soundId == lastSound_) lastSound_ = 0;
}

void ZorSoundSampleMgr::PlaySound(std::int32_t soundId, std::int32_t, std::int32_t, int) {
    // The engine's sound output plays the template's file once the sound templates are read.
    if (soundId != 0) lastSound_ = soundId;
}

void ZorSoundSampleMgr::Term() {
    initialised_ = false;
}
