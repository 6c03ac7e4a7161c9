/*
 * Configures the shared withdrawal dialog for a timed-out buy order, with the flags and price
 * label of an open one but its own name prefix and request. The destructor clears the global
 * pointer only while it still refers to this object.
 */
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandTimeout.h"

#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeWithdrawDemandTimeout* g_pDlgGoldTradeWithdrawDemandTimeout = nullptr;

namespace {
const GoldTradeWithdrawDialog::Kind kKind = {"DlgGoldTrade_DemandWithdrawTimeout_", "LblTotalPrice", false, false,
                                             goldtrade::kWithdrawTimedOutBuy};
} // namespace

DlgGoldTradeWithdrawDemandTimeout::DlgGoldTradeWithdrawDemandTimeout()
    : GoldTradeWithdrawDialog(kKind, "GuiInterfaces/DlgGoldTradeWithdrawDemandTimeout", 100.0f) {
    g_pDlgGoldTradeWithdrawDemandTimeout = this;
}

DlgGoldTradeWithdrawDemandTimeout::~DlgGoldTradeWithdrawDemandTimeout() {
    if (g_pDlgGoldTradeWithdrawDemandTimeout == this) g_pDlgGoldTradeWithdrawDemandTimeout = nullptr;
}
