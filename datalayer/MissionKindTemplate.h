// A circle-mission kind: the awards every mission of the kind gives.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/RecordLists.h"

struct MissionKindTemplate {
    static constexpr int kAwardItemCount = 6;

    std::int32_t id = 0;
    // Award items 0..5 {item template id, count}.
    std::vector<std::int32_t> awardItemIds;
    std::vector<std::int32_t> awardItemCounts;

    std::int32_t AwardItemId(int i) const { return datalayer::ListValue(awardItemIds, i); }
    std::int32_t AwardItemCount(int i) const { return datalayer::ListValue(awardItemCounts, i); }
};
