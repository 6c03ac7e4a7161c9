/*
 * Mode 0 shows the action's hint, any other mode the reward's; an unset record gives none.
 */
#include "game/slots/RewardSlotObject.h"

#include "game/hints/ObjectHints.h"
#include "game/richtext/RichTooltip.h"

CHUDTipItem* RewardSlotObject::GetTooltip() {
    if (mode_ == kAction) return action_ ? ShowActionHint(action_) : nullptr;
    return reward_ ? ShowRewardHint(reward_) : nullptr;
}
