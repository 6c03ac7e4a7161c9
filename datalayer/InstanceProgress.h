// The player's progress in one instance (dungeon) and the same as an entry of the daily list.
#pragma once

#include <cstdint>

struct InstanceProgress {
    std::int32_t instanceId = 0;
    std::int32_t doneCount = 0;
    std::int32_t totalCount = 0; // -1 = no count shown
    std::int32_t entryStep = 0;  // 0..4: the highlighted line of the entry-count tip
};

// An entry of `CActivityDAO::GetDailyList`: {instance id, times done, times allowed, one unread field}.
using DailyEntry = InstanceProgress;
