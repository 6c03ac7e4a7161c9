// One playing interface or event sound: its sound id, priority, request and the engine's handle.
#pragma once

#include <cstdint>

#include "engine/SoundTypes.h"

class ZorSoundSample {
public:
    ZorSoundSample(std::int32_t soundId, std::uint32_t priority, const char* fileName, bool loop, int volume);
    // Prints "[Sound]~ZorSoundSample(0x%x)(%d)\n" and stops the sound.
    ~ZorSoundSample();
    ZorSoundSample(const ZorSoundSample&) = delete;
    ZorSoundSample& operator=(const ZorSoundSample&) = delete;

    void Start();
    // Stops the sound; the handle is cleared when the engine stopped it.
    void Stop();
    bool IsPlaying() const;

    std::int32_t SoundId() const { return soundId_; }
    std::uint32_t Priority() const { return priority_; }
    const engine::SoundRequest& Request() const { return request_; }
    engine::HLTSOUND Handle() const { return handle_; }

private:
    std::int32_t soundId_;
    std::uint32_t priority_;
    engine::SoundRequest request_;
    engine::HLTSOUND handle_ = 0;
};
