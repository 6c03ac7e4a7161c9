/*
 * Converts an item instance to its fixed-size byte image and back. Both directions address every
 * field by a literal offset, so the order of the statements carries no meaning, but the two offset
 * lists must stay identical: a field moved in only one of them comes back holding another field's
 * bytes.
 */
#include "datalayer/ItemInstanceRecord.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"


ItemInstanceRecord::Bytes ItemInstanceRecord::ToBytes() const {
    Bytes b;
    datalayer::ByteWriter w(b.data(), b.size());
    w.I32(0, templateId);
    w.I32(4, bonusId);
    w.I32(8, starBonusId);
    for (int i = 0; i < 4; ++i) w.I32(12 + 4 * i, gems[i]);
    w.I32(28, openedSockets);
    w.I32(32, itemLevel);
    w.I32(36, availableValue);
    w.F32(40, durability);
    w.I32(44, timeLimit);
    // Only one byte is stored here and one at 52; offsets 49 to 51 and 53 to 55 belong to no
    // field.
    w.U8(48, timedFlag);
    w.U8(52, flags);
    w.I32(56, count);
    w.I32(60, remainingSeconds);
    w.I32(64, hangUpSeconds);
    w.I32(68, buyBackPrice);
    w.I32(72, hpEnergy);
    w.U8(76, container);
    w.U8(77, slot);
    w.I32(80, mpEnergy);
    w.I32(84, mapId);
    w.F32(88, posX);
    w.F32(92, posZ);
    // Thirteen floats cover 96 to 147: the last, i = 12, starts at 144 and ends where the forger
    // name begins, so a larger kAttributeCount would make the two overlap.
    for (int i = 0; i < kAttributeCount; ++i) w.F32(96 + 4 * i, attributes[i]);
    w.Text(148, kForgerSize, forgerName);
    w.Text(180, kGuidSize, guid);
    return b;
}

ItemInstanceRecord ItemInstanceRecord::FromBytes(const std::uint8_t* data, std::size_t size) {
    datalayer::ByteReader r(data, size);
    ItemInstanceRecord x;
    x.templateId = r.I32(0);
    x.bonusId = r.I32(4);
    x.starBonusId = r.I32(8);
    for (int i = 0; i < 4; ++i) x.gems[i] = r.I32(12 + 4 * i);
    x.openedSockets = r.I32(28);
    x.itemLevel = r.I32(32);
    x.availableValue = r.I32(36);
    x.durability = r.F32(40);
    x.timeLimit = r.I32(44);
    x.timedFlag = r.U8(48);
    x.flags = r.U8(52);
    x.count = r.I32(56);
    x.remainingSeconds = r.I32(60);
    x.hangUpSeconds = r.I32(64);
    x.buyBackPrice = r.I32(68);
    x.hpEnergy = r.I32(72);
    x.container = r.U8(76);
    x.slot = r.U8(77);
    x.mpEnergy = r.I32(80);
    x.mapId = r.I32(84);
    x.posX = r.F32(88);
    x.posZ = r.F32(92);
    for (int i = 0; i < kAttributeCount; ++i) x.attributes[i] = r.F32(96 + 4 * i);
    x.forgerName = r.Text(148, kForgerSize);
    x.guid = r.Text(180, kGuidSize);
    return x;
}
