// A buff on a slot (kind 6): its icon, its stack count in red and a blink during its last 15 seconds.
#pragma once

#include <cstdint>

#include "game/slots/SlotObject.h"

struct BuffInstance;

class BuffSlotObject : public SlotObject {
public:
    static constexpr int kBlinkSeconds = 15;
    static constexpr std::uint32_t kStackColour = 0xFFFF0000;

    void Draw(const CHUDDrawContext& context) override;
    void Release() override { SlotObject::Release(); }
    CHUDTipItem* GetTooltip() override;
    void SetIconSize(const HUD_SIZE& size) override;
    void DrawTexts(const CHUDDrawContext& context) override;

    // Stores the buff, whether it is timed, its remaining seconds and the HUD time now; then the count.
    void SetBuff(const BuffInstance* buff);
    void SetStackCount(int count);
    void SetStackDisplay(int flag) {
        if (flag == stackDisplay_) return;
        stackDisplay_ = flag;
        MarkChanged();
    }
    void SetBlink(int flag);
    // Buffs of another object are looked up anew for the tooltip (0: the stored buff is shown).
    void SetOwner(std::uint64_t objectId, std::int32_t buffId) {
        ownerId_ = objectId;
        lookupBuffId_ = buffId;
    }
    std::int32_t GetBuffId() const { return buffId_; }
    const BuffInstance* GetBuff() const { return buff_; }
    // Shows or hides the blink sprite for the time now.
    void UpdateBlink();

private:
    const BuffInstance* buff_ = nullptr;
    int stackDisplay_ = 0;
    std::int32_t buffId_ = 0;
    std::uint8_t timed_ = 0;
    std::int32_t remaining_ = 0;
    float setTime_ = 0;
    std::uint64_t ownerId_ = 0;
    std::int32_t lookupBuffId_ = 0;
};
