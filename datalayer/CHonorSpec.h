// PvP honour counters: kills and honour today, yesterday, this week and last week, last week's rank,
// total kills and the honour the character can spend.
#pragma once

#include <cstdint>

namespace datalayer {
class DataIntake;
}

class CHonorSpec {
public:
    // The eleven counters in the order the glory message carries them.
    enum Counter : int {
        kKillsToday,
        kHonorToday,
        kKillsYesterday,
        kHonorYesterday,
        kKillsThisWeek,
        kHonorThisWeek,
        kKillsLastWeek,
        kHonorLastWeek,
        kRankLastWeek,
        kKillsTotal,
        kHonorUsable,
        kCounterCount,
    };

    // The character's honour (glory) points: the usable honour.
    std::uint32_t GetHonorPoints() const { return static_cast<std::uint32_t>(counters_[kHonorUsable]); }
    void SetHonorPoints(std::uint32_t points) { counters_[kHonorUsable] = static_cast<std::int32_t>(points); }
    std::int32_t GetCounter(int counter) const {
        return counter >= 0 && counter < kCounterCount ? counters_[counter] : 0;
    }
    // False until the first glory message of the character.
    bool HasRecord() const { return hasRecord_; }

    // INLMSG_NOTIFY_CHAR_GLORY (463): [11 x u32 counter]; logout clears them.
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::int32_t counters_[kCounterCount] = {};
    bool hasRecord_ = false;
};
