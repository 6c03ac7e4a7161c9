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
    // The quit-time award of a reminder guide: its caption, currencies, experience (a formula id when
    // experienceFormula is non-zero), title (-1 none), honour and reputation.
    std::string caption;
    std::int32_t experienceFormula = 0;
    std::int64_t gold = 0;
    std::int64_t goldTicket = 0;
    std::int64_t silver = 0;
    std::int64_t silverTicket = 0;
    std::int32_t experience = 0;
    std::int32_t titleId = -1;
    std::int32_t honour = 0;
    std::int32_t reputationId = 0;
    std::int32_t reputationAmount = 0;
    // Prize rows 1..4 (entry 0 of each list is row 1): award id (the item to show; 0 = none), count,
    // picture style.
    std::vector<std::int32_t> prizeItemIds;
    std::vector<std::int32_t> prizeCounts;
    std::vector<std::int32_t> prizeImages;

    std::int32_t PrizeItemId(int row) const { return datalayer::ListValue(prizeItemIds, row - 1); }
    std::int32_t PrizeCount(int row) const { return datalayer::ListValue(prizeCounts, row - 1); }
    std::int32_t PrizeImage(int row) const { return datalayer::ListValue(prizeImages, row - 1); }
};
