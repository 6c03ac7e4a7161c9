// The records of a partner refining furnace: a slot being refined and the products of a finished one.
#pragma once

#include <cstdint>

struct RefineSlotRecord {
    std::int32_t slotIndex = 0;
    std::int32_t productTemplateId = 0;
    std::int32_t itemTemplateId = 0;
    std::int32_t state = 0; // 0 empty; 1, 2, 3 refining; 4, 5 finished
    std::int32_t flags = 0; // bits 0-2: bad conditions
    std::int32_t remainingSeconds = 0;

    std::int32_t RemainingSeconds() const { return remainingSeconds; }
};

struct RefineProductRecord {
    // The six products, in this order.
    enum Product { kNaza = 0, kExperience = 1, kItem0 = 2, kProductCount = 6 };
    struct Amounts {
        std::int32_t base = 0;
        std::int32_t extra = 0;
        std::int32_t amount = 0;
    };

    std::int32_t productTemplateId = 0;
    std::int32_t itemTemplateId = 0;
    Amounts products[kProductCount];
};
