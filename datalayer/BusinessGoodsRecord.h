// A trade goods a business market lists: the market, the goods' kind (2 is shown) and its item template.
#pragma once

#include <cstdint>

struct BusinessGoodsRecord {
    std::int32_t market = 0;
    std::int32_t kind = 0;
    std::int32_t itemTemplateId = 0;
};
