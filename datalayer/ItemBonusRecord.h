// An item bonus record: the enhancement or magic-item bonus of an item, three (attribute key, value)
// pairs and a factor on the item's fight value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct ItemBonusRecord {
    static constexpr int kPairCount = 3;

    std::int32_t id = 0;
    std::string name;
    std::int32_t starCount = 0;
    std::vector<std::int32_t> pairKeys; // attribute keys 0..2 (0 = none)
    std::vector<float> pairValues;
    float factor = 0; // fight-value factor

    std::int32_t PairKey(int i) const { return datalayer::ListValue(pairKeys, i); }
    float PairValue(int i) const { return datalayer::ListValue(pairValues, i); }
};
