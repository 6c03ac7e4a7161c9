// A goods entry of the mall catalogue, read from a "row" of the operator's goods pages. The first four
// fields are the ones the slot objects read: goods_id, template_oid, limit_max (a count label is shown when
// above 1) and cur_amount (the goods still on sale, replaced by buy results).
#pragma once

#include <cstdint>
#include <string>

struct MallGoodsIncludedItem {
    std::int32_t oid = 0; // item template; 0 = none
    std::int32_t stack = 0;
    std::uint8_t lifeTimeType = 0;
    std::int32_t lifeTime = 0;
};

struct MallGoodsRecord {
    static constexpr std::size_t kNameRoom = 127;  // bytes kept of goods_name
    static constexpr std::size_t kDescRoom = 1023; // bytes kept of goods_desc
    static constexpr int kIncludedItems = 5;

    std::int32_t goodsId = 0;        // goods_id
    std::int32_t itemTemplateId = 0; // template_oid
    std::int32_t bundle = 0;         // limit_max
    std::int32_t count = 0;          // cur_amount

    std::uint32_t price = 0;
    std::int32_t priceTokenNum = 0;
    std::int32_t coinType = 0; // 1 gold, 2 gold tickets, 3 silver, 4 silver tickets, 5..8 points, 9 token, 10, 11 score
    bool isDiscount = false;
    std::int32_t discountPrice = 0; // per cent of the price
    std::int32_t stack = 0;
    std::uint8_t lifeTimeType = 0;
    std::int32_t lifeTime = 0;
    MallGoodsIncludedItem items[kIncludedItems];
    std::int32_t goodsType = 0;
    std::int32_t goodsSubType = 0;
    std::int32_t slotNo = 0;
    std::int32_t goodsState = 0;
    std::int32_t refreshType = 0;
    std::int32_t refreshTime = 0;
    std::int32_t isSvrStartupRefresh = 0;
    std::int32_t discountOperateFlag = 0;
    std::int32_t operateFlag = 0;
    std::int32_t lastRefreshTime = 0;
    std::int32_t previewItemId = 0;
    std::string goodsName; // UTF-8, at most kNameRoom bytes
    std::string goodsDesc; // UTF-8, at most kDescRoom bytes
};
