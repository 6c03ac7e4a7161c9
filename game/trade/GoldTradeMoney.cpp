/*
 * Formats an amount through FormatMoney, starting from an empty local string.
 */
#include "game/trade/GoldTradeMoney.h"

CHUDString GoldTradeMoney(std::int64_t amount, CurrencyType type) {
    CHUDString text;
    return FormatMoney(text, amount, false, type);
}
