// A live buff on an object.
#pragma once

#include <cstdint>

struct SpellEffectTemplate;

struct BuffInstance {
    std::int32_t buffId = 0;                     // its spell effect template id
    const SpellEffectTemplate* effect = nullptr; // null when the data has no such effect
    std::int32_t remainingSeconds = 0;
    std::uint8_t timeLimited = 0;
    std::int32_t stackCount = 0;
    float values[5] = {}; // live effect values U, A, B, C, D

    std::int32_t RemainingSeconds() const { return remainingSeconds; }
    const SpellEffectTemplate* Effect() const { return effect; }
};
