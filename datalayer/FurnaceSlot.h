// One used slot of a partner's refining furnace, and one finished product waiting in a slot.
#pragma once

#include <cstdint>

#include "datalayer/RefineSlotRecord.h"

struct FurnaceSlot {
    std::int32_t slot = 0;           // 0..14
    std::int32_t itemTemplateId = 0; // the item being refined
    std::int32_t state = 0;          // 0 empty, 1..3 refining stages, 4 finished, 5 to be cleaned up
    std::int32_t flags = 0;          // bits 0..2: bad conditions (states 1..3)
    // What the slot's tooltip tells, when the furnace message carried it (`detailed`).
    bool detailed = false;
    std::int32_t productTemplateId = 0;
    std::int32_t remainingSeconds = 0;
};

struct RefineProductEntry {
    std::int32_t slot = 0;
    std::int32_t itemTemplateId = 0; // the product item
    // What the product's tooltip tells, when the product message carried it (`detailed`).
    bool detailed = false;
    std::int32_t productTemplateId = 0;
    RefineProductRecord::Amounts products[RefineProductRecord::kProductCount];
};
