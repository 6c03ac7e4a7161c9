// Records of the engine's sound interface: a sound request, the sound device's init record and the
// list of 3-D sound providers.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

namespace engine {

using HLTSOUND = std::uint32_t; // 0: no sound

constexpr std::size_t kSoundFileNameLength = 260;

struct SoundRequest {
    std::uint32_t flags = 0;
    char fileName[kSoundFileNameLength + 1] = {};
    std::uint8_t priority = 0;
    float outerRadius = 0.0f;
    float innerRadius = 0.0f;
    std::uint8_t volume = 0; // 0..100
    float pitch = 0.0f;
    LTVector position{};
    std::uint8_t userByte = 0;
    HLTSOUND handle = 0; // filled by the engine
};

struct SoundInitRecord {
    char providerName[kSoundFileNameLength + 1] = {};
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t flags = 0;
    std::uint16_t volume = 0;
    float float1 = 0.0f;
    float float2 = 0.0f;
};

struct Sound3DProvider {
    std::uint32_t id = 0;
    char name[64] = {};
    Sound3DProvider* next = nullptr;
};

} // namespace engine
