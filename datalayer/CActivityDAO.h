// The player's activities and instance counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datalayer {
class DataIntake;
}

class CActivityDAO {
public:
    // The activities open to the player now (the system menu's tip shows it when it is not 0).
    std::int32_t GetActivityCount() const { return activityCount_; }
    void SetActivityCount(std::int32_t count) { activityCount_ = count; }

private:
    std::int32_t activityCount_ = 0;

    // The activity and daily lists as the quit reminder reads them (CActivityDAOLists.cpp).
public:
    struct ActivityEntry {
        std::int32_t rowValue = 0;     // the entry's own id
        std::uint32_t startTime = 0;   // seconds since 1970
        std::int32_t timesUsed = 0;
        std::int32_t timesAllowed = 0; // -1: unlimited
        std::int32_t activityId = 0;   // the activity template (kind 1)
        std::uint32_t duration = 0;    // seconds
        std::string remark;            // UTF-8
    };
    struct DailyEntry {
        std::int32_t instanceId = 0;
        std::uint32_t timesUsed = 0;
        std::uint32_t timesAllowed = 0;
        std::uint32_t unused = 0;
    };
    static constexpr std::size_t kMaxListEntries = 256;

    const std::vector<ActivityEntry>& GetActivityList() const { return activityList_; }
    const std::vector<DailyEntry>& GetDailyList() const { return dailyList_; }
    void SetActivityList(std::vector<ActivityEntry> list) { activityList_ = std::move(list); }
    void SetDailyList(std::vector<DailyEntry> list) { dailyList_ = std::move(list); }
    void RegisterListIntake(datalayer::DataIntake& intake);

private:
    std::vector<ActivityEntry> activityList_;
    std::vector<DailyEntry> dailyList_;
};
