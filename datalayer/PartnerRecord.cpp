/*
 * Converts a partner record to and from its fixed 152-byte form; both functions spell out the same
 * offsets, so a field moved in one must move in the other.
 */
#include "datalayer/PartnerRecord.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"


PartnerRecord::Bytes PartnerRecord::ToBytes() const {
    Bytes b;
    datalayer::ByteWriter w(b.data(), b.size());
    w.I32(0, ownerId);
    w.I32(4, templateId);
    w.I64(8, experience);
    w.I32(16, reserved16);
    w.I32(20, reserved20);
    w.I32(24, level);
    w.I32(28, status);
    w.I32(32, energy);
    w.I32(36, mood);
    // Four slots of 4 bytes fill bytes 40 to 55, so starValue follows at 56.
    for (int i = 0; i < 4; ++i) w.I32(40 + 4 * i, equipment[i]);
    w.I32(56, starValue);
    for (int i = 0; i < 3; ++i) w.I32(60 + 4 * i, talentSlots[i]);
    w.I32(72, furnaceSlots);
    // The numbers end at byte 75, and the name gets the remaining 152 - 76 = 76 bytes.
    w.Text(kNameOffset, kNameSize, name);
    return b;
}

PartnerRecord PartnerRecord::FromBytes(const std::uint8_t* data, std::size_t size) {
    datalayer::ByteReader r(data, size);
    PartnerRecord x;
    x.ownerId = r.I32(0);
    x.templateId = r.I32(4);
    x.experience = r.I64(8);
    x.reserved16 = r.I32(16);
    x.reserved20 = r.I32(20);
    x.level = r.I32(24);
    x.status = r.I32(28);
    x.energy = r.I32(32);
    x.mood = r.I32(36);
    for (int i = 0; i < 4; ++i) x.equipment[i] = r.I32(40 + 4 * i);
    x.starValue = r.I32(56);
    for (int i = 0; i < 3; ++i) x.talentSlots[i] = r.I32(60 + 4 * i);
    x.furnaceSlots = r.I32(72);
    x.name = r.Text(kNameOffset, kNameSize);
    return x;
}
