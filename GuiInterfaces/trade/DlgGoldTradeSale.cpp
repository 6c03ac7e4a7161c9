#include "GuiInterfaces/trade/DlgGoldTradeSale.h"

#include "game/common/utlCurrency.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeSale* g_pDlgGoldTradeSale = nullptr;

DlgGoldTradeSale::DlgGoldTradeSale() : GoldTradeTakeDialog("DlgGoldTrade_Sale_", "GuiInterfaces/DlgGoldTradeSale") {
    g_pDlgGoldTradeSale = this;
}

DlgGoldTradeSale::~DlgGoldTradeSale() {
    if (g_pDlgGoldTradeSale == this) g_pDlgGoldTradeSale = nullptr;
}

bool DlgGoldTradeSale::CheckSilverLimit() const {
    if (GetSilver() + Total() > goldtrade::kPurseLimit) {
        ShowSilverOverflowError();
        return false;
    }
    return true;
}

bool DlgGoldTradeSale::CheckPurse() {
    if (!HasEnoughGold(GetCount() * goldtrade::kGoldPerHand)) {
        ShowInsufficientGold();
        return false;
    }
    if (!CheckSilverLimit()) return false;
    if (GetCount() > GetStock()) {
        ShowInsufficientStockError();
        return false;
    }
    return true;
}

void DlgGoldTradeSale::AskConfirmation() {
    Confirm("IDS_DLG_MALL_GOLDTRADE_CONFIRMSALE", "IDS_DLG_MALL_GOLDTRADE_CONFIRMSALE_FMT");
}

void DlgGoldTradeSale::Submit() {
    if (!CheckSilverLimit()) return;
    goldtrade::SendSubmitGoldTrade(goldtrade::kSellIntoBuyOrder, GetCount(), GetUnitPrice());
}
