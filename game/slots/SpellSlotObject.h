// A spell on a slot (kind 3): a learned spell (sub-mode 1, with its level) or a spell template (2).
#pragma once

#include <cstdint>

#include "game/slots/SlotObject.h"

// Keeps the spell id, level and sub-mode that SetSpell writes together, and two flags that
// GetTooltip hands on unchanged to the hint functions. Drawing and release go through the base
// class.
class SpellSlotObject : public SlotObject {
public:
    enum SubMode : int { kLearned = 1, kTemplate = 2 };

    void Draw(const CHUDDrawContext& context) override { DrawCommon(context); }
    void Release() override { SlotObject::Release(); }
    CHUDTipItem* GetTooltip() override;

    // Replaces the spell only: the cool-down and both flags keep their values, so a caller that
    // reuses a slot sets them itself.
    void SetSpell(std::int32_t id, std::int32_t level, int subMode) {
        spellId_ = id;
        level_ = level;
        subMode_ = subMode;
    }
    std::int32_t GetSpellId() const { return spellId_; }
    std::int32_t GetLevel() const { return level_; }
    int GetSubMode() const { return subMode_; }
    void SetShowNextLevel(int flag) { showNextLevel_ = flag; }
    void SetMarkUnstudied(int flag) { markUnstudied_ = flag; }
    // Seconds of cool-down left (0: ready).
    void SetCooldownRemaining(float seconds) { cooldownRemaining_ = seconds; }
    float GetCooldownRemaining() const { return cooldownRemaining_; }

private:
    std::int32_t spellId_ = 0;
    // GetTooltip reads the level only for a learned spell, so a template slot may leave it at -1.
    std::int32_t level_ = -1;
    int subMode_ = kTemplate;
    int showNextLevel_ = 0;
    int markUnstudied_ = 1;
    float cooldownRemaining_ = 0;
};
