/*
 * Packs character, item, mission and guide records into a message's bit stream and unpacks them
 * again. Where both directions exist, writer and reader rely on the same field order, so they must
 * change together. Most readers fill a fresh copy or a byte buffer, test Overrun after the reads
 * and only then replace the caller's record, which stays as it was on false. A text parser also
 * builds an item from key=value pairs, and the C entry point at the end turns its result into raw
 * record bytes.
 */
#include "datalayer/PayloadCodec.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/LTMessage.h"

namespace datalayer {

void PayloadCodec::WritePlayerBody(engine::MessageWriter& w, const PlayerRecord& rec, unsigned attrCount) {
    // Caps the count at the 400 entries of attr before it is sent, so a request for 500 announces
    // 400 and exactly 400 values follow.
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
    // Runs to the sent count, not to kAttrCount, because the texts start only after the last sent
    // attribute: with n = 402 the last two values are taken and dropped. Attributes the sender
    // left out stay 0 in fresh, and an overrun ends the loop early instead of running on to a
    // large n.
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

void PayloadCodec::WriteGuideProgress(engine::MessageWriter& w, const GuideProgressEntry& entry) {
    for (std::int32_t v : {entry.finished, entry.operated, entry.prizeTaken}) w.PutBits(static_cast<std::uint32_t>(v), 32);
    for (std::int32_t v : entry.checkPoints) w.PutBits(static_cast<std::uint32_t>(v), 32);
}

bool PayloadCodec::ReadGuideProgress(engine::MessageReader& r, GuideProgressEntry& entry) {
    GuideProgressEntry fresh;
    // The guide id is not part of this body, so it is carried over before fresh replaces the whole
    // entry.
    fresh.guideId = entry.guideId;
    for (std::int32_t* v : {&fresh.finished, &fresh.operated, &fresh.prizeTaken})
        *v = static_cast<std::int32_t>(r.TakeBits(32));
    for (std::int32_t& v : fresh.checkPoints) v = static_cast<std::int32_t>(r.TakeBits(32));
    if (r.Overrun()) return false;
    entry = fresh;
    return true;
}

void PayloadCodec::WriteGuideHistory(engine::MessageWriter& w, const std::vector<std::uint32_t>& guideIds) {
    // Ids past the first 4096 are dropped without notice; the cap also keeps the count within its
    // 16 bits.
    const std::size_t n = std::min<std::size_t>(guideIds.size(), kMaxListCount);
    w.PutBits(static_cast<std::uint32_t>(n), 16);
    for (std::size_t i = 0; i < n; ++i) w.PutBits(guideIds[i], 32);
}

void PayloadCodec::WriteItem(engine::MessageWriter& w, const ItemInstanceRecord& item) {
    const ItemInstanceRecord::Bytes b = item.ToBytes();
    // The length is given in bits, hence the factor 8: 236 bytes are 1888 bits.
    w.PutData(b.data(), b.size() * 8);
}

bool PayloadCodec::ReadItem(engine::MessageReader& r, ItemInstanceRecord& item) {
    ItemInstanceRecord::Bytes b{};
    r.TakeData(b.data(), b.size() * 8);
    if (r.Overrun()) return false;
    item = ItemInstanceRecord::FromBytes(b.data(), b.size());
    return true;
}

namespace {

// Base 0 lets strtoll take decimal, 0x hexadecimal and leading-zero octal, so 010 gives 8. The
// range reaches up to UINT32_MAX so that unsigned 32-bit values can be written too: 4294967295 is
// stored as -1. Empty text and trailing characters are refused.
bool ParseInt(const std::string& text, std::int32_t* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno || !end || *end || v < INT32_MIN || v > UINT32_MAX) return false;
    *out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

} // namespace

// Collects into fresh, so item changes only when the whole text parses. Empty text or a lone comma
// gives a default record and true, and a repeated key keeps its last value.
bool PayloadCodec::ParseItemFields(const std::string& text, ItemInstanceRecord& item, std::string* error) {
    ItemInstanceRecord fresh;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        const std::string pair = text.substr(pos, comma - pos);
        pos = comma + 1;
        if (pair.empty()) {
            if (comma == text.size()) break;
            continue;
        }
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            if (error) *error = "item field without '=': " + pair;
            return false;
        }
        const std::string key = pair.substr(0, eq);
        const std::string value = pair.substr(eq + 1);
        std::int32_t n = 0;
        bool ok = true;
        if (key == "guid") {
            // The text has to be at least one byte shorter than its field.
            ok = value.size() < ItemInstanceRecord::kGuidSize;
            if (ok) fresh.guid = value;
        } else if (key == "forger") {
            ok = value.size() < ItemInstanceRecord::kForgerSize;
            if (ok) fresh.forgerName = value;
        } else if (key == "durability" || key == "x" || key == "z") {
            char* end = nullptr;
            const float f = std::strtof(value.c_str(), &end);
            // The test f == f fails only for NaN, which strtof accepts as text but which is
            // refused here.
            ok = !value.empty() && end && !*end && f == f;
            if (ok) (key == "x" ? fresh.posX : key == "z" ? fresh.posZ : fresh.durability) = f;
        } else if (!ParseInt(value, &n)) {
            ok = false;
        } else if (key == "id") {
            fresh.templateId = n;
        } else if (key == "count") {
            fresh.count = n;
        } else if (key == "flags") {
            // The cast may cut n, but the range test on n itself then fails the whole parse: 256
            // would be stored as 0 in fresh, which is thrown away.
            fresh.flags = static_cast<std::uint8_t>(n);
            ok = n >= 0 && n <= 255;
        } else if (key == "level") {
            fresh.itemLevel = n;
        } else if (key == "bonus") {
            fresh.bonusId = n;
        } else if (key == "star") {
            fresh.starBonusId = n;
        } else if (key == "time") {
            fresh.timeLimit = n;
        } else if (key == "value") {
            fresh.availableValue = n;
        } else if (key == "map") {
            fresh.mapId = n;
        } else if (key == "slot") {
            fresh.slot = static_cast<std::uint8_t>(n);
            ok = n >= 0 && n <= 255;
        } else if (key == "hangup") {
            // Matches gem0 to gem3 only; the last character becomes the index into gems.
            fresh.hangUpSeconds = n;
        } else if (key.size() == 4 && key.compare(0, 3, "gem") == 0 && key[3] >= '0' && key[3] <= '3') {
            fresh.gems[key[3] - '0'] = n;
        } else if (key == "sockets") {
            fresh.openedSockets = n;
            ok = n >= 0 && n <= 4;
        } else if (key == "timed") {
            fresh.timedFlag = static_cast<std::uint8_t>(n);
            ok = n >= 0 && n <= 255;
        } else if (key == "price") {
            fresh.buyBackPrice = n;
        } else {
            if (error) *error = "unknown item key: " + key;
            return false;
        }
        if (!ok) {
            if (error) *error = "bad item value: " + pair;
            return false;
        }
        if (comma == text.size()) break;
    }
    item = std::move(fresh);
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

float PayloadCodec::ReadF32(engine::MessageReader& r) {
    const std::uint32_t bits = r.TakeBits(32);
    float f = 0.0f;
    // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0, where a
    // cast would give 1065353216.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint64_t PayloadCodec::ReadU64(engine::MessageReader& r) {
    return r.TakeBits64(64);
}

bool PayloadCodec::ReadKindedItem(engine::MessageReader& r, AppraisalItemRecord& record) {
    if (!ReadItem(r, record.item)) return false;
    record.kind = static_cast<std::uint8_t>(r.TakeBits(8));
    // Only these two kinds carry a further record. For other values nothing more is read, so the
    // sender must add nothing after the kind byte. The record is filled directly, so a false
    // return can leave it partly replaced.
    if (record.kind == AppraisalItemRecord::kTrumpCard) {
        TrumpRecord::Bytes b{};
        r.TakeData(b.data(), b.size() * 8);
        record.trump = TrumpRecord::FromBytes(b.data(), b.size());
    } else if (record.kind == AppraisalItemRecord::kPartner) {
        PartnerRecord::Bytes b{};
        r.TakeData(b.data(), b.size() * 8);
        record.partner = PartnerRecord::FromBytes(b.data(), b.size());
    }
    return !r.Overrun();
}

} // namespace datalayer

extern "C" int DataLayerWriteItemField(const char* text, unsigned char* out, unsigned size, char* error,
                                       unsigned errorSize) {
    std::string reason;
    ItemInstanceRecord item;
    // A null text or out gives the same reason as a short buffer. The output is written only after
    // a full parse, so it is untouched on failure.
    if (!text || !out || size < ItemInstanceRecord::kSize) {
        reason = "no room for an item record";
    } else if (datalayer::PayloadCodec::ParseItemFields(text, item, &reason)) {
        const ItemInstanceRecord::Bytes bytes = item.ToBytes();
        std::memcpy(out, bytes.data(), bytes.size());
        return 1;
    }
    if (error && errorSize) {
        // Cuts the reason to leave room for the terminator: with errorSize 8 the caller gets "no
        // room".
        const std::size_t n = std::min<std::size_t>(reason.size(), errorSize - 1);
        std::memcpy(error, reason.data(), n);
        error[n] = '\0';
    }
    return 0;
}
