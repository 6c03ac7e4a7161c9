// The NPC shop's goods tab ("DlgNPCShop_Goods.xml"): 70 goods slots a page (7 rows of 10), page buttons
// and the two newest buy-back entries. A right click on a goods slot opens the buy-count dialog.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
class PnlNpcShopGetBackItem;
struct ShopGoodsRecord;

class PnlNpcShopGoods : public CHUDPanel {
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 10;
    static constexpr int kSlots = kRows * kColumns;
    static constexpr int kFrames = 2;

    explicit PnlNpcShopGoods(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    // Page 1, every slot empty.
    void Reset();
    // Fills the page's slots from the current shop.
    void Refresh();
    void PageDown();
    void PageUp();

    // The first goods index the page shows (a multiple of 70).
    std::uint32_t GetPageOffset() const { return offset_; }
    HUDSlot* GetSlot(int cell) const { return cell >= 0 && cell < kSlots ? slots_[cell] : nullptr; }
    CHUDLabel* GetPageLabel() const { return page_; }
    PnlNpcShopGetBackItem* GetFrameEntry(int i) const { return i >= 0 && i < kFrames ? frames_[i] : nullptr; }

private:
    void FillSlot(HUDSlot* slot, const ShopGoodsRecord& goods);
    void WritePageLabel();
    void OnPageDown(CHUDEventArgs*);
    void OnPageUp(CHUDEventArgs*);
    void OnSlotRightClick(CHUDEventArgs* args);

    CHUDButton* pageUp_ = nullptr;
    CHUDButton* pageDown_ = nullptr;
    CHUDLabel* page_ = nullptr;
    HUDSlot* slots_[kSlots] = {};
    PnlNpcShopGetBackItem* frames_[kFrames] = {};
    std::uint32_t offset_ = 0;
};
