// The cost of an alteration of a kind (4: star-level inheritance) for a main item of a level range and
// a secondary item's star bonus id: the fee, the material it takes and the secondary levels it allows.
#pragma once

#include <cstdint>

struct AlterationCost {
    std::int32_t id = 0;
    std::int32_t kind = 0;
    std::int32_t mainLevelMin = 0;
    std::int32_t mainLevelMax = 0;
    std::int32_t starBonusId = 0;
    std::int32_t currencyType = 0;
    std::int32_t cost = 0;
    std::int32_t materialTemplateId = 0; // 0: none
    std::int32_t materialCount = 0;
    std::int32_t subLevelMin = 0;
    std::int32_t subLevelMax = 0;
};
