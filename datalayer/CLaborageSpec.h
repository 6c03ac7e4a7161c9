// Salary figures: the activity points of last week, this week and today, the daily salary pool, whether
// the weekly salary can be claimed, the two switches the server sets, and the salary amounts the dialog
// shows. All come with the salary answer.
#pragma once

#include <cstdint>

struct PlayerRecord;

namespace datalayer {
class DataIntake;
}

class CLaborageSpec {
public:
    // Claim kinds.
    static constexpr int kWeekly = 1;
    static constexpr int kDaily = 2;

    std::uint32_t GetLastWeekPoints() const { return lastWeekPoints_; }
    std::uint32_t GetThisWeekPoints() const { return thisWeekPoints_; }
    std::uint32_t GetTodayPoints() const { return todayPoints_; }
    std::uint32_t GetDailyPool() const { return dailyPool_; }
    std::uint32_t GetWeeklyClaimable() const { return weeklyClaimable_; }
    // 0.0: switched off by the server.
    float GetDailySwitch() const { return dailySwitch_; }
    float GetWeeklySwitch() const { return weeklySwitch_; }

    // True when a claim of that kind must first be confirmed by the player.
    bool IsClaimConfirmNeeded(int kind) const;
    // The weekly salary shown is the sum of both parts.
    std::int64_t GetWeeklySalaryPart1() const { return weeklyPart1_; }
    std::int64_t GetWeeklySalaryPart2() const { return weeklyPart2_; }
    // The daily salary of the player's noble rank and of the next one.
    std::int64_t GetDailySalary(const PlayerRecord* player, int steps) const;
    std::int64_t GetNextRankDailySalary(const PlayerRecord* player, int steps) const;

    void Clear() { *this = CLaborageSpec(); }
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::uint32_t lastWeekPoints_ = 0;
    std::uint32_t thisWeekPoints_ = 0;
    std::uint32_t todayPoints_ = 0;
    std::uint32_t dailyPool_ = 0;
    std::uint32_t weeklyClaimable_ = 0;
    float dailySwitch_ = 0;
    float weeklySwitch_ = 0;
    std::int64_t weeklyPart1_ = 0;
    std::int64_t weeklyPart2_ = 0;
    std::int64_t dailySalary_ = 0;
    std::int64_t nextRankDailySalary_ = 0;
    std::uint32_t confirmKinds_ = 0; // bit 0 weekly, bit 1 daily
};
