// The player's activities and instance counters.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "datalayer/ActivityRecord.h"
#include "datalayer/InstanceProgress.h"

namespace datalayer {
class DataIntake;
}

class CActivityDAO {
public:
    // The activities open to the player now (the system menu's tip shows it when it is not 0).
    std::int32_t GetActivityCount() const { return activityCount_; }
    void SetActivityCount(std::int32_t count) { activityCount_ = count; }

    // The player's own activities in the server's order; callers copy what they keep.
    const std::vector<ActivityRecord>& GetActivityList() const { return activities_; }
    void SetActivityList(std::vector<ActivityRecord> list) { activities_ = std::move(list); }
    // The progress of one instance; null before the server reported it.
    const InstanceProgress* GetActivity(std::int32_t instanceId) const;
    void SetInstanceProgress(const InstanceProgress& progress);
    // Non-zero while the player may enrol in the activity (by its enrolment id).
    std::uint8_t GetActivityState(std::int32_t activityId) const;
    void SetActivityState(std::int32_t activityId, std::uint8_t state) { states_[activityId] = state; }
    // The instances with their counts, in the order the server first reported them.
    const std::vector<DailyEntry>& GetDailyList() const { return daily_; }
    void Clear();

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::int32_t activityCount_ = 0;
    std::vector<ActivityRecord> activities_;
    std::vector<DailyEntry> daily_;
    std::map<std::int32_t, std::uint8_t> states_;
};
