// A goods entry of the mall catalogue: the item, the bundle size and the count shown on its icon.
#pragma once

#include <cstdint>

struct MallGoodsRecord {
    std::int32_t goodsId = 0;
    std::int32_t itemTemplateId = 0;
    std::int32_t bundle = 0; // a count label is shown when above 1
    std::int32_t count = 0;
};
