/*
 * Checks that records are written to byte blocks of fixed size with each field at a fixed offset,
 * and are read back unchanged. The tests fill chosen fields, write the block, compare words and
 * single bytes at known offsets, then rebuild a record and compare again. Static assertions pin
 * the block sizes at compile time. Overlong texts and input that ends early are covered too.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "datalayer/ByteReader.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/PlayerMissionRecord.h"
#include "datalayer/TrumpRecord.h"

namespace {

using datalayer::ByteReader;

// at is a byte offset into the block, not a word index.
struct Expect32 {
    std::size_t at;
    std::uint32_t value;
};

// Reads a little-endian 32-bit word at each offset. The checks do not stop the test, so one run
// reports each word that is out of place.
template <std::size_t N>
void ExpectWords(const std::array<std::uint8_t, N>& bytes, std::initializer_list<Expect32> words) {
    ByteReader r(bytes.data(), bytes.size());
    for (const auto& w : words) EXPECT_EQ(r.U32(w.at), w.value) << "offset " << w.at;
}

TEST(FixedLayout, ItemInstanceRecordPlacesEveryFieldAtItsOffset) {
    ItemInstanceRecord item;
    item.templateId = 20001;
    item.bonusId = 7;
    item.starBonusId = 8;
    item.gems[3] = 9;
    item.durability = 1.5f;
    item.timeLimit = 3600;
    item.timedFlag = 1;
    item.flags = ItemInstanceRecord::kFlagBound | ItemInstanceRecord::kFlagLocked;
    item.count = 42;
    item.buyBackPrice = 250;
    item.container = 2;
    item.slot = 17;
    item.attributes[12] = 2.0f;
    item.forgerName = "铁匠";
    item.guid = "0123456789abcdef0123456789abcdef0123"; // 36 characters

    const auto b = item.ToBytes();
    static_assert(sizeof(b) == 236);
    // Floats are compared by their IEEE 754 bits: 1.5 is 0x3FC00000 and 2.0 is 0x40000000.
    // Attribute 12 at offset 144 puts the start of the four-byte attributes at 144 - 48 = 96.
    ExpectWords(
        b, {{0, 20001}, {4, 7}, {8, 8}, {24, 9}, {44, 3600}, {56, 42}, {68, 250}, {40, 0x3FC00000}, {144, 0x40000000}});
    EXPECT_EQ(b[48], 1);
    // 10 is the bound and locked flags joined in one byte.
    EXPECT_EQ(b[52], 10);
    EXPECT_EQ(b[76], 2);
    EXPECT_EQ(b[77], 17);
    // Two Chinese characters take six bytes in UTF-8. The name field runs from 148 to 179, and the
    // key follows at 180.
    EXPECT_EQ(0, std::memcmp(&b[148], "铁匠", 6));
    EXPECT_EQ(0, std::memcmp(&b[180], item.guid.data(), 36));
    EXPECT_EQ(b[216], 0); // terminator of the 37-byte key

    const ItemInstanceRecord back = ItemInstanceRecord::FromBytes(b.data(), b.size());
    // Writing the rebuilt record again must give the same bytes, which covers stored fields that
    // are not checked one by one.
    EXPECT_EQ(back.ToBytes(), b);
    EXPECT_TRUE(back.IsBound());
    EXPECT_TRUE(back.IsLocked());
    EXPECT_TRUE(back.IsTimeLimited());
}

// The last byte of each text field is kept for the terminator, so 60 characters become 36 in the
// 37-byte key and 40 become 31 in the 32-byte name.
TEST(FixedLayout, OverlongTextsAreCutInsideTheirFieldAndShortInputReadsZero) {
    ItemInstanceRecord item;
    item.guid = std::string(60, 'g');
    item.forgerName = std::string(40, 'f');
    const auto b = item.ToBytes();
    EXPECT_EQ(b[216], 0);
    EXPECT_EQ(b[179], 0);
    const ItemInstanceRecord back = ItemInstanceRecord::FromBytes(b.data(), b.size());
    EXPECT_EQ(back.guid, std::string(36, 'g'));
    EXPECT_EQ(back.forgerName, std::string(31, 'f'));

    // 0x21, 0x4E is 0x4E21, or 20001. The second field has only two of its four bytes, and the
    // absent ones count as zero, giving 5.
    const std::uint8_t shortInput[6] = {0x21, 0x4E, 0, 0, 5, 0};
    const ItemInstanceRecord partial = ItemInstanceRecord::FromBytes(shortInput, sizeof shortInput);
    EXPECT_EQ(partial.templateId, 20001);
    EXPECT_EQ(partial.bonusId, 5);
    EXPECT_EQ(partial.count, 0);
    EXPECT_TRUE(partial.guid.empty());
}

TEST(FixedLayout, TrumpRecordIsPackedInto129Bytes) {
    TrumpRecord t;
    t.templateId = 31;
    t.level = 5;
    t.experience = 1000;
    t.aptitudes[4] = 77;
    t.spells[2] = 1002;
    t.composeCount = 2;
    t.itemKey = "KEY-1";
    t.lookId = 0x11223344;
    const auto b = t.ToBytes();
    static_assert(sizeof(b) == 129);
    ExpectWords(b, {{4, 31}, {8, 5}, {12, 1000}, {64, 77}, {76, 1002}, {80, 2}});
    // Six bytes take in the terminator after the five characters.
    EXPECT_EQ(0, std::memcmp(&b[88], "KEY-1", 6));
    // The 37-byte key at 88 ends at 125, and the look id follows without padding: 125 + 4 = 129,
    // the size of the block.
    EXPECT_EQ(b[125], 0x44); // unaligned look id, little-endian
    EXPECT_EQ(b[128], 0x11);
    const TrumpRecord back = TrumpRecord::FromBytes(b.data(), b.size());
    EXPECT_EQ(back.ToBytes(), b);
    EXPECT_TRUE(back.IsMutated());
}

TEST(FixedLayout, PartnerRecordNameFillsTheRestOf152Bytes) {
    PartnerRecord p;
    p.ownerId = 9;
    p.templateId = 47001;
    p.experience = 0x0000000500000001LL;
    p.level = 30;
    p.equipment[3] = 123;
    p.starValue = 200;
    p.talentSlots[2] = 4;
    p.furnaceSlots = 6;
    p.name = std::string(100, 'n');
    const auto b = p.ToBytes();
    static_assert(sizeof(b) == 152);
    // The 64-bit experience spans two words, low half first: 1 at offset 8 and 5 at offset 12.
    ExpectWords(b, {{0, 9}, {4, 47001}, {8, 1}, {12, 5}, {24, 30}, {52, 123}, {56, 200}, {68, 4}, {72, 6}});
    EXPECT_EQ(b[151], 0);
    const PartnerRecord back = PartnerRecord::FromBytes(b.data(), b.size());
    // The name starts at 76, behind the word at 72. That leaves 152 - 76 = 76 bytes, or 75
    // characters and the terminator.
    EXPECT_EQ(back.name, std::string(75, 'n'));
    EXPECT_EQ(back.Stars(), 5);
    EXPECT_EQ(back.experience, p.experience);
}

TEST(FixedLayout, MissionImageKeepsTemplateAndTrackedFlag) {
    PlayerMissionRecord m;
    m.missionId = 7001;
    m.startTime = 1700000000u;
    m.state = PlayerMissionRecord::kComplete;
    m.circleIndex = 3;
    m.kindId = 12;
    m.conditions[5].firstValue = 9;
    m.conditions[5].count = 4;
    m.conditions[5].state = -1;
    const auto b = m.ToImage();
    static_assert(sizeof(b) == 128);
    // The state -1 is stored as 0xFFFFFFFF, its two's complement form.
    ExpectWords(b, {{4, 7001}, {8, 1700000000u}, {12, 1}, {20, 3}, {24, 12}, {108, 9}, {116, 4}, {120, 0xFFFFFFFFu}});

    PlayerMissionRecord target;
    // Set before the image is applied: the image replaces the mission's values, but the target's
    // own tracked flag must outlast it.
    target.SetTracked(true);
    target.ApplyImage(b.data(), b.size());
    EXPECT_EQ(target.ToImage(), b);
    EXPECT_TRUE(target.IsTracked());
}

} // namespace
