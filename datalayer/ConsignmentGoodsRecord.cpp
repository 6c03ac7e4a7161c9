/*
 * Converts a goods record to and from its fixed-size entry bytes. Both directions use the same
 * offsets, so a layout change must be made in both.
 */
#include "datalayer/ConsignmentGoodsRecord.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"


ConsignmentGoodsRecord::EntryBytes ConsignmentGoodsRecord::ToEntryBytes() const {
    EntryBytes b;
    datalayer::ByteWriter w(b.data(), b.size());
    w.I32(4, itemTemplateId);
    w.I32(8, count);
    w.I32(12, item.remainingSeconds);
    w.I64(16, price);
    w.I64(24, price2);
    w.U8(32, saleState);
    w.U8(33, itemType);
    w.U8(34, extType);
    w.U16(36, reqYear);
    w.I32(40, createTime);
    w.I32(44, lifeTime);
    w.I32(48, bargainorOid);
    // The sale id may use the rest of the entry, from kEntrySaleIdAt to its end.
    w.Text(kEntrySaleIdAt, kEntrySize - kEntrySaleIdAt, saleId);
    return b;
}

ConsignmentGoodsRecord ConsignmentGoodsRecord::FromEntryBytes(const std::uint8_t* data, std::size_t size) {
    datalayer::ByteReader r(data, size);
    ConsignmentGoodsRecord x;
    x.itemTemplateId = r.I32(4);
    x.count = r.I32(8);
    // The entry holds id and count once; they are copied so that the item agrees with the record.
    x.item.templateId = x.itemTemplateId;
    x.item.count = x.count;
    x.item.remainingSeconds = r.I32(12);
    // The flag is derived, not stored: 3600 seconds left gives 1, and 0 gives 0.
    x.item.timedFlag = x.item.remainingSeconds != 0 ? 1 : 0;
    x.price = r.I64(16);
    x.price2 = r.I64(24);
    x.saleState = r.U8(32);
    x.itemType = r.U8(33);
    x.extType = r.U8(34);
    x.reqYear = r.U16(36);
    x.createTime = r.I32(40);
    x.lifeTime = r.I32(44);
    x.bargainorOid = r.I32(48);
    x.saleId = r.Text(kEntrySaleIdAt, kEntrySize - kEntrySaleIdAt);
    return x;
}
