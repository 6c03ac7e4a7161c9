// An amount of the gold trade as the HUD writes it: FormatMoney with the full form off.
#pragma once

#include <cstdint>

#include "game/common/utlCurrency.h"

CHUDString GoldTradeMoney(std::int64_t amount, CurrencyType type);
