// A live buff on an object.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

struct SpellEffectTemplate;

struct BuffInstance {
    std::int32_t buffId = 0;                     // its spell effect template id
    const SpellEffectTemplate* effect = nullptr; // null when the data has no such effect
    std::int32_t remainingSeconds = 0;           // as the server gave it, at receivedMs when counting
    std::uint8_t timeLimited = 0;
    std::int32_t stackCount = 0;
    float values[5] = {}; // live effect values U, A, B, C, D
    bool counting = false;        // the time counts down from receivedMs
    std::uint32_t receivedMs = 0; // tick count when the server gave the remaining time

    // Starts the count-down of the given remaining time now.
    void StartCounting() {
        counting = true;
        receivedMs = platform::GetTickCountMs();
    }
    // The time left in whole seconds: the given time less the whole seconds since it was given (as the
    // buff bar's label counts), never below 0.
    std::int32_t RemainingSeconds() const {
        if (!counting || remainingSeconds <= 0) return remainingSeconds;
        const std::uint32_t passed = (platform::GetTickCountMs() - receivedMs) / 1000u;
        return passed >= static_cast<std::uint32_t>(remainingSeconds)
                   ? 0
                   : remainingSeconds - static_cast<std::int32_t>(passed);
    }
    const SpellEffectTemplate* Effect() const { return effect; }
};
