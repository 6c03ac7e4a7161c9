// An extra reward of a treasure-box kind: for a number of boxes opened today, or for a place in the daily
// or weekly treasure ranking. It is a reward record (shown by the reward slots and their tips) with the
// prize group of the boxes it belongs to: its frequency kind is the prize kind (1 boxes opened today,
// 2 daily ranking, 3 weekly ranking), P the needed count of kind 1, the reward kind the reward type
// (1 an item) and the item its reward item.
#pragma once

#include <cstdint>

#include "datalayer/RewardRecord.h"

struct TreasurePrize : RewardRecord {
    static constexpr std::int32_t kBoxesToday = 1, kDailyRank = 2, kWeeklyRank = 3;

    std::int32_t prizeGroup = 0; // the box templates' prize group
    std::int32_t Kind() const { return frequencyKind; }
    std::int32_t NeededCount() const { return static_cast<std::int32_t>(valueP); }
};
