// The sound sample manager: interface and event sounds named by a sound id of the game data. The
// client shell owns the one instance; its constructor makes it the module's manager.
#pragma once

#include <cstdint>

class ZorSoundSampleMgr {
public:
    explicit ZorSoundSampleMgr(int defaultVolume = 100);
    ~ZorSoundSampleMgr();
    ZorSoundSampleMgr(const ZorSoundSampleMgr&) = delete;
    ZorSoundSampleMgr& operator=(const ZorSoundSampleMgr&) = delete;

    // Opens the engine's sound device; non-zero on failure (no sound interface).
    int InitSound();
    // The engine's master volume (0..100).
    void SetGlobalSoundVolume(int volume);
    void SetDefaultVolume(int volume) { defaultVolume_ = volume; }
    int GetDefaultVolume() const { return defaultVolume_; }
    void StopSound(std::int32_t soundId);
    // Plays the sound template of the id (nothing for 0 or an unknown id); a negative volume takes the
    // default volume.
    void PlaySound(std::int32_t soundId, std::int32_t a, std::int32_t b, int volume);
    std::int32_t GetLastSound() const { return lastSound_; }
    // Releases every sample.
    void Term();
    bool IsInitialised() const { return initialised_; }

    static ZorSoundSampleMgr* Instance();

private:
    int defaultVolume_;
    bool initialised_ = false;
    std::int32_t lastSound_ = 0;
};
