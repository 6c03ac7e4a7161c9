// What the six dialogs that withdraw or collect one of the player's gold trade orders share: the panel
// hands a copy of the order row (after the fee rate where one applies), the dialog shows what was traded,
// what remains and the fee returned, checks that the purse stays within its limit and sends the request.
// The server's result for its action closes it.
#pragma once

#include <cstdint>
#include <string>

#include "game/trade/GoldTradeOrderRow.h"
#include "GuiInterfaces/trade/GoldTradeOrderDialog.h"

class CHUDLabel;

class GoldTradeWithdrawDialog : public GoldTradeOrderDialog {
public:
    // What differs between the six.
    struct Kind {
        const char* controlPrefix;
        const char* totalPricePart; // "LblTotalPrice", or "LblTotalCost" in the timed-out sale's layout
        bool completed;             // three labels: traded, price, total price of the whole order
        bool sale;                  // a sale order: the fee returned is gold
        std::uint8_t action;
    };

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    void SetFeeRate(float rate) { feeRate_ = rate; }
    // Copies the row and writes the labels.
    void SetOrder(const GoldTradeOrderRow& order);
    void OnOk() override;

    float GetFeeRate() const { return feeRate_; }
    const GoldTradeOrderRow& GetOrder() const { return order_; }
    // total − remaining hands.
    std::int32_t Traded() const { return order_.total - order_.remaining; }
    // The fee returned: silver for a buy order (remaining × price × rate), gold for a sale order
    // (remaining × rate); none for a completed order.
    std::int64_t ReturnFee() const;
    CHUDLabel* GetLabel(int i) const;

protected:
    GoldTradeWithdrawDialog(const Kind& kind, const char* logFile, float feeRate);

private:
    Kind kind_;
    const char* logFile_;
    CHUDLabel* m_pLblStockCount = nullptr;
    CHUDLabel* m_pLblStockPrice = nullptr;
    CHUDLabel* m_pLblTotalPrice = nullptr;
    CHUDLabel* m_pLblRemainStock = nullptr;
    CHUDLabel* m_pLblRemainTotalPrice = nullptr;
    CHUDLabel* m_pLblReturnFee = nullptr;
    GoldTradeOrderRow order_;
    float feeRate_;
};
