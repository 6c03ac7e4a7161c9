// One activity of the player's or the gang's activity list as the server announces it. The record travels
// whole (slot objects of kind 7 keep a copy), so it keeps its 304-byte layout.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

struct ActivityRecord {
    static constexpr int kSize = 304;
    std::int32_t id = 0;            // @0: the id enrolment requests carry
    std::uint16_t unused4 = 0;      // @4
    std::uint16_t status = 0;       // @6: 1 open, 2 coming today
    std::int32_t enrolOpen = 0;     // @8: 1 = enrolment by request is open
    std::int32_t startTime = 0;     // @12: seconds since 1970 (UTC); only the local time of day counts
    std::int32_t doneCount = 0;     // @16: times done
    std::int32_t totalCount = 0;    // @20: times allowed; -1 = no count shown
    std::int32_t activityId = 0;    // @24: activity template id
    std::int32_t unused28 = 0;      // @28
    std::int32_t duration = 0;      // @32: seconds (0 or less counts as 0)
    std::int32_t notListed = 0;     // @36: 1 = left out of the lists (own list only)
    std::uint8_t rest[256] = {};    // @40: the remark (UTF-8, NUL-terminated), then unread bytes
    std::int32_t transportsUsed = 0;    // @296
    std::int32_t transportsAllowed = 0; // @300: enrolling through the NPC needs used < allowed

    std::string Remark() const {
        const void* end = std::memchr(rest, 0, sizeof rest);
        return std::string(reinterpret_cast<const char*>(rest),
                           end ? static_cast<const std::uint8_t*>(end) - rest : sizeof rest);
    }
};
static_assert(sizeof(ActivityRecord) == ActivityRecord::kSize, "the record travels whole");
