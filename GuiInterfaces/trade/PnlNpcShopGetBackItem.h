// One buy-back entry of the NPC shop ("DlgNPCShop_GetBack_Item.xml"): an item the player sold during this
// visit (container 24), its name in its quality's colour and its buy-back price. A right click on the
// slot buys it back.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class HUDSlot;

class PnlNpcShopGetBackItem : public CHUDPanel {
public:
    explicit PnlNpcShopGetBackItem(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    // Shows the buy-back slot (below 0 or without an item: an empty entry).
    void ShowEntry(std::int32_t slot);

    HUDSlot* GetSlot() const { return slot_; }
    CHUDLabel* GetNameLabel() const { return name_; }
    CHUDLabel* GetMoneyLabel() const { return money_; }
    CHUDPicture* GetMoneyPicture() const { return moneyType_; }
    std::int32_t GetCount() const { return count_; }

private:
    void OnSlotRightClick(CHUDEventArgs*);

    CHUDLabel* name_ = nullptr;
    CHUDLabel* money_ = nullptr;
    CHUDPicture* moneyType_ = nullptr;
    HUDSlot* slot_ = nullptr;
    std::int32_t count_ = 0;
};
