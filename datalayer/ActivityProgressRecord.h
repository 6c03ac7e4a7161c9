// The player's progress in one activity as the server sends it: a 304-byte record of which the shell reads
// the done count, the total count and the activity id.
#pragma once

#include <cstdint>

struct ActivityProgressRecord {
    static constexpr int kSize = 304;
    std::int32_t doneCount = 0;
    std::int32_t totalCount = 0;
    std::int32_t activityId = 0;
    std::uint8_t rest[kSize - 12] = {};
};
static_assert(sizeof(ActivityProgressRecord) == ActivityProgressRecord::kSize, "the record travels whole");
