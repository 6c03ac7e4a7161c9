/*
 * Subtracts one shared count of today's openings from what a reward asks for.
 */
#include "game/activities/TreasureOpenCount.h"

#include <algorithm>
#include <cstdint>

#include "datalayer/RewardRecord.h"

std::int32_t TreasureOpenCount::count_ = 0;

std::int32_t TreasureOpenCount::GetRemainingCount(const RewardRecord* reward) {
    if (!reward || reward->rewardKind != 1) return 0;
    return Remaining(reward->valueP);
}

std::int32_t TreasureOpenCount::Remaining(std::uint32_t count) {
    // The count is read as signed, and the result may go below zero: 2 needed with 5 opened gives
    // -3.
    const std::int64_t left = std::int64_t{static_cast<std::int32_t>(count)} - count_;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
}
