// A gem-making record, found by the gem's template id: how many such gems one merge takes, its fee in
// silver, its base success rate in percent and the gem it makes.
#pragma once

#include <cstdint>

struct StoneMakeRecord {
    std::int32_t gemTemplateId = 0;
    std::uint32_t neededCount = 0;
    std::int32_t cost = 0;
    std::int32_t baseRate = 0;
    std::int32_t productTemplateId = 0;
};
