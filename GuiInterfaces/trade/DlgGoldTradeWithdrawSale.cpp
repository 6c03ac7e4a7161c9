/*
 * Configures the shared withdrawal dialog for an open sale order. The second flag of its Kind is
 * true, as in the other sale dialogs, and the first false because the order is not completed;
 * construction publishes the instance.
 */
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSale.h"

#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeWithdrawSale* g_pDlgGoldTradeWithdrawSale = nullptr;

namespace {
const GoldTradeWithdrawDialog::Kind kKind = {"DlgGoldTrade_SaleWithdraw_", "LblTotalPrice", false, true,
                                             goldtrade::kWithdrawOpenSale};
} // namespace

DlgGoldTradeWithdrawSale::DlgGoldTradeWithdrawSale()
    : GoldTradeWithdrawDialog(kKind, "GuiInterfaces/DlgGoldTradeWithdrawSale", 100.0f) {
    g_pDlgGoldTradeWithdrawSale = this;
}

DlgGoldTradeWithdrawSale::~DlgGoldTradeWithdrawSale() {
    if (g_pDlgGoldTradeWithdrawSale == this) g_pDlgGoldTradeWithdrawSale = nullptr;
}
