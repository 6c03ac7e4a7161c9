// Goods offered by a shop: the item, up to three prices and three buy requirements, and the binding.
#pragma once

#include <cstdint>

struct ShopGoodsRecord {
    static constexpr std::uint8_t kItemCurrency = 9; // paid with items

    struct Price {
        std::uint8_t currency = 0; // 0 none, 1-8 currencies, 9 items
        std::int32_t amount = 0;
        std::int32_t itemTemplateId = 0; // currency 9 only
    };
    struct Requirement {
        std::int32_t kind = 0; // 1 reputation, 2 title, 3 tussle rank; others none
        std::int32_t first = 0;
        std::int32_t second = 0;
    };

    std::int32_t itemTemplateId = 0;
    Price prices[3];
    Requirement requirements[3];
    std::int32_t bindKind = -1; // -1 = the template's
};
