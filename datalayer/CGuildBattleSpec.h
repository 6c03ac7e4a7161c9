// Guild battles of the own gang: the declared battles, the refusal tier, the booked weekdays and the score
// of the battle being fought.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/GuildBattleRecord.h"
#include "datalayer/GuildBattleScore.h"

namespace datalayer {
class DataIntake;
}

class CGuildBattleSpec {
public:
    const std::vector<GuildBattleRecord>& GetBattleList() const { return battles_; }
    void ClearBattles() { battles_.clear(); }
    // Adds the battle, or replaces the one between the same gangs at the same battle time.
    void SetBattle(const GuildBattleRecord& battle);
    // The refusal fee tier: 0..2 pick a fee pair of the battle template, 3 or more refuse for free.
    std::int32_t GetBattleSide() const { return side_; }
    void SetBattleSide(std::int32_t side) { side_ = side; }
    // 1 when the own gang already has a battle booked on that weekday (0 = Sunday), else 0.
    int HasBattleRight(int weekday) const {
        return weekday >= 0 && weekday < 7 && (bookedDays_ >> weekday & 1u) != 0 ? 1 : 0;
    }
    void SetBookedDays(std::uint32_t mask) { bookedDays_ = mask & 0x7Fu; }
    // The same bookings asked by battle day: 5 Friday, 6 Saturday, 7 (or 0) Sunday; 1 when booked, else 0.
    int IsBattleDayBooked(int day) const { return day == 7 ? HasBattleRight(0) : HasBattleRight(day); }
    const GuildBattleScore& GetBattleInfo() const { return score_; }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    void Clear();

    std::vector<GuildBattleRecord> battles_;
    std::int32_t side_ = 0;
    std::uint32_t bookedDays_ = 0;
    GuildBattleScore score_;
};
