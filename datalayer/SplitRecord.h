// A split record: what breaking an item up costs and the three items it can yield, each with the most
// it yields and its weight in the split's score.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/RecordLists.h"

struct SplitRecord {
    static constexpr int kOutputCount = 3;

    std::int32_t id = 0;
    std::int32_t currencyType = 0;
    std::int32_t cost = 0;
    std::vector<std::int32_t> itemIds; // 0: none
    std::vector<std::int32_t> maxCounts;
    std::vector<std::int32_t> weights;

    std::int32_t ItemId(int i) const { return datalayer::ListValue(itemIds, i); }
    std::int32_t MaxCount(int i) const { return datalayer::ListValue(maxCounts, i); }
    std::int32_t Weight(int i) const { return datalayer::ListValue(weights, i); }
};
