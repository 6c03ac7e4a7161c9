// Goods offered through the sale agent: the item with its own data, the count and the price. An offer read
// from the web pages also carries its offer id, the trump or partner record of the item, its state and
// times, and the seller.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TrumpRecord.h"

struct ConsignmentGoodsRecord {
    std::int32_t itemTemplateId = 0;
    std::int32_t count = 0;
    std::int64_t price = 0; // price1: the asking price (smallest coin)
    ItemInstanceRecord item;

    static constexpr std::size_t kSaleIdRoom = 249; // bytes of "sale_id" kept (the field's 250 with its end)
    std::string saleId;
    TrumpRecord trump;
    PartnerRecord partner;
    std::uint8_t hasTrump = 0;
    std::uint8_t hasPartner = 0;
    std::uint8_t itemType = 0;
    std::uint8_t extType = 0;
    std::uint8_t saleState = 0; // 0 on sale, else sold
    std::int64_t price2 = 0;
    std::uint16_t reqYear = 0; // the item's required level
    std::int32_t createTime = 0;
    std::int32_t lifeTime = 0;
    std::int32_t bargainorOid = 0;
};
