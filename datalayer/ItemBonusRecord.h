// An item bonus (enhancement or magic-item) record: its stars and up to three attribute bonuses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct ItemBonusRecord {
    static constexpr int kPairCount = 3;

    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t starCount = 0;
    std::vector<std::int32_t> attributes; // attribute numbers of the pairs 0..2
    std::vector<float> values;            // their values
    float fightFactor = 0;

    std::int32_t Attribute(int i) const { return datalayer::ListValue(attributes, i); }
    float Value(int i) const { return i >= 0 && i < static_cast<int>(values.size()) ? values[i] : 0.0f; }
};
