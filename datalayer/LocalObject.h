// The local character as an object of the world: what it is doing.
#pragma once

#include <cstdint>

struct LocalObject {
    static constexpr std::int32_t kStallOpen = 4;

    std::uint32_t id = 0;
    std::int32_t activityState = 0; // 4: a stall is open
};
