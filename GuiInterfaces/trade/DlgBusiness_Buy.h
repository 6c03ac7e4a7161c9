// The business buy dialog ("DlgBusiness_Buy.xml"): how many units of a trade goods to buy (1 to 99) and
// what they cost in business cash. A buy stays in progress from the request until the server answers.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDNumberEditBox;
class HUDSlot;
struct ItemTemplate;

class DlgBusiness_Buy : public CHUDDialog {
public:
    static constexpr int kMaxCount = 99;
    static constexpr int kNormalStyle = 10000;
    static constexpr int kWarningStyle = 1107;

    // Becomes the module-wide instance.
    DlgBusiness_Buy();
    ~DlgBusiness_Buy() override;
    DlgBusiness_Buy(const DlgBusiness_Buy&) = delete;
    DlgBusiness_Buy& operator=(const DlgBusiness_Buy&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Opens the dialog for the goods at that market position.
    void Open(const ItemTemplate& goods, const CHUDString& name, std::int32_t position, std::uint32_t cash);
    // Empties the dialog, ends the buy in progress and hides it.
    void CancelBuy();
    // The server's price moved: asks whether to buy at the new unit price.
    void OnPriceChanged(std::uint32_t unitPrice);

    bool IsBuying() const { return buying_; }
    std::uint32_t GetUnitPrice() const { return unitPrice_; }
    std::int32_t GetPosition() const { return position_; }
    CHUDNumberEditBox* GetCountBox() const { return count_; }
    CHUDButton* GetOkButton() const { return ok_; }
    CHUDLabel* GetPayLabel() const { return pay_; }

    // The window's own OnCancel (), beside the Cancel button's handler of that name.
    using CHUDDialog::OnCancel;

private:
    void ApplyCount();
    // The dialog still buys those goods at that place of that market, and the market shows them there.
    bool SameGoodsShown(std::int32_t position, std::int32_t goods, std::int32_t market) const;
    bool SendBuy();
    void OnTextChanged(CHUDEventArgs*);
    void OnOk(CHUDEventArgs*);
    void OnCancel(CHUDEventArgs*);

    HUDSlot* slot_ = nullptr;
    CHUDLabel* name_ = nullptr;
    CHUDLabel* pay_ = nullptr;
    CHUDLabel* payValue_ = nullptr;
    CHUDLabel* bind_ = nullptr;
    CHUDLabel* please_ = nullptr;
    CHUDNumberEditBox* count_ = nullptr;
    CHUDButton* ok_ = nullptr;
    CHUDButton* cancel_ = nullptr;
    std::uint32_t unitPrice_ = 0;
    std::int32_t position_ = 0;
    std::uint32_t cash_ = 0;
    bool buying_ = false;
    std::int32_t goodsId_ = 0; // the goods' item template and the market they were bought at
    std::int32_t market_ = 0;
    CHUDDialog* priceBox_ = nullptr; // the open price question
    unsigned priceQuestions_ = 0;    // a later price change asks again: the earlier answer counts no more
};

// Null while the dialog does not exist.
extern DlgBusiness_Buy* g_pDlgBusiness_Buy;
