// The mall's buy dialog ("DlgMall_Buy.xml"): the goods, their price for the count typed (1 to 99), the
// check of the money and the bag room, and the order INLMSG_C2S_MALL_BUY. It keeps its own copy of the
// goods, so a page fetched again while it is open changes nothing here.
#pragma once

#include <cstdint>

#include "datalayer/MallGoodsRecord.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEditBox;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;

class MallBuyGui : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgMallBuy = 279; // INLMSG_C2S_MALL_BUY
    static constexpr std::int32_t kMaxCount = 99;

    // Becomes the module-wide instance; purchases are allowed once it is built.
    MallBuyGui();
    ~MallBuyGui() override;
    MallBuyGui(const MallBuyGui&) = delete;
    MallBuyGui& operator=(const MallBuyGui&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    // Shows or hides, and enables OK either way.
    void Show(int flag) override;

    // Copies the goods and shows the dialog for a count of 1. Origin: 0 the mall or its hot goods, 1 the
    // placard mall, 3 and above a direct-mall window. Nothing for null goods or an unknown item.
    void Open(const MallGoodsRecord* goods, int origin);
    int GetOrigin() const { return origin_; }
    bool HasGoods() const { return hasGoods_; }
    const MallGoodsRecord& GetGoods() const { return goods_; }
    std::int32_t GetCount() const { return count_; }
    CHUDEditBox* GetCountBox() const { return count_box_; }
    CHUDButton* GetOkButton() const { return ok_; }
    CHUDLabel* GetMoneyLabel() const { return payMoney_; }
    CHUDLabel* GetValueLabel() const { return payValue_; }

    // While purchases are not allowed (an item alteration is pending) the mall buys nothing.
    void SetPurchasesAllowed(bool allowed) { purchasesAllowed_ = allowed ? 1 : 0; }
    bool ArePurchasesAllowed() const { return purchasesAllowed_ != 0; }

    // OK: the checks, then the order.
    void MallBuy_OnOK();

    // The window's own OnCancel (), beside the Cancel button's handler of that name.
    using CHUDDialog::OnCancel;

private:
    void OnOkClicked(CHUDEventArgs* args);
    void OnCancel(CHUDEventArgs* args);
    void OnCountChanged(CHUDEventArgs* args);
    void WriteMoneyPrice(std::int64_t count);

    MallGoodsRecord goods_;
    bool hasGoods_ = false;
    int origin_ = 0;
    std::uint8_t purchasesAllowed_ = 1;
    std::uint8_t coinType_ = 0;
    std::uint64_t unitPrice_ = 0;
    std::int32_t count_ = 1;
    HUDSlot* slot_ = nullptr;
    CHUDButton* ok_ = nullptr;
    CHUDButton* cancel_ = nullptr;
    CHUDEditBox* count_box_ = nullptr;
    CHUDLabel* name_ = nullptr;
    CHUDLabel* payMoney_ = nullptr;
    CHUDLabel* bind_ = nullptr;
    CHUDLabel* pleaseInput_ = nullptr;
    CHUDLabel* payValue_ = nullptr;
};

// Null while the dialog does not exist.
extern MallBuyGui* g_pMallBuyGui;
