/*
 * Configures the shared withdrawal dialog for an open buy order: the constant Kind supplies its
 * name prefix, price label and request, with both flags false. The constructor publishes the
 * instance in the global pointer, the destructor clears it.
 */
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemand.h"

#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeWithdrawDemand* g_pDlgGoldTradeWithdrawDemand = nullptr;

namespace {
const GoldTradeWithdrawDialog::Kind kKind = {"DlgGoldTrade_DemandWithdraw_", "LblTotalPrice", false, false,
                                             goldtrade::kWithdrawOpenBuy};
} // namespace

DlgGoldTradeWithdrawDemand::DlgGoldTradeWithdrawDemand()
    : GoldTradeWithdrawDialog(kKind, "GuiInterfaces/DlgGoldTradeWithdrawDemand", 0.0f) {
    g_pDlgGoldTradeWithdrawDemand = this;
}

DlgGoldTradeWithdrawDemand::~DlgGoldTradeWithdrawDemand() {
    if (g_pDlgGoldTradeWithdrawDemand == this) g_pDlgGoldTradeWithdrawDemand = nullptr;
}
