/*
 * Configures the shared withdrawal dialog to collect a completed buy order. Its Kind sets the
 * first flag, which marks the completed-order dialogs, and leaves the second false, as for other
 * buy orders; the global pointer follows the instance's lifetime.
 */
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandDone.h"

#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeWithdrawDemandDone* g_pDlgGoldTradeWithdrawDemandDone = nullptr;

namespace {
const GoldTradeWithdrawDialog::Kind kKind = {"DlgGoldTrade_DemandWithdrawDone_", "LblTotalPrice", true, false,
                                             goldtrade::kCollectCompletedBuy};
} // namespace

DlgGoldTradeWithdrawDemandDone::DlgGoldTradeWithdrawDemandDone()
    : GoldTradeWithdrawDialog(kKind, "GuiInterfaces/DlgGoldTradeWithdrawDemandDone", 100.0f) {
    g_pDlgGoldTradeWithdrawDemandDone = this;
}

DlgGoldTradeWithdrawDemandDone::~DlgGoldTradeWithdrawDemandDone() {
    if (g_pDlgGoldTradeWithdrawDemandDone == this) g_pDlgGoldTradeWithdrawDemandDone = nullptr;
}
