#include "game/activities/TreasureOpenCount.h"

#include "datalayer/RewardRecord.h"

std::int32_t TreasureOpenCount::count_ = 0;

std::int32_t TreasureOpenCount::GetRemainingCount(const RewardRecord* reward) {
    if (!reward || reward->rewardKind != 1) return 0;
    return static_cast<std::int32_t>(reward->valueP) - count_;
}
