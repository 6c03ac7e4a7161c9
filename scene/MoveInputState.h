// The movement keys of the local player's last two polls and the direction they make.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

struct MoveInputState {
    std::uint32_t keysNow = 0; // 1 forward, 2 backward, 4 right, 8 left, 16 command 9
    std::uint32_t keysBefore = 0;
    engine::LTVector direction{0, 0, 0}; // sum of the held keys' camera-relative unit vectors
};
