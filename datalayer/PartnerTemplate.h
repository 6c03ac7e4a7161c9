// A partner (fellow) template, keyed by the partner's item template id.
#pragma once

#include <cstdint>

struct PartnerTemplate {
    std::int32_t id = 0;
    // The partner's starting values that its item's tooltip shows.
    std::int32_t level = 0;
    std::int32_t energy = 0;
    std::int32_t status = 0;
    std::int32_t mood = 0;
    std::int32_t stoves = 0;
    std::int32_t slotsA = 0;
    std::int32_t slotsB = 0;
    std::int32_t slotsC = 0;
    // Maxima.
    std::int32_t maxStoves = 0;
    std::int32_t maxSlotsA = 0;
    std::int32_t maxSlotsB = 0;
    std::int32_t maxSlotsC = 0;
    // The background style of the picture behind the partner on the inherence tab (0: the layout's).
    std::int32_t background = 0;
};
