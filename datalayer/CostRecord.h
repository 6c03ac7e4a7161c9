// A cost entry of a feature template: what an action costs.
#pragma once

#include <cstdint>

struct CostRecord {
    std::int32_t id = 0;
    std::int32_t costType = 0; // 1-4 money currencies, 5 experience, 6 trump experience, 7 glory, 8 items,
                               // 9 partner points, 10 guild contribution
    std::int32_t amount = 0;
    std::int32_t itemTemplateId = 0; // cost type 8
};
