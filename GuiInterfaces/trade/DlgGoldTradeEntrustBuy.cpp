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

std::int64_t DlgGoldTradeEntrustBuy::Fee() const {
    return GetUnitPrice() > 0 ? GoldTradeFee(Total(), GetFeeRate()) : 0;
}

bool DlgGoldTradeEntrustBuy::CheckPurse() const {
    if (!HasEnoughSilver(Total() + Fee())) {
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
