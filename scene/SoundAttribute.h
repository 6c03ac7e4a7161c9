// Play parameters of one sound attribute (a tag of "Attributes//SoundButes.txt").
#pragma once

#include <cstdint>

// Flags a sound attribute passes into the engine's sound request.
constexpr std::uint32_t kSoundFlagPositional = 0x2;
constexpr std::uint32_t kSoundFlagLoop = 0x4;
constexpr std::uint32_t kSoundFlagLoopExtra = 0x10;
constexpr std::uint32_t kSoundFlagVolume = 0x40;
constexpr std::uint32_t kSoundFlagPitch = 0x80;
constexpr std::uint32_t kSoundFlagReverb = 0x100;
constexpr std::uint32_t kSoundFlagClientLocal = 0x800;
constexpr std::uint32_t kSoundFlagPlayOnce = 0x1000;

struct SoundAttribute {
    float innerRadius = 0.0f;
    float outerRadius = 0.0f;
    float pitch = 0.0f;
    float playChance = 0.0f; // 0..1; 1 or more always plays
    int volume = 0;
    int priority = 0;
    std::uint32_t flags = 0;
    int lipSync = 0;
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
};
