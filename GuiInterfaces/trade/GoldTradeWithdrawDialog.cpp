#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeErrors.h"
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

CHUDString Money(std::int64_t amount, CurrencyType type) {
    CHUDString text;
    return FormatMoney(text, amount, false, type);
}

CHUDString Hands(std::int32_t hands) {
    return platform::FormatWide(GetHUDString("IDS_DLG_MALL_GOLDTRADE_STOCK_FMT"), hands);
}

template <class T>
T* Bind(CHUDWindow* owner, const std::string& name, const char* member, const char* file) {
    return BindDialogControl<T>(owner, name.c_str(), member, file, __LINE__);
}

bool AboveLimit(std::int64_t purse, std::int64_t gain) {
    return purse + gain > goldtrade::kPurseLimit;
}

} // namespace

GoldTradeWithdrawDialog::GoldTradeWithdrawDialog(const Kind& kind, const char* logFile, float feeRate)
    : CHUDDialog(nullptr, -1, HUD_RECT()), kind_(kind), logFile_(logFile), feeRate_(feeRate) {}

int GoldTradeWithdrawDialog::OnInitDialog() {
    const std::string p = kind_.controlPrefix;
    if (!(m_pLblStockCount = Bind<CHUDLabel>(this, p + "LblStockCount", "m_pLblStockCount", logFile_))) return 0;
    if (!(m_pLblStockPrice = Bind<CHUDLabel>(this, p + "LblStockPrice", "m_pLblStockPrice", logFile_))) return 0;
    if (!(m_pLblTotalPrice = Bind<CHUDLabel>(this, p + kind_.totalPricePart, "m_pLblTotalPrice", logFile_)))
        return 0;
    if (!kind_.completed) {
        if (!(m_pLblRemainStock = Bind<CHUDLabel>(this, p + "LblRemainStock", "m_pLblRemainStock", logFile_)))
            return 0;
        if (!(m_pLblRemainTotalPrice =
                  Bind<CHUDLabel>(this, p + "LblRemainTotalPrice", "m_pLblRemainTotalPrice", logFile_)))
            return 0;
        if (!(m_pLblReturnFee = Bind<CHUDLabel>(this, p + "LblReturnFee", "m_pLblReturnFee", logFile_))) return 0;
    }
    if (!(m_pBtnOK = Bind<CHUDButton>(this, p + "BtnOK", "m_pBtnOK", logFile_))) return 0;
    if (!(m_pBtnCancel = Bind<CHUDButton>(this, p + "BtnCancel", "m_pBtnCancel", logFile_))) return 0;
    m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, [this](CHUDEventArgs*) { OnOk(); });
    m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, [this](CHUDEventArgs*) {
        SetResult(kResultCancel);
        Show(0);
    });
    return 1;
}

CHUDLabel* GoldTradeWithdrawDialog::GetLabel(int i) const {
    CHUDLabel* const labels[] = {m_pLblStockCount,      m_pLblStockPrice, m_pLblTotalPrice, m_pLblRemainStock,
                                 m_pLblRemainTotalPrice, m_pLblReturnFee};
    return i >= 0 && i < 6 ? labels[i] : nullptr;
}

std::int64_t GoldTradeWithdrawDialog::ReturnFee() const {
    if (kind_.completed) return 0;
    const std::int64_t remaining = order_.remaining;
    return kind_.sale ? GoldTradeFee(remaining, feeRate_) : GoldTradeFee(remaining * order_.unitPrice, feeRate_);
}

void GoldTradeWithdrawDialog::SetOrder(const GoldTradeOrderRow& order) {
    order_ = order;
    if (!m_pLblStockCount) return;
    const std::int64_t price = order_.unitPrice;
    m_pLblStockCount->SetCaption(Hands(Traded()));
    m_pLblStockPrice->SetCaption(Money(price, kCurrencySilver));
    if (kind_.completed) {
        m_pLblTotalPrice->SetCaption(Money(order_.total * price, kCurrencySilver));
        return;
    }
    m_pLblTotalPrice->SetCaption(Money(Traded() * price, kCurrencySilver));
    m_pLblRemainStock->SetCaption(Hands(order_.remaining));
    m_pLblRemainTotalPrice->SetCaption(Money(order_.remaining * price, kCurrencySilver));
    m_pLblReturnFee->SetCaption(Money(ReturnFee(), kind_.sale ? kCurrencyGold : kCurrencySilver));
}

void GoldTradeWithdrawDialog::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_RETURN) {
        OnOk();
        msg.handledBy = this;
        return;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        SetResult(kResultEscape);
        Show(0);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void GoldTradeWithdrawDialog::OnOk() {
    const std::int64_t price = order_.unitPrice;
    const std::int64_t hand = goldtrade::kGoldPerHand;
    std::int64_t goldGain = 0;
    std::int64_t silverGain = 0;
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
    goldtrade::SendRequestGetBack(kind_.action, order_.tradeUuid, order_.remaining);
}
