/*
 * Supplies the buying side of GoldTradeEntrustDialog, with silver as its currency: the fee, the
 * purse check, the confirmation text, the action code and the message for a refused price.
 */
#include "GuiInterfaces/trade/DlgGoldTradeEntrustBuy.h"

#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeFee.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "game/trade/GoldTradeRequests.h"

DlgGoldTradeEntrustBuy* g_pDlgGoldTradeEntrustBuy = nullptr;

DlgGoldTradeEntrustBuy::DlgGoldTradeEntrustBuy()
    : GoldTradeEntrustDialog("DlgGoldTrade_EntrustBuy_", "GuiInterfaces/DlgGoldTradeEntrustBuy",
                             "IDS_DLG_MALL_GOLDTRADE_BTNBUY", "IDS_DLG_MALL_GOLDTRADE_BUYIN", kCurrencySilver) {
    g_pDlgGoldTradeEntrustBuy = this;
}

DlgGoldTradeEntrustBuy::~DlgGoldTradeEntrustBuy() {
    if (g_pDlgGoldTradeEntrustBuy == this) g_pDlgGoldTradeEntrustBuy = nullptr;
}

// Without a positive price the fee is 0. The cast comes before the multiplication so that the
// total is worked out in 64 bits: 50000 hands at 100000 make 5000000000, beyond 32 bits.
std::int64_t DlgGoldTradeEntrustBuy::FeeOf(std::int32_t hands, std::int64_t unitPrice) const {
    return unitPrice > 0 ? GoldTradeFee(static_cast<std::int64_t>(hands) * unitPrice, GetFeeRate()) : 0;
}

// The purse must cover total and fee together, so silver for the total alone is refused whenever a
// fee is due.
bool DlgGoldTradeEntrustBuy::CheckPurse(std::int32_t hands, std::int64_t unitPrice) const {
    if (!HasEnoughSilver(static_cast<std::int64_t>(hands) * unitPrice + FeeOf(hands, unitPrice))) {
        ShowEntrustInsufficientSilverError();
        return false;
    }
    return true;
}

const char* DlgGoldTradeEntrustBuy::ConfirmTextKey() const {
    return "IDS_DLG_MALL_GOLDTRADE_ENTRUST_CONFIRMBUY_FMT";
}

std::uint8_t DlgGoldTradeEntrustBuy::Action() const {
    return goldtrade::kPlaceBuyOrder;
}

void DlgGoldTradeEntrustBuy::RefusePrice() const {
    // No purse holds the silver such a price asks for.
    ShowEntrustInsufficientSilverError();
}
