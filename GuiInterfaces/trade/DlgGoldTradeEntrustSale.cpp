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

int DlgGoldTradeEntrustSale::OnInitDialog() {
    if (!GoldTradeEntrustDialog::OnInitDialog()) return 0;
    Reset();
    return 1;
}

void DlgGoldTradeEntrustSale::OnHide() {}

std::int64_t DlgGoldTradeEntrustSale::Fee() const {
    return GetUnitPrice() > 0 ? GoldTradeFee(GetHands(), GetFeeRate()) : 0;
}

bool DlgGoldTradeEntrustSale::CheckPurse() const {
    // hands × 10000 in 64 bits, the fee part in single precision.
    const std::int64_t needed = GetHands() * goldtrade::kGoldPerHand + GoldTradeFee(GetHands(), GetFeeRate());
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
