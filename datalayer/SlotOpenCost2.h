// What opening one more slot of a container costs: the amount (0 = free) and the currency kind it is paid in.
#pragma once

#include <cstdint>

struct SlotOpenCost2 {
    std::int32_t container = 0; // 2 bag, 4 storage, 21 gang storage area, 25 teleport places
    std::int32_t index = 0;     // the slot being opened
    std::int32_t cost = 0;      // 0 = free
    std::int32_t currency = 0;  // currency kind of the cost
};
