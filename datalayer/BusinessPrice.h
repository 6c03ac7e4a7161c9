// The price factor of trade goods at one market value.
#pragma once

#include <cstdint>

struct BusinessPrice {
    std::int32_t market = 0;
    std::int32_t goods = 0;
    float factor = 0;
};
