// The text of what opening one more bag or warehouse slot costs.
#pragma once

#include "hudlib/HUDString.h"

struct SlotOpenCost2;

// The cost key's text with the amount and the currency's name; the free key's text when it costs nothing.
CHUDString SlotOpenCostText(const char* costKey, const char* freeKey, const SlotOpenCost2& cost);
