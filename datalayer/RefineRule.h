// What refining an item in the partner furnace needs and gives, by item kind, sub-kind, grade and quality.
#pragma once

#include <cstdint>
#include <vector>

struct RefineRule {
    static constexpr int kPairCount = 4;
    static constexpr int kDurationParts = 3;

    std::int32_t kind = 0;
    std::int32_t subKind = 0;
    std::int32_t grade = 0;
    std::int32_t quality = 0;
    std::int32_t level = 0;
    std::int32_t energy = 0;
    std::int32_t trumpExp = 0;
    std::vector<std::int32_t> materialIds;    // [4], 0 none
    std::vector<std::int32_t> materialCounts; // [4]
    std::vector<std::int32_t> durations;      // [3] seconds; the production time is their sum
    std::int32_t naza = 0;
    std::int32_t experience = 0;
    std::vector<std::int32_t> productIds;    // [4], 0 none
    std::vector<std::int32_t> productCounts; // [4]
};
