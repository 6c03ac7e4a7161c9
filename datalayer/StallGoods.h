// One goods entry of a stall list: what the owner sells or asks for in one of the 28 slots.
#pragma once

#include <cstdint>

struct StallGoods {
    std::int32_t entryId = 0;        // the buy entry's id (buy lists of shown stalls)
    std::int32_t itemTemplateId = 0;
    std::int32_t unitPrice = 0;      // wen
    std::int32_t count = 0;
    std::int32_t bagSlot = -1;       // the own sale list's bag position; -1 none
    std::int32_t slotIndex = 0;      // 0..27
};
