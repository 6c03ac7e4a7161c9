/*
 * Supplies the selling side of GoldTradeTakeDialog: the purse and stock checks, the confirmation
 * texts and the request that sells into a buy order.
 */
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

// Checks gold, then room for silver, then stock, and stops at the first failure with its message.
// Selling 4 hands needs 40000 gold.
bool DlgGoldTradeSale::CheckPurse(const Order& order) const {
    if (!HasEnoughGold(order.count * goldtrade::kGoldPerHand)) {
        ShowInsufficientGold();
        return false;
    }
    // The proceeds may bring the silver exactly to the limit but not past it.
    if (GetSilver() + order.Total() > goldtrade::kPurseLimit) {
        ShowSilverOverflowError();
        return false;
    }
    if (order.count > order.stock) {
        ShowInsufficientStockError();
        return false;
    }
    return true;
}

void DlgGoldTradeSale::AskConfirmation() {
    Confirm("IDS_DLG_MALL_GOLDTRADE_CONFIRMSALE", "IDS_DLG_MALL_GOLDTRADE_CONFIRMSALE_FMT");
}

void DlgGoldTradeSale::Submit(const Order& order) {
    goldtrade::SendSubmitGoldTrade(goldtrade::kSellIntoBuyOrder, order.count, order.unitPrice);
}
