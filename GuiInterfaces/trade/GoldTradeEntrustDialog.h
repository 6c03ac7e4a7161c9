// What the two dialogs that place an order of the player's own share ("DlgGoldTrade_EntrustBuy.xml",
// "DlgGoldTrade_EntrustSale.xml"): the player types the hands and the unit price in ding and liang; the
// dialog shows the total and the fee at the server's fee rate, checks the purse, asks for confirmation and
// sends the order. It stays open after sending. The confirmation box does not block the dialog: OK sends
// the hands and price the box named, after checking the purse again.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trade/GoldTradeOrderDialog.h"

class CHUDEditBox;
class CHUDLabel;
class TZorMessageBox;

class GoldTradeEntrustDialog : public GoldTradeOrderDialog {
public:
    int OnInitDialog() override;
    void OnShow() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    void SetFeeRate(float rate) { feeRate_ = rate; }
    // Hands and price back to 0, the edits emptied, the hands edit focused.
    void Reset();
    void OnOk() override;

    float GetFeeRate() const { return feeRate_; }
    std::int64_t GetUnitPrice() const { return unitPrice_; }
    std::int32_t GetHands() const { return hands_; }
    // hands × unit price, in 64 bits.
    std::int64_t Total() const { return static_cast<std::int64_t>(hands_) * unitPrice_; }
    // The fee the form's order costs (0 without a price): silver for a buy order, gold for a sale order.
    std::int64_t Fee() const { return FeeOf(hands_, unitPrice_); }

    CHUDEditBox* GetHandsEdit() const { return m_pEdtStockCount; }
    CHUDEditBox* GetDingEdit() const { return m_pEdtDing; }
    CHUDEditBox* GetLiangEdit() const { return m_pEdtLiang; }
    CHUDLabel* GetTradeTypeLabel() const { return m_pLblTradeType; }
    CHUDLabel* GetTotalLabel() const { return m_pLblTotalCost; }
    CHUDLabel* GetFeeLabel() const { return m_pLblHandlingFee; }

protected:
    GoldTradeEntrustDialog(const char* controlPrefix, const char* logFile, const char* captionKey,
                           const char* tradeTypeKey, std::int32_t feeCurrency);

    // The fee of an order of these hands at that unit price (0 without a price).
    virtual std::int64_t FeeOf(std::int32_t hands, std::int64_t unitPrice) const = 0;
    // The purse check of an order (false: a box told the player why), the confirmation text, the order's
    // action.
    virtual bool CheckPurse(std::int32_t hands, std::int64_t unitPrice) const = 0;
    virtual const char* ConfirmTextKey() const = 0;
    virtual std::uint8_t Action() const = 0;
    // An order the request's sign-extended 32-bit price cannot carry is refused with this box.
    virtual void RefusePrice() const = 0;

private:
    void OnConfirmed(TZorMessageBox* box);
    void Recompute();
    static bool PriceFits(std::int64_t unitPrice);

    std::string prefix_;
    const char* logFile_;
    const char* captionKey_;
    const char* tradeTypeKey_;
    std::int32_t feeCurrency_;
    CHUDEditBox* m_pEdtStockCount = nullptr;
    CHUDEditBox* m_pEdtDing = nullptr;
    CHUDEditBox* m_pEdtLiang = nullptr;
    CHUDLabel* m_pLblTradeType = nullptr;
    CHUDLabel* m_pLblTotalCost = nullptr;
    CHUDLabel* m_pLblHandlingFee = nullptr;
    float feeRate_ = 100.0f;
    std::int64_t unitPrice_ = 0;
    std::int32_t hands_ = 0;
};
