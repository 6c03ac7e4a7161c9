/*
 * Converts the potion settings to and from a fixed-size record and its Base64 text, with the same
 * index i addressing one potion slot across all the arrays. ToBytes and FromBytes must agree on
 * every offset, and lastUse is in neither.
 */
#include "game/combat/RecoverSettings.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"
#include "services/crypto/Base64.h"

using datalayer::ByteReader;
using datalayer::ByteWriter;

RecoverSettings RecoverSettings::Defaults() {
    RecoverSettings s;
    s.autoEat = 1;
    for (int i = 0; i < 2; ++i) {
        // Both slots start by points; the percent is filled in as well, so a switch to mode 1
        // finds a usable value.
        s.mode[i] = 0;
        s.point[i] = 100;
        s.percent[i] = 50;
    }
    s.item[0] = 74300;
    s.item[1] = 74301;
    return s;
}

RecoverSettings::Bytes RecoverSettings::ToBytes() const {
    Bytes b;
    ByteWriter w(b.data(), b.size());
    w.U32(0, stamp);
    w.U8(4, autoEat);
    for (int i = 0; i < 2; ++i) {
        w.U8(5 + i, mode[i]);
        w.I32(8 + 4 * i, point[i]);
        w.I32(16 + 4 * i, percent[i]);
        w.I32(24 + 4 * i, item[i]);
        w.Text(32 + kGuidField * i, kGuidField, guid[i]);
    }
    return b;
}

RecoverSettings RecoverSettings::FromBytes(const Bytes& bytes) {
    ByteReader r(bytes.data(), bytes.size());
    RecoverSettings s;
    s.stamp = r.U32(0);
    s.autoEat = r.U8(4);
    for (int i = 0; i < 2; ++i) {
        s.mode[i] = r.U8(5 + i);
        s.point[i] = r.I32(8 + 4 * i);
        s.percent[i] = r.I32(16 + 4 * i);
        s.item[i] = r.I32(24 + 4 * i);
        // A field without a zero in its 37 bytes reads as 37 characters, which ValidGuid turns
        // into an empty string.
        s.guid[i] = ValidGuid(r.Text(32 + kGuidField * i, kGuidField));
    }
    return s;
}

std::string RecoverSettings::ToBase64() const {
    const Bytes b = ToBytes();
    std::string text;
    Base64Encode(b.data(), b.size(), text);
    return text;
}

bool RecoverSettings::FromBase64(const char* text, RecoverSettings& out) {
    Bytes b{};
    std::size_t length = b.size();
    // A stored record is exactly one whole record; a text of any other length is not one of ours.
    if (!Base64Decode(text, b.data(), length) || length != b.size()) return false;
    // This replaces the whole struct, so lastUse in out goes back to 0 too.
    out = FromBytes(b);
    return true;
}

std::string RecoverSettings::ValidGuid(const std::string& guid) {
    return guid.size() == kGuidLength ? guid : std::string();
}
