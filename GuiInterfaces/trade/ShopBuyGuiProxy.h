// The NPC shop's buy-count dialog ("DlgNPCShop_Buy.xml"): the goods, how many units to buy (1 to 99), the
// prices of that many units and the binding of the bought item. A goods paid with token items shows the
// tokens needed and owned as item links.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDNumberEditBox;
class HUDSlot;
class RichDocument;
struct ShopGoodsRecord;

class ShopBuyGuiProxy : public CHUDDialog {
public:
    static constexpr int kMaxCount = 99;
    static constexpr int kCountStyle = 10000;
    static constexpr int kOutOfRangeStyle = 1107;
    static constexpr int kNotEnoughStyle = 1210;

    // Becomes the module-wide instance.
    ShopBuyGuiProxy();
    ~ShopBuyGuiProxy() override;
    ShopBuyGuiProxy(const ShopBuyGuiProxy&) = delete;
    ShopBuyGuiProxy& operator=(const ShopBuyGuiProxy&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Opens the dialog for the goods at that index of the current shop, unless it is open already or the
    // goods' requirement is not met. From then on the goods are known by their id: OK buys them wherever
    // the list has them, and nothing once they have gone.
    void Open(std::uint16_t goodsIndex);
    // 0 when the requirement holds, else the error shown (379, 380, 391).
    static int CheckGoodsRequirement(const ShopGoodsRecord& goods);
    // Writes the prices of n units (the labels of a price the goods no longer have emptied).
    void ShowPrices(std::int64_t units);
    // The shop's list came again: while open, the dialog shows the goods as the list has them now (prices,
    // bundle, binding) for the count typed, so that OK buys only what the player sees.
    void ShowListedGoods();

    // The goods being bought: their id, and the item they showed when the dialog opened.
    std::uint16_t GetGoodsId() const { return goodsId_; }
    // The goods of the current shop the dialog shows, wherever the list has them now; null when they have
    // gone (or show another item).
    const ShopGoodsRecord* ShownGoods() const;

    struct Controls {
        HUDSlot* pSlot = nullptr;
        CHUDButton* pBtnOK = nullptr;
        CHUDButton* pBtnCancel = nullptr;
        CHUDNumberEditBox* pEditBox = nullptr;
        CHUDLabel* pLblItemName = nullptr;
        CHUDLabel* pLblMoney[2] = {};
        CHUDLabel* pLblBind = nullptr;
        CHUDLabel* pLblPlease = nullptr;
        RichDocument* pRichPay = nullptr;
        RichDocument* pRichLeft = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

    // The window's own OnCancel (), beside the Cancel button's handler of that name.
    using CHUDDialog::OnCancel;

private:
    void ShowBinding(const ShopGoodsRecord& goods);
    void OnTextChanged(CHUDEventArgs*);
    void OnOk(CHUDEventArgs*);
    void OnCancel(CHUDEventArgs*);
    void OnLinkClick(CHUDEventArgs* args);
    void OnLinkCtrlClick(CHUDEventArgs* args);

    Controls m_ui;
    bool hasGoods_ = false;
    std::uint16_t goodsId_ = 0;
    std::int32_t itemTemplateId_ = 0;
};

// Null while the dialog does not exist.
extern ShopBuyGuiProxy* g_pShopBuyGuiProxy;
