#include "GuiInterfaces/trade/DlgGoldTradeBuy.h"

#include "game/common/utlCurrency.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeBuy* g_pDlgGoldTradeBuy = nullptr;

DlgGoldTradeBuy::DlgGoldTradeBuy() : GoldTradeTakeDialog("DlgGoldTrade_Buy_", "GuiInterfaces/DlgGoldTradeBuy") {
    g_pDlgGoldTradeBuy = this;
}

DlgGoldTradeBuy::~DlgGoldTradeBuy() {
    if (g_pDlgGoldTradeBuy == this) g_pDlgGoldTradeBuy = nullptr;
}

bool DlgGoldTradeBuy::CheckLimits() const {
    if (GetGold() + GetCount() * goldtrade::kGoldPerHand > goldtrade::kPurseLimit) {
        ShowGoldOverflowError();
        return false;
    }
    if (GetCount() > GetStock()) {
        ShowInsufficientStockError();
        return false;
    }
    return true;
}

bool DlgGoldTradeBuy::CheckPurse() {
    if (!HasEnoughSilver(Total())) {
        ShowInsufficientSilver();
        return false;
    }
    return CheckLimits();
}

void DlgGoldTradeBuy::AskConfirmation() {
    Confirm("IDS_DLG_MALL_GOLDTRADE_CONFIRMBUY", "IDS_DLG_MALL_GOLDTRADE_CONFIRMBUY_FMT");
}

void DlgGoldTradeBuy::Submit() {
    if (!CheckLimits()) return;
    goldtrade::SendSubmitGoldTrade(goldtrade::kBuyFromSaleOrder, GetCount(), GetUnitPrice());
}
