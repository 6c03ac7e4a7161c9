/*
 * Takes one order row through three steps: SetOrder copies it and writes the labels, OnOk works
 * out what the player would receive and tests it against the purse limit, and then a request goes
 * to the server. Kind steers each step, since sale and buy orders pay back opposite currencies and
 * a completed order has fewer labels and no fee. OnInitDialog must have bound the labels before
 * SetOrder can write them, and the fee rate must be in place before SetOrder, which shows the fee
 * at once.
 */
#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeMoney.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "game/trade/GoldTradeFee.h"
#include "game/trade/GoldTradeRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"

namespace {

CHUDString Hands(std::int32_t hands) {
    return platform::FormatWide(GetHUDString("IDS_DLG_MALL_GOLDTRADE_STOCK_FMT"), hands);
}

// A purse that lands exactly on the limit passes: 5 below it, a gain of 5 is accepted and a gain
// of 6 is not. The sum is made in 64 bits.
bool AboveLimit(std::int64_t purse, std::int64_t gain) {
    return purse + gain > goldtrade::kPurseLimit;
}

} // namespace

GoldTradeWithdrawDialog::GoldTradeWithdrawDialog(const Kind& kind, const char* logFile, float feeRate)
    : kind_(kind), logFile_(logFile), feeRate_(feeRate) {}

int GoldTradeWithdrawDialog::OnInitDialog() {
    const std::string p = kind_.controlPrefix;
    if (!(m_pLblStockCount = BindDialogControl<CHUDLabel>(this, (p + "LblStockCount").c_str(), "m_pLblStockCount",
                                                          logFile_, __LINE__)))
        return 0;
    if (!(m_pLblStockPrice = BindDialogControl<CHUDLabel>(this, (p + "LblStockPrice").c_str(), "m_pLblStockPrice",
                                                          logFile_, __LINE__)))
        return 0;
    if (!(m_pLblTotalPrice = BindDialogControl<CHUDLabel>(this, (p + kind_.totalPricePart).c_str(), "m_pLblTotalPrice",
                                                          logFile_, __LINE__)))
        return 0;
    // A completed kind leaves these three labels null, so code that writes them must test the kind
    // first, as SetOrder does.
    if (!kind_.completed) {
        if (!(m_pLblRemainStock = BindDialogControl<CHUDLabel>(this, (p + "LblRemainStock").c_str(),
                                                               "m_pLblRemainStock", logFile_, __LINE__)))
            return 0;
        if (!(m_pLblRemainTotalPrice = BindDialogControl<CHUDLabel>(this, (p + "LblRemainTotalPrice").c_str(),
                                                                    "m_pLblRemainTotalPrice", logFile_, __LINE__)))
            return 0;
        if (!(m_pLblReturnFee = BindDialogControl<CHUDLabel>(this, (p + "LblReturnFee").c_str(), "m_pLblReturnFee",
                                                             logFile_, __LINE__)))
            return 0;
    }
    if (!BindOkCancel(p, logFile_)) return 0;
    return 1;
}

CHUDLabel* GoldTradeWithdrawDialog::GetLabel(int i) const {
    CHUDLabel* const labels[] = {m_pLblStockCount,  m_pLblStockPrice,       m_pLblTotalPrice,
                                 m_pLblRemainStock, m_pLblRemainTotalPrice, m_pLblReturnFee};
    return i >= 0 && i < 6 ? labels[i] : nullptr;
}

std::int64_t GoldTradeWithdrawDialog::ReturnFee() const {
    if (kind_.completed) return 0;
    // Widened before the multiplication: 2,000,000 hands at 2,000 silver make 4,000,000,000, more
    // than a signed 32-bit value can hold.
    const std::int64_t remaining = order_.remaining;
    return kind_.sale ? GoldTradeFee(remaining, feeRate_) : GoldTradeFee(remaining * order_.unitPrice, feeRate_);
}

void GoldTradeWithdrawDialog::SetOrder(const GoldTradeOrderRow& order) {
    // Kept even when the labels are not bound, because OnOk reckons from this copy and not from
    // the captions.
    order_ = order;
    if (!m_pLblStockCount) return;
    const std::int64_t price = order_.unitPrice;
    m_pLblStockCount->SetCaption(Hands(Traded()));
    m_pLblStockPrice->SetCaption(GoldTradeMoney(price, kCurrencySilver));
    if (kind_.completed) {
        m_pLblTotalPrice->SetCaption(GoldTradeMoney(order_.total * price, kCurrencySilver));
        return;
    }
    // With 100 hands in total, 40 remaining and a price of 1500, this shows 60 × 1500 = 90000, and
    // the remaining total below shows 40 × 1500 = 60000.
    m_pLblTotalPrice->SetCaption(GoldTradeMoney(Traded() * price, kCurrencySilver));
    m_pLblRemainStock->SetCaption(Hands(order_.remaining));
    m_pLblRemainTotalPrice->SetCaption(GoldTradeMoney(order_.remaining * price, kCurrencySilver));
    m_pLblReturnFee->SetCaption(GoldTradeMoney(ReturnFee(), kind_.sale ? kCurrencyGold : kCurrencySilver));
}

void GoldTradeWithdrawDialog::OnKeyDown(CHUDKeyMsg& msg) {
    if (HandleOkCancelKeys(msg, true)) return;
    CHUDDialog::OnKeyDown(msg);
}

void GoldTradeWithdrawDialog::OnOk() {
    const std::int64_t price = order_.unitPrice;
    const std::int64_t hand = goldtrade::kGoldPerHand;
    std::int64_t goldGain = 0;
    std::int64_t silverGain = 0;
    // A currency the order does not pay out is left unchecked: even with a gain of 0 the test
    // would refuse a purse already above the limit.
    bool checkGold = true;
    bool checkSilver = true;
    if (kind_.completed && kind_.sale) { // the silver of the whole order
        checkGold = false;
        silverGain = order_.total * price;
    } else if (kind_.completed) { // the gold of the whole order
        goldGain = order_.total * hand;
        checkSilver = false;
    } else if (kind_.sale) { // the unsold gold back, the silver of what was sold
        goldGain = order_.remaining * hand;
        silverGain = Traded() * price;
    } else { // the gold bought, the silver not spent and its fee back
        goldGain = Traded() * hand;
        silverGain = order_.remaining * price + ReturnFee();
    }
    if (checkGold && AboveLimit(GetGold(), goldGain)) {
        ShowGoldOverflowError();
        return;
    }
    if (checkSilver && AboveLimit(GetSilver(), silverGain)) {
        ShowSilverOverflowError();
        return;
    }
    // The remaining hands sent are those of the copy SetOrder took, not a fresh figure.
    goldtrade::SendRequestGetBack(kind_.action, order_.tradeUuid, order_.remaining);
}
