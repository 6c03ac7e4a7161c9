// A reward (mode 1) or an action (mode 0) on a slot (kind 5).
#pragma once

#include "game/slots/SlotObject.h"

struct ActionSlotRecord;
struct RewardRecord;

class RewardSlotObject : public SlotObject {
public:
    enum Mode : int { kAction = 0, kReward = 1 };

    void Draw(const CHUDDrawContext& context) override { DrawCommon(context); }
    void Release() override { SlotObject::Release(); }
    CHUDTipItem* GetTooltip() override;

    // Picks the record that the tooltip reads but clears neither, so the matching setter must be
    // called as well.
    void Init(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    void SetAction(const ActionSlotRecord* action) { action_ = action; }
    void SetReward(const RewardRecord* reward) { reward_ = reward; }
    const ActionSlotRecord* GetAction() const { return action_; }
    const RewardRecord* GetReward() const { return reward_; }

private:
    // Until Init is called with kReward, a reward that has been set shows no hint of its own.
    int mode_ = kAction;
    // Neither record is copied or freed here.
    const ActionSlotRecord* action_ = nullptr;
    const RewardRecord* reward_ = nullptr;
};
