// Goods offered by a shop: the item, up to three prices and three buy requirements, and the binding.
#pragma once

#include <cstdint>

#include "datalayer/ItemInstanceRecord.h"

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

    ItemInstanceRecord item;      // the goods' item (its template, count 1)
    std::uint16_t goodsId = 0;    // what a buy request names
    std::int32_t itemTemplateId = 0;
    std::int32_t labelNumber = 0; // shown on the goods slot when above 0
    std::int32_t bundleSize = 1;  // items per unit bought
    Price prices[3];
    Requirement requirements[3];
    std::int32_t bindKind = -1; // -1 = the template's
};
