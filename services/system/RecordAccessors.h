// Field accessors into data-layer records, so callers need not know the records' layouts. A null
// record gives 0; only the low 8 bits of the index count.
#pragma once

#include <cstdint>

struct ItemTemplate;

// Value and rate of one of an item template's three value/rate pairs (0 for a pair it does not have).
std::int32_t GetItemPairValue(const ItemTemplate* item, int index);
float GetItemPairRate(const ItemTemplate* item, int index);
