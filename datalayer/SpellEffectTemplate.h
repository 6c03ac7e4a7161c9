// A spell effect; also the template of a buff.
#pragma once

#include <cstdint>
#include <string>

struct SpellEffectTemplate {
    std::int32_t id = 0;
    std::string name;
    std::string description;
    std::int32_t spellKind = 0;
    std::int32_t effectKind = 0; // the kind callers ask for (9, 10, 109-114, 202; 114 = dead)
    std::int32_t durationMs = 0; // -1 endless
    std::int32_t tickMs = 0;
    float u = 0, a = 0, b = 0, c = 0, d = 0;
    std::uint8_t stacking = 0;
    std::int32_t iconStyle = 0;
    std::uint8_t debuff = 0;
    std::int32_t classValue = 0; // -1 fixed row
    std::uint8_t rowA = 0;
    std::uint8_t rowB = 0;
    std::uint8_t fixed = 0;
    std::int32_t order = 0;
    std::int32_t display = 1; // 0 never shown
};
