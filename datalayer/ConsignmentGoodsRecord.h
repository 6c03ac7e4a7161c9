// Goods offered through the sale agent: the item with its own data, the count and the price. An offer read
// from the web pages also carries its offer id, the trump or partner record of the item, its state and
// times, and the seller.
#pragma once

#include <array>
#include <cstddef>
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

    // The goods entry an item link of kind 4 carries behind 236 zero bytes (96 bytes, little-endian):
    // @0 unused; item template id @4; count @8; existence time @12 (the offered item's remaining seconds,
    // 0 = the template's); price i64 @16; price2 i64 @24; sale state u8 @32; item type u8 @33; extended
    // type u8 @34; required level u16 @36; creation time @40; offer duration @44; seller id @48; sale id
    // char[44] @52 (cut to fit).
    static constexpr std::size_t kEntrySize = 96;
    static constexpr std::size_t kEntrySaleIdAt = 52;
    using EntryBytes = std::array<std::uint8_t, kEntrySize>;
    EntryBytes ToEntryBytes() const;
    // The goods of an entry: the item record holds only the template id, the count and the existence time
    // (as remaining seconds, timed when not 0). Missing bytes read as zero.
    static ConsignmentGoodsRecord FromEntryBytes(const std::uint8_t* data, std::size_t size);
};
