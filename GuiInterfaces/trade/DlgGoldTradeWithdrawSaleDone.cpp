/*
 * Configures the shared withdrawal dialog to collect a completed sale order, the one case where
 * both flags of the Kind are true. The global pointer is set on construction and cleared on
 * destruction unless another instance has replaced it.
 */
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleDone.h"

#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeWithdrawSaleDone* g_pDlgGoldTradeWithdrawSaleDone = nullptr;

namespace {
const GoldTradeWithdrawDialog::Kind kKind = {"DlgGoldTrade_SaleWithdrawDone_", "LblTotalPrice", true, true,
                                             goldtrade::kCollectCompletedSale};
} // namespace

DlgGoldTradeWithdrawSaleDone::DlgGoldTradeWithdrawSaleDone()
    : GoldTradeWithdrawDialog(kKind, "GuiInterfaces/DlgGoldTradeWithdrawSaleDone", 100.0f) {
    g_pDlgGoldTradeWithdrawSaleDone = this;
}

DlgGoldTradeWithdrawSaleDone::~DlgGoldTradeWithdrawSaleDone() {
    if (g_pDlgGoldTradeWithdrawSaleDone == this) g_pDlgGoldTradeWithdrawSaleDone = nullptr;
}
