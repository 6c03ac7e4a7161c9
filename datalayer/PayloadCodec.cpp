#include "datalayer/PayloadCodec.h"

#include "engine/LTMessage.h"

namespace datalayer {

void PayloadCodec::WritePlayerBody(engine::MessageWriter& w, const PlayerRecord& rec, unsigned attrCount) {
    if (attrCount > static_cast<unsigned>(PlayerRecord::kAttrCount)) attrCount = PlayerRecord::kAttrCount;
    w.PutBits(attrCount, 16);
    for (unsigned i = 0; i < attrCount; ++i) w.PutBits(static_cast<std::uint32_t>(rec.attr[i]), 32);
    w.PutText(rec.name.c_str());
    w.PutText(rec.gangName.c_str());
    w.PutText(rec.titleText.c_str());
    w.PutText(rec.stallName.c_str());
}

bool PayloadCodec::ReadPlayerBody(engine::MessageReader& r, PlayerRecord& rec) {
    const unsigned n = r.TakeBits(16);
    PlayerRecord fresh;
    for (unsigned i = 0; i < n && !r.Overrun(); ++i) {
        const std::uint32_t v = r.TakeBits(32);
        if (i < static_cast<unsigned>(PlayerRecord::kAttrCount)) fresh.attr[i] = static_cast<std::int32_t>(v);
    }
    fresh.name = r.TakeString();
    fresh.gangName = r.TakeString();
    fresh.titleText = r.TakeString();
    fresh.stallName = r.TakeString();
    if (r.Overrun()) return false;
    rec = std::move(fresh);
    return true;
}

void PayloadCodec::WriteItem(engine::MessageWriter& w, const ItemInstanceRecord& item) {
    const ItemInstanceRecord::Bytes b = item.ToBytes();
    w.PutData(b.data(), b.size() * 8);
}

bool PayloadCodec::ReadItem(engine::MessageReader& r, ItemInstanceRecord& item) {
    ItemInstanceRecord::Bytes b{};
    r.TakeData(b.data(), b.size() * 8);
    if (r.Overrun()) return false;
    item = ItemInstanceRecord::FromBytes(b.data(), b.size());
    return true;
}

void PayloadCodec::WriteMissionImage(engine::MessageWriter& w, const PlayerMissionRecord& m) {
    const PlayerMissionRecord::Image b = m.ToImage();
    w.PutData(b.data(), b.size() * 8);
}

bool PayloadCodec::ReadMissionImage(engine::MessageReader& r, PlayerMissionRecord& m) {
    PlayerMissionRecord::Image b{};
    r.TakeData(b.data(), b.size() * 8);
    if (r.Overrun()) return false;
    m.ApplyImage(b.data(), b.size());
    return true;
}

std::uint64_t PayloadCodec::ReadU64(engine::MessageReader& r) {
    return r.TakeBits64(64);
}

} // namespace datalayer
