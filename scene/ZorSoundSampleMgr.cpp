/*
 * Plays sounds of the game data by id, letting priority decide whether a new one may replace the
 * current one. PlaySound finds the template, compares it with the sample stored under currentId_,
 * and then builds, stores and starts the new sample. The table samples_ owns the samples, while
 * current_ only points into it and has to be cleared before its entry is erased. Erasing an entry
 * destroys the sample, which also stops its sound.
 */
#include "scene/ZorSoundSampleMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "hudlib/HUDManager.h"
#include "shell/EngineInterfaces.h"

namespace {

ZorSoundSampleMgr* g_soundSampleMgr = nullptr;

constexpr const char* kDefaultProvider = "DirectSound Hardware";

void Print(const char* text) {
    if (g_pLTClient) g_pLTClient->DebugPrint(text);
}

void ConsolePrint(const char* text) {
    if (g_pLTClient) g_pLTClient->ConsolePrint(text);
}

} // namespace

ZorSoundSampleMgr::ZorSoundSampleMgr(int defaultVolume) : defaultVolume_(defaultVolume) {
    // The manager constructed last is the one Instance returns.
    g_soundSampleMgr = this;
}

ZorSoundSampleMgr::~ZorSoundSampleMgr() {
    Term();
    // The check keeps a manager that registered later in place when an earlier one is destroyed.
    if (g_soundSampleMgr == this) g_soundSampleMgr = nullptr;
}

ZorSoundSampleMgr* ZorSoundSampleMgr::Instance() {
    return g_soundSampleMgr;
}

int ZorSoundSampleMgr::InitSound() {
    if (!g_pLTClientSoundMgr) return 1;
    std::string wanted = kDefaultProvider;
    if (g_pLTClient) {
        if (engine::HCONSOLEVAR v = g_pLTClient->FindConsoleVariable("3DSoundProviderName")) {
            const char* text = g_pLTClient->ConsoleVariableText(v);
            // Once the console variable exists its text replaces the default name altogether, even
            // when there is no text.
            wanted = text ? text : "";
        }
    }
    engine::Sound3DProvider* list = nullptr;
    g_pLTClientSoundMgr->GetSound3DProviderLists(&list, 0, 32);
    if (!list) return 1;

    engine::SoundInitRecord init;
    for (engine::Sound3DProvider* p = list; p; p = p->next) {
        // strncmp compares no more than the size of the name field, so a longer wanted name could
        // match by its beginning; the length test rules that out.
        if (std::strncmp(p->name, wanted.c_str(), sizeof p->name) == 0 && wanted.size() < sizeof p->name) {
            std::snprintf(init.providerName, sizeof init.providerName, "%s", p->name);
            break;
        }
    }
    // The list can go now because the matching name has been copied into init. Without a match,
    // init keeps the provider name it was constructed with.
    g_pLTClientSoundMgr->ReleaseSound3DProviderList(list);

    init.value1 = 32;
    init.value2 = 32;
    init.sampleRate = 22050;
    init.bitsPerSample = 16;
    init.flags = 2;
    init.volume = 100;
    init.float1 = 0.015625f;
    init.float2 = 1.0f;
    // A device that fails to open is only reported on the console; the return value speaks for the
    // provider list alone.
    if (g_pLTClientSoundMgr->OpenSoundDevice(init) != engine::LT_OK)
        ConsolePrint("[snd] Oops===================>InitSound failed!");
    initialised_ = true;
    return 0;
}

std::uint32_t ZorSoundSampleMgr::SetGlobalSoundVolume(int volume) {
    if (!g_pLTClientSoundMgr) return engine::LT_NOTINITIALIZED;
    // Clamped before the narrowing cast, so -5 gives 0 and 130 gives 100 instead of a wrapped
    // value.
    const auto capped = static_cast<std::uint16_t>(std::clamp(volume, 0, 100));
    const engine::LTRESULT result = g_pLTClientSoundMgr->ChangeMasterVolume(capped);
    if (result != engine::LT_OK) return result;
    // A failure here is only printed; the caller gets the result of ChangeMasterVolume.
    if (g_pLTClientSoundMgr->ApplyVolume() != engine::LT_OK) ConsolePrint("set global volume Fail");
    return result;
}

void ZorSoundSampleMgr::SetDefaultVolume(int volume) {
    defaultVolume_ = std::clamp(volume, 0, 100);
}

const ZorSoundSample* ZorSoundSampleMgr::Find(std::int32_t soundId) const {
    auto it = samples_.find(soundId);
    return it == samples_.end() ? nullptr : it->second.get();
}

void ZorSoundSampleMgr::StopSound(std::int32_t soundId) {
    auto it = samples_.find(soundId);
    if (it != samples_.end() && it->second) it->second->Stop();
}

void ZorSoundSampleMgr::ReleaseCurrent() {
    auto it = samples_.find(currentId_);
    if (it == samples_.end()) return;
    if (current_ == it->second.get()) current_ = nullptr;
    samples_.erase(it);
}

void ZorSoundSampleMgr::PlaySound(std::int32_t soundId, int loop, int volume, int) {
    if (soundId == 0 || !g_pDataTemplate) return;
    const SoundTemplate* t = g_pDataTemplate->GetSoundTemplate(soundId);
    if (!t) return;

    auto it = samples_.find(currentId_);
    if (it != samples_.end()) {
        ZorSoundSample* playing = it->second.get();
        if (!playing) return;
        // An equal priority does not interrupt: while a sound of priority 5 plays, another 5 is
        // dropped and a 6 replaces it. Once the old sound has finished, the priority no longer
        // matters.
        if (playing->IsPlaying() && t->priority <= playing->Priority()) return;
        if (current_ == playing) current_ = nullptr;
        samples_.erase(it);
    }
    // Only negative values select the default; 0 is kept as a volume.
    if (volume < 0) volume = defaultVolume_;

    const std::string name = CHUDManager_Instance().GetSoundPathPrefix() + t->path;
    // The upper bound of 255 is what fits the sample's one-byte volume.
    samples_[t->id] =
        std::make_unique<ZorSoundSample>(t->id, t->priority, name.c_str(), loop != 0, std::clamp(volume, 0, 255));
    auto cur = samples_.find(soundId);
    current_ = cur == samples_.end() ? nullptr : cur->second.get();
    currentId_ = soundId;
    if (current_) current_->Start();
}

void ZorSoundSampleMgr::Term() {
    // Prints only when there is something to end, so the destructor stays quiet after an explicit
    // Term.
    if (initialised_ || !samples_.empty()) Print("[Sound]ZorSoundSampleMgr::Term()\n");
    current_ = nullptr;
    samples_.clear();
    initialised_ = false;
}
