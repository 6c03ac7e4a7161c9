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
    std::string description; // UTF-8: the property window's tooltip of the reputation's row
    std::int32_t group = 0;  // the property window's group of rows
    std::int32_t order = 0;  // the row's place within its group

    std::int32_t Threshold(int i) const { return datalayer::ListValue(thresholds, i); }
};
