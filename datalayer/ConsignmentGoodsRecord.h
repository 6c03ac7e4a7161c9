// Goods offered through the sale agent: the item with its own data, the count and the price.
#pragma once

#include <cstdint>

#include "datalayer/ItemInstanceRecord.h"

struct ConsignmentGoodsRecord {
    std::int32_t itemTemplateId = 0;
    std::int32_t count = 0;
    std::int64_t price = 0;
    ItemInstanceRecord item;
};
