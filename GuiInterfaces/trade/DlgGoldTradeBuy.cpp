/*
 * Supplies the purchase side of GoldTradeTakeDialog: the purse and stock checks, the confirmation
 * texts and the request that buys from a sale order.
 */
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

// The first failed check shows its own message and ends the test, so the player sees one reason at
// a time.
bool DlgGoldTradeBuy::CheckPurse(const Order& order) const {
    if (!HasEnoughSilver(order.Total())) {
        ShowInsufficientSilver();
        return false;
    }
    // Gold bought is added to the present balance, and reaching the limit exactly still passes.
    if (GetGold() + order.count * goldtrade::kGoldPerHand > goldtrade::kPurseLimit) {
        ShowGoldOverflowError();
        return false;
    }
    if (order.count > order.stock) {
        ShowInsufficientStockError();
        return false;
    }
    return true;
}

void DlgGoldTradeBuy::AskConfirmation() {
    Confirm("IDS_DLG_MALL_GOLDTRADE_CONFIRMBUY", "IDS_DLG_MALL_GOLDTRADE_CONFIRMBUY_FMT");
}

void DlgGoldTradeBuy::Submit(const Order& order) {
    goldtrade::SendSubmitGoldTrade(goldtrade::kBuyFromSaleOrder, order.count, order.unitPrice);
}
