/*
 * Turns the fight settings into a fixed-size byte record and its Base64 text and back, and
 * supplies the starting values. The text form is built on the byte form in both directions, so
 * ToBytes and FromBytes alone hold the field offsets and must change together. Reading clamps the
 * radius, writing stores it as it stands.
 */
#include "game/combat/BattleSettings.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"
#include "services/crypto/Base64.h"

using datalayer::ByteReader;
using datalayer::ByteWriter;

BattleSettings BattleSettings::Defaults(std::int32_t profession) {
    BattleSettings s;
    s.radius = 1500;
    s.autoTrump = 1;
    s.xpSpellsFirst = 1;
    s.autoRepair = 0;
    s.autoPickUp = 1;
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, so every pick-up kind starts switched on.
    s.pickUpFilter = 63;
    s.spellPos[0] = 1;
    // A negative profession leaves the second position empty; 1 to 3 give 5046, while 0 and
    // anything above 3 give 5047.
    if (profession < 0)
        s.spellPos[1] = -1;
    else
        s.spellPos[1] = profession >= 1 && profession <= 3 ? 5046 : 5047;
    s.spellPos[2] = -1;
    for (int i = 0; i < kSpellCount; ++i) {
        s.frequency[i] = 10;
        s.allAlong[i] = 1;
    }
    return s;
}

BattleSettings::Bytes BattleSettings::ToBytes() const {
    Bytes b;
    ByteWriter w(b.data(), b.size());
    w.U32(0, stamp);
    w.I32(4, radius);
    w.U8(8, autoTrump);
    w.U8(9, xpSpellsFirst);
    w.U8(10, autoRepair);
    w.U8(11, autoPickUp);
    w.U32(12, pickUpFilter);
    for (int i = 0; i < kSpellCount; ++i) {
        // For i = 2 the three writes land at 24, 36 and 42, so the arrays sit behind one another
        // without overlapping.
        w.I32(16 + 4 * i, spellPos[i]);
        w.I32(28 + 4 * i, frequency[i]);
        w.U8(40 + i, allAlong[i]);
    }
    return b;
}

BattleSettings BattleSettings::FromBytes(const Bytes& bytes) {
    ByteReader r(bytes.data(), bytes.size());
    BattleSettings s;
    s.stamp = r.U32(0);
    s.radius = r.I32(4);
    s.autoTrump = r.U8(8);
    s.xpSpellsFirst = r.U8(9);
    s.autoRepair = r.U8(10);
    s.autoPickUp = r.U8(11);
    s.pickUpFilter = r.U32(12);
    for (int i = 0; i < kSpellCount; ++i) {
        s.spellPos[i] = r.I32(16 + 4 * i);
        s.frequency[i] = r.I32(28 + 4 * i);
        s.allAlong[i] = r.U8(40 + i);
    }
    s.ClampRadius();
    return s;
}

std::string BattleSettings::ToBase64() const {
    const Bytes b = ToBytes();
    std::string text;
    Base64Encode(b.data(), b.size(), text);
    return text;
}

bool BattleSettings::FromBase64(const char* text, BattleSettings& out) {
    Bytes b{};
    std::size_t length = b.size();
    // A stored record is exactly one whole record; a text of any other length is not one of ours.
    if (!Base64Decode(text, b.data(), length) || length != b.size()) return false;
    // Reached only after a full decode, so a failure leaves the caller's settings untouched.
    out = FromBytes(b);
    return true;
}

void BattleSettings::ClampRadius() {
    if (radius < 0) radius = 0;
    if (radius > kMaxRadius) radius = kMaxRadius;
}
