#include "GuiInterfaces/activities/DlgTreasurePrize.h"

#include "datalayer/RewardRecord.h"

std::int32_t DlgTreasurePrize::todayOpenCount_ = 0;

DlgTreasurePrize::DlgTreasurePrize(CHUDWindow* parent) : CHUDDialog(parent, -1, HUD_RECT()) {}

DlgTreasurePrize::~DlgTreasurePrize() = default;

std::int32_t DlgTreasurePrize::GetRemainingCount(const RewardRecord* reward) {
    if (!reward || reward->rewardKind != 1) return 0;
    return static_cast<std::int32_t>(reward->valueP) - todayOpenCount_;
}
