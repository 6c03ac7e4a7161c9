// The stall buy dialog ("DlgStall_Buy.xml"): buying goods from another player's stall or selling to its
// buy list. It takes the count (1 to 99) and hands the trade to the data layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDNumberEditBox;
class HUDSlot;
class SlotObject;
struct StallSaleItem;

class StallBuyDialog : public CHUDDialog {
public:
    static constexpr int kMaxCount = 99;
    static constexpr int kBadCountStyle = 1107;
    static constexpr int kGoodCountStyle = 10000;

    // Becomes the module-wide instance.
    StallBuyDialog();
    ~StallBuyDialog() override;
    StallBuyDialog(const StallBuyDialog&) = delete;
    StallBuyDialog& operator=(const StallBuyDialog&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Trade side 1 buys from the sale list (goods reference: the goods' slot), 0 sells to the buy list
    // (goods reference: the buy entry's id). Nothing without an object.
    void Open(int tradeSide, int goodsRef, SlotObject* object, const std::wstring& name, int unitPrice, int count);
    // A copy of goods of the stall's sale list, for the icon of the next `Open`: the list itself is
    // replaced by a new page and loses sold-out goods while the dialog is open.
    const StallSaleItem& KeepGoods(const StallSaleItem& goods);
    // The total and the OK button from the count.
    void UpdateTotal();
    void OnOkClick(CHUDEventArgs* args = nullptr);
    void OnCancelClick(CHUDEventArgs* args = nullptr);

    CHUDNumberEditBox* GetCountBox() const { return m_pEdtCount; }
    CHUDButton* GetOkButton() const { return m_pBtnOk; }
    CHUDLabel* GetTotalLabel() const { return m_pLblPay; }
    CHUDLabel* GetPromptLabel() const { return m_pLblPrompt; }
    CHUDLabel* GetNameLabel() const { return m_pLblName; }
    HUDSlot* GetSlot() const { return m_pSlot; }
    int IsBuying() const { return buying_; }

private:
    void OnCountChanged(CHUDEventArgs*);
    // The goods the dialog was opened on in the same stall's sale list now, at the same price: found by
    // their item's key wherever the list has them, or without a key in their slot. Null when they have gone.
    const StallSaleItem* GoodsOnSale() const;
    // The buy entry the dialog was opened on is still in the same stall's buy list, for the item and the
    // unit price shown.
    bool SameBuyEntry() const;

    HUDSlot* m_pSlot = nullptr;
    CHUDLabel* m_pLblName = nullptr;
    CHUDLabel* m_pLblPay = nullptr;
    CHUDLabel* m_pLblPrompt = nullptr;
    CHUDNumberEditBox* m_pEdtCount = nullptr;
    CHUDButton* m_pBtnOk = nullptr;
    CHUDButton* m_pBtnCancel = nullptr;
    std::int32_t unitPrice_ = 0;
    std::int32_t buying_ = 1;
    std::int32_t ownerId_ = 0;
    std::int32_t secondId_ = 0;
    std::int32_t tradeSide_ = 0;
    std::int32_t goodsRef_ = 0;
    std::int32_t shownTemplate_ = 0; // the item the slot shows
    std::unique_ptr<StallSaleItem> nextGoods_;  // kept for the next Open
    std::unique_ptr<StallSaleItem> shownGoods_; // what the slot's icon shows while buying from the sale list
};

// Null while the dialog does not exist.
extern StallBuyDialog* g_pStallBuyDialog;
