// The hovered object's tooltip beside the tooltips of the items worn in the same equipment kind, drawn
// side by side and placed as one box beside the cursor. The hovered item's tooltip is always the one
// nearest the cursor. The group owns its tips.
#pragma once

#include <array>

#include "hudlib/HUDTipItem.h"

class SlotObject;

class CompareTooltip : public CHUDTipItem {
public:
    static constexpr int kMaxTips = 10;

    CompareTooltip() = default;
    ~CompareTooltip() override;

    // The valid flag becomes the result of Build.
    void Init(SlotObject* object, int equipKind);
    // 1 filled, 0 nothing to show.
    int Build(SlotObject* object, int equipKind);

    int Draw(const HUD_POSITION& pos) override;
    void SetPosition(const HUD_POSITION& cursor) override;

    int GetCount() const { return count_; }
    CHUDTipItem* GetTip(int i) const { return i >= 0 && i < count_ ? tips_[i] : nullptr; }
    const HUD_POSITION& GetOffset(int i) const { return offsets_[i]; }

protected:
    void GiveBack() override;

private:
    void Append(CHUDTipItem* tip);
    void ComputeSize();

    std::array<CHUDTipItem*, kMaxTips> tips_{};
    std::array<HUD_POSITION, kMaxTips> offsets_{};
    int count_ = 0;
};
