// What opening the next partner furnace slot (kind 1) or talent slot of bank A, B, C (kinds 2, 3, 4) needs.
#pragma once

#include <cstdint>
#include <vector>

struct SlotOpenCost {
    static constexpr int kItemCount = 4;

    std::int32_t kind = 0;
    std::int32_t index = 0; // the slot about to be opened (the number already open)
    std::int32_t level = 0; // required partner level
    std::int32_t naza = 0;
    std::vector<std::int32_t> itemIds;    // [4], 0 none
    std::vector<std::int32_t> itemCounts; // [4]
};
