// A goods entry of the mall catalogue, read from a "row" of the operator's goods pages. The first four
// fields are the ones the slot objects read: goods_id, template_oid, limit_max (a count label is shown when
// above 1) and cur_amount (the goods still on sale, replaced by buy results).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "datalayer/TemplateItemRecord.h"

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

    // The item the goods name with its own time limit (0 = the template's existence time).
    TemplateItemRecord AsTemplateItem() const;

    // The record an item link of kind 5 carries (1344 bytes, little-endian): goods id @0; bundle @4;
    // count @8; price u32 @12; token price count @16; coin type @20; discount flag u8 @24; discount @28;
    // stack @32; time limit kind u8 @36; time limit @40; item template id @44; five included items of 16
    // bytes @48 {template id, stack, time limit kind u8 @+8, time limit @+12}; goods type @128; sub-type
    // @132; slot @136; state @140; refresh kind @144; refresh time @148; start-up refresh @152; discount
    // operation @156; operation @160; last refresh @164; preview item @168; zero to @192; name char[128]
    // @192; description char[1024] @320.
    static constexpr std::size_t kSize = 1344;
    static constexpr std::size_t kNameAt = 192;
    static constexpr std::size_t kDescAt = 320;
    using Bytes = std::array<std::uint8_t, kSize>;
    Bytes ToBytes() const;
    // Missing bytes read as zero; texts stop at their field's end.
    static MallGoodsRecord FromBytes(const std::uint8_t* data, std::size_t size);
};
