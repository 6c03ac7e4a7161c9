/*
 * Converts a mall goods entry to its fixed-size byte image and back, and reduces it to a template
 * item with a time limit. The writer and the reader name the same offsets independently, so a
 * layout change has to be made in both; only the two text fields take their places from shared
 * constants.
 */
#include "datalayer/MallGoodsRecord.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"


TemplateItemRecord MallGoodsRecord::AsTemplateItem() const {
    TemplateItemRecord record;
    record.itemTemplateId = itemTemplateId;
    // Negative limits are folded into 0, the value for no limit of its own: -1 gives 0, while 3600
    // stays 3600.
    record.existTime = lifeTime > 0 ? lifeTime : 0;
    return record;
}

MallGoodsRecord::Bytes MallGoodsRecord::ToBytes() const {
    Bytes b;
    datalayer::ByteWriter w(b.data(), b.size());
    w.I32(0, goodsId);
    w.I32(4, bundle);
    w.I32(8, count);
    w.U32(12, price);
    w.I32(16, priceTokenNum);
    w.I32(20, coinType);
    w.U8(24, isDiscount ? 1 : 0);
    w.I32(28, discountPrice);
    w.I32(32, stack);
    w.U8(36, lifeTimeType);
    w.I32(40, lifeTime);
    w.I32(44, itemTemplateId);
    for (int i = 0; i < kIncludedItems; ++i) {
        // Each included item takes 16 bytes: i = 4 starts at 112 and ends at 128, exactly where
        // goodsType follows, so raising kIncludedItems means moving all later fields.
        const std::size_t at = 48 + 16 * static_cast<std::size_t>(i);
        w.I32(at, items[i].oid);
        w.I32(at + 4, items[i].stack);
        w.U8(at + 8, items[i].lifeTimeType);
        w.I32(at + 12, items[i].lifeTime);
    }
    w.I32(128, goodsType);
    w.I32(132, goodsSubType);
    w.I32(136, slotNo);
    w.I32(140, goodsState);
    w.I32(144, refreshType);
    w.I32(148, refreshTime);
    w.I32(152, isSvrStartupRefresh);
    w.I32(156, discountOperateFlag);
    w.I32(160, operateFlag);
    w.I32(164, lastRefreshTime);
    w.I32(168, previewItemId);
    // Each text's room is the distance to the next boundary: 320 - 192 = 128 bytes for the name
    // and 1344 - 320 = 1024 for the description, one more than kNameRoom and kDescRoom.
    w.Text(kNameAt, kDescAt - kNameAt, goodsName);
    w.Text(kDescAt, kSize - kDescAt, goodsDesc);
    return b;
}

MallGoodsRecord MallGoodsRecord::FromBytes(const std::uint8_t* data, std::size_t size) {
    datalayer::ByteReader r(data, size);
    MallGoodsRecord x;
    x.goodsId = r.I32(0);
    x.bundle = r.I32(4);
    x.count = r.I32(8);
    x.price = r.U32(12);
    x.priceTokenNum = r.I32(16);
    x.coinType = r.I32(20);
    // Any non-zero byte counts as a discount, so a 5 read here is written back as 1.
    x.isDiscount = r.U8(24) != 0;
    x.discountPrice = r.I32(28);
    x.stack = r.I32(32);
    x.lifeTimeType = r.U8(36);
    x.lifeTime = r.I32(40);
    x.itemTemplateId = r.I32(44);
    for (int i = 0; i < kIncludedItems; ++i) {
        const std::size_t at = 48 + 16 * static_cast<std::size_t>(i);
        x.items[i].oid = r.I32(at);
        x.items[i].stack = r.I32(at + 4);
        x.items[i].lifeTimeType = r.U8(at + 8);
        x.items[i].lifeTime = r.I32(at + 12);
    }
    x.goodsType = r.I32(128);
    x.goodsSubType = r.I32(132);
    x.slotNo = r.I32(136);
    x.goodsState = r.I32(140);
    x.refreshType = r.I32(144);
    x.refreshTime = r.I32(148);
    x.isSvrStartupRefresh = r.I32(152);
    x.discountOperateFlag = r.I32(156);
    x.operateFlag = r.I32(160);
    x.lastRefreshTime = r.I32(164);
    x.previewItemId = r.I32(168);
    x.goodsName = r.Text(kNameAt, kDescAt - kNameAt);
    x.goodsDesc = r.Text(kDescAt, kSize - kDescAt);
    return x;
}
