// One line (a parallel copy of the world) of the game server the account is logged in to.
#pragma once

#include <cstdint>

struct ServerGroupRecord {
    std::int32_t lineId = 0;
    std::int32_t state = 0; // load: 0 full, 1 idle, 2 normal, 3 busy
    std::uint8_t open = 0;  // non-zero: the line may be entered
};
