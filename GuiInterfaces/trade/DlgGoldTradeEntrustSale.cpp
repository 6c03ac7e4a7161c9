/*
 * Supplies the selling side of GoldTradeEntrustDialog, with gold as its currency. Unlike a buy
 * order, its fee and purse check depend on the hands and not on the total price.
 */
#include "GuiInterfaces/trade/DlgGoldTradeEntrustSale.h"

#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeFee.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeEntrustSale* g_pDlgGoldTradeEntrustSale = nullptr;

DlgGoldTradeEntrustSale::DlgGoldTradeEntrustSale()
    : GoldTradeEntrustDialog("DlgGoldTrade_EntrustSale_", "GuiInterfaces/DlgGoldTradeEntrustSale",
                             "IDS_DLG_MALL_GOLDTRADE_BTNSALE", "IDS_DLG_MALL_GOLDTRADE_SALEOUT", kCurrencyGold) {
    g_pDlgGoldTradeEntrustSale = this;
}

DlgGoldTradeEntrustSale::~DlgGoldTradeEntrustSale() {
    if (g_pDlgGoldTradeEntrustSale == this) g_pDlgGoldTradeEntrustSale = nullptr;
}

// Reset runs only after the base class has initialised successfully; a failure there is passed on
// as 0.
int DlgGoldTradeEntrustSale::OnInitDialog() {
    if (!GoldTradeEntrustDialog::OnInitDialog()) return 0;
    Reset();
    return 1;
}

// Left empty on purpose of the override: the base class's OnHide is not called, so none of its
// work happens here.
void DlgGoldTradeEntrustSale::OnHide() {}

// The price only decides whether a fee is shown at all; its size follows from the hands.
std::int64_t DlgGoldTradeEntrustSale::FeeOf(std::int32_t hands, std::int64_t unitPrice) const {
    return unitPrice > 0 ? GoldTradeFee(hands, GetFeeRate()) : 0;
}

// Ignores the price, so the fee counts even where FeeOf would give 0. For 5 hands the purse needs
// 50000 gold plus the fee.
bool DlgGoldTradeEntrustSale::CheckPurse(std::int32_t hands, std::int64_t) const {
    // hands × 10000 in 64 bits, the fee part in single precision.
    const std::int64_t needed = hands * goldtrade::kGoldPerHand + GoldTradeFee(hands, GetFeeRate());
    if (!HasEnoughGold(needed)) {
        ShowEntrustInsufficientGoldError();
        return false;
    }
    return true;
}

const char* DlgGoldTradeEntrustSale::ConfirmTextKey() const {
    return "IDS_DLG_MALL_GOLDTRADE_ENTRUST_CONFIRMSALE_FMT";
}

std::uint8_t DlgGoldTradeEntrustSale::Action() const {
    return goldtrade::kPlaceSaleOrder;
}

void DlgGoldTradeEntrustSale::RefusePrice() const {
    // What such a price would bring in goes beyond the purse's limit.
    ShowSilverOverflowError();
}
