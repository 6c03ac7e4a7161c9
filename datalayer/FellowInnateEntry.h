// A node of the partner innate tree: its id, icon and the level the player reached in it.
#pragma once

#include <cstdint>

struct FellowInnateEntry {
    std::int32_t id = 0;
    std::int32_t iconStyle = 0;
    std::int32_t level = 0;
};
