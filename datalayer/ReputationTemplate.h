// A reputation and the point thresholds of its eight levels (ascending).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct ReputationTemplate {
    static constexpr int kLevelCount = 8;

    std::int32_t id = 0;
    std::string name;
    std::vector<std::int32_t> thresholds;

    std::int32_t Threshold(int i) const { return datalayer::ListValue(thresholds, i); }
};
