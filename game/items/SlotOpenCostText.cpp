/*
 * Builds the price text for opening a slot, choosing between a free text and a cost text filled
 * with amount and currency.
 */
#include "game/items/SlotOpenCostText.h"

#include "datalayer/SlotOpenCost2.h"
#include "game/common/utlCurrency.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"

CHUDString SlotOpenCostText(const char* costKey, const char* freeKey, const SlotOpenCost2& cost) {
    if (cost.cost == 0) return GetHUDString(freeKey);
    CHUDString amount;
    FormatMoney(amount, cost.cost, false, kCurrencyUnknown);
    const CHUDString currency = GetCurrencyName(static_cast<CurrencyType>(cost.currency));
    // The cost key's text is itself the format, so it must accept the amount first and the
    // currency name second.
    return platform::FormatWide(GetHUDString(costKey), amount, currency);
}
