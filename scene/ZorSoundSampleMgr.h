// The sound sample manager: interface and event sounds named by a sound id of the game data. The
// client shell owns the one instance; its constructor makes it the module's manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "scene/ZorSoundSample.h"

class ZorSoundSampleMgr {
public:
    explicit ZorSoundSampleMgr(int defaultVolume = 100);
    ~ZorSoundSampleMgr();
    ZorSoundSampleMgr(const ZorSoundSampleMgr&) = delete;
    ZorSoundSampleMgr& operator=(const ZorSoundSampleMgr&) = delete;

    // Opens the engine's sound device with the provider of "3DSoundProviderName" ("DirectSound
    // Hardware" when unset): 0 when a provider list was obtained, 1 when not.
    int InitSound();
    // The engine's master volume, capped at 100; the engine's result.
    std::uint32_t SetGlobalSoundVolume(int volume);
    // Clamped to 0..100.
    void SetDefaultVolume(int volume);
    int GetDefaultVolume() const { return defaultVolume_; }
    // Stops the sample of the id (it stays in the table).
    void StopSound(std::int32_t soundId);
    // Plays the sound template of the id (nothing for 0 or an unknown id), its file path behind the HUD
    // manager's sound path prefix; a negative volume takes the default volume. The current sample goes on
    // when it still plays at a priority at least the new one's.
    void PlaySound(std::int32_t soundId, int loop, int volume, int reserved);
    // Stops and deletes the current sample.
    void ReleaseCurrent();
    std::int32_t GetLastSound() const { return currentId_; }
    const ZorSoundSample* Find(std::int32_t soundId) const;
    // Deletes every sample.
    void Term();
    bool IsInitialised() const { return initialised_; }

    static ZorSoundSampleMgr* Instance();

private:
    int defaultVolume_;
    bool initialised_ = false;
    std::unordered_map<std::int32_t, std::unique_ptr<ZorSoundSample>> samples_;
    ZorSoundSample* current_ = nullptr;
    std::int32_t currentId_ = 0;
};
