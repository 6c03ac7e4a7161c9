/*
 * Configures the shared withdrawal dialog for a timed-out sale order, with the flags of an open
 * sale but its own request. Its price label is named LblTotalCost, unlike the LblTotalPrice of its
 * sibling dialogs, so the name cannot be shared.
 */
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleTimeout.h"

#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeWithdrawSaleTimeout* g_pDlgGoldTradeWithdrawSaleTimeout = nullptr;

namespace {
const GoldTradeWithdrawDialog::Kind kKind = {"DlgGoldTrade_SaleWithdrawTimeout_", "LblTotalCost", false, true,
                                             goldtrade::kWithdrawTimedOutSale};
} // namespace

DlgGoldTradeWithdrawSaleTimeout::DlgGoldTradeWithdrawSaleTimeout()
    : GoldTradeWithdrawDialog(kKind, "GuiInterfaces/DlgGoldTradeWithdrawSaleTimeout", 100.0f) {
    g_pDlgGoldTradeWithdrawSaleTimeout = this;
}

DlgGoldTradeWithdrawSaleTimeout::~DlgGoldTradeWithdrawSaleTimeout() {
    if (g_pDlgGoldTradeWithdrawSaleTimeout == this) g_pDlgGoldTradeWithdrawSaleTimeout = nullptr;
}
