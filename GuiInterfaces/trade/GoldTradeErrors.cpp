/*
 * Shows the error messages of the gold trade from string-table keys. Most functions hand one key
 * to ShowError and return the box it made; ShowEntrustChangedError returns nothing and adds a
 * second, modal box. No state is kept between calls.
 */
#include "GuiInterfaces/trade/GoldTradeErrors.h"

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"

namespace {

// Takes a string-table key, not finished text. With no callback passed, the caller is not told
// when the player closes the box.
TZorMessageBox* ShowError(const char* key) {
    return TZorMessageBox_Ok(nullptr, nullptr, GetHUDString("IDS_ERROR"), GetHUDString(key), nullptr, true);
}

} // namespace

TZorMessageBox* ShowGoldOverflowError() {
    return ShowError("IDS_DLG_MALL_GOLDTRADE_GOLD_OVERFLOW");
}

TZorMessageBox* ShowSilverOverflowError() {
    return ShowError("IDS_DLG_MALL_GOLDTRADE_SILVER_OVERFLOW");
}

TZorMessageBox* ShowSilverTicketOverflowError() {
    return ShowError("IDS_DLG_MALL_GOLDTRADE_SILVERTICKET_OVERFLOW");
}

TZorMessageBox* ShowInsufficientStockError() {
    return ShowError("IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_STOCK");
}

TZorMessageBox* ShowTradeUpLimitError() {
    return ShowError("IDS_DLG_MALL_UPLIMIT");
}

TZorMessageBox* ShowEntrustInsufficientGoldError() {
    return ShowError("IDS_DLG_MALL_GOLDTRADE_ENTRUST_INSUFFICIENT_GOLD");
}

TZorMessageBox* ShowEntrustInsufficientSilverError() {
    return ShowError("IDS_DLG_MALL_GOLDTRADE_ENTRUST_INSUFFICIENT_SILVER");
}

void ShowEntrustChangedError() {
    constexpr const char* kKey = "IDS_DLG_MALL_GOLDTRADE_ENTRUST_CHANGED";
    ShowError(kKey);
    // The modal box comes second because it holds up the call until it is closed.
    HUDMessageBox(GetHUDString(kKey), GetHUDString("IDS_ERROR"), CHUDMessageBox::kOK);
}

// Makes its box directly, as ShowInsufficientSilver does, so a change to ShowError does not reach
// these two.
TZorMessageBox* ShowInsufficientGold() {
    return TZorMessageBox_Ok(nullptr, nullptr, GetHUDString("IDS_ERROR"),
                             GetHUDString("IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_GOLD"), nullptr, true);
}

TZorMessageBox* ShowInsufficientSilver() {
    return TZorMessageBox_Ok(nullptr, nullptr, GetHUDString("IDS_ERROR"),
                             GetHUDString("IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_SILVER"), nullptr, true);
}
