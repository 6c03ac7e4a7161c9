// A friend's partner as the server sums it up for the partner friends list.
#pragma once

#include <cstdint>

struct PartnerBrief {
    std::int32_t level = 0;
    std::int32_t status = 0;        // 0 normal, else a bad status
    std::int32_t refiningState = 0; // 0 idle, 1 needs care, 2 something to pick up
};
