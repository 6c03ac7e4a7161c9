// The VIP card page of the guide book ("DlgGuide_VipCard.xml"): the card's type name, the days it still
// runs and the twelve items that come with it. It only shows; nothing is sent.
#pragma once

#include <array>
#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDLabel;
class HUDSlot;

namespace engine {
class MessageReader;
}

class PnlVipCard : public CHUDPanel {
public:
    static constexpr int kSlots = 12;
    static constexpr int kColourFew = 1283;  // 3 days and fewer
    static constexpr int kColourMany = 1282;

    explicit PnlVipCard(CHUDWindow* parent);
    ~PnlVipCard() override;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Days the local player's card still runs (0 without the player or the card's template).
    static std::int32_t GetRemainingDays();
    void Refresh();
    void Reset();

    CHUDLabel* GetTypeLabel() const { return m_pLblType; }
    CHUDLabel* GetTimerLabel() const { return m_pLblTimer; }
    int GetTimerColourStyle() const { return timerColour_; }
    HUDSlot* GetSlot(int i) const { return i >= 0 && i < kSlots ? slots_[i] : nullptr; }

private:
    struct ItemPair {
        std::int32_t itemId = 0;
        std::int32_t count = 0;
    };
    void EmptySlots();
    void FillSlots();
    void SetTimer(const std::wstring& text, int colourStyle);

    CHUDLabel* m_pLblType = nullptr;
    CHUDLabel* m_pLblTimer = nullptr;
    std::array<HUDSlot*, kSlots> slots_{};
    std::int32_t lastType_ = 0;
    std::int32_t lastReference_ = 0;
    std::int32_t lastStart_ = 0;
    std::array<ItemPair, kSlots> items_{};
    int timerColour_ = kColourFew;
};

// The days left of the local player's VIP card (0 without one): the bag asks before a new card
// replaces a running one.
std::int32_t GetVipCardDaysLeft();
