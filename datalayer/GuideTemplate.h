// A guide (teaching, level, growth, label or online-surprise guide).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct GuideTemplate {
    static constexpr int kPrizeCount = 4;

    std::int32_t id = 0;
    std::string name;
    std::int32_t kind = 0; // 0 teaching, 1 level, 2 growth, 3 label guide, 4 online surprise
    // Prize rows 1..4 (entry 0 of each list is row 1): item template id (0 = none), count, picture style.
    std::vector<std::int32_t> prizeItemIds;
    std::vector<std::int32_t> prizeCounts;
    std::vector<std::int32_t> prizeImages;

    std::int32_t PrizeItemId(int row) const { return datalayer::ListValue(prizeItemIds, row - 1); }
    std::int32_t PrizeCount(int row) const { return datalayer::ListValue(prizeCounts, row - 1); }
    std::int32_t PrizeImage(int row) const { return datalayer::ListValue(prizeImages, row - 1); }
};
