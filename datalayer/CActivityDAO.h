// The player's activities and instance counters.
#pragma once

#include <cstdint>

class CActivityDAO {
public:
    // The activities open to the player now (the system menu's tip shows it when it is not 0).
    std::int32_t GetActivityCount() const { return activityCount_; }
    void SetActivityCount(std::int32_t count) { activityCount_ = count; }

private:
    std::int32_t activityCount_ = 0;
};
