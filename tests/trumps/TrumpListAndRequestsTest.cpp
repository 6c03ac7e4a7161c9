// The synthesis window's trump list from the bag and the equipment, the trump records the data layer takes
// from messages 406, 417 and 420, and what the synthesis sends: the request and the move into the bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TrumpRecord.h"
#include "game/trumps/TrumpSynthesisList.h"
#include "GuiInterfaces/trumps/TrumpSynthesisRequests.h"
#include "invites/InviteFixture.h"

namespace {

using trumpsynth::TrumpListEntry;

// Sets only what these tests compare, plus two syntheses left; the fields not named here keep what
// a new TrumpRecord holds.
TrumpRecord Record(const std::string& key, std::int32_t templateId, std::int32_t level, std::int32_t fight) {
    TrumpRecord t;
    t.templateId = templateId;
    t.level = level;
    t.fightValue = fight;
    t.composeLeft = 2;
    t.itemKey = key;
    return t;
}

// Appends the record's byte image at the writer's current position, so the fields that precede it
// in the message must be written first. PutData counts in bits, hence the size times 8.
void PutRecord(engine::MessageWriter& w, const TrumpRecord& t) {
    const TrumpRecord::Bytes b = t.ToBytes();
    w.PutData(b.data(), b.size() * 8);
}

class TrumpListAndRequestsTest : public invitetest::InviteFixture {
protected:
    // The record store is reached through a global pointer, so it is tested for null, and it is
    // emptied while the base fixture is still up.
    void TearDown() override {
        if (g_pTrumpSpec) g_pTrumpSpec->Clear();
        InviteFixture::TearDown();
    }
    // A trump item with its record, delivered through 258 and 417.
    void Trump(int container, std::uint8_t slot, const std::string& key, std::int32_t itemTemplate,
               std::int32_t level, std::int32_t fight, std::uint8_t flags = 0) {
        // The item's guid and the record's itemKey get the same key: it is the only link between
        // the two, and an item without a matching record does not count as a trump.
        ItemInstanceRecord item;
        item.templateId = itemTemplate;
        item.slot = slot;
        item.flags = flags;
        item.guid = key;
        PutItem(container, item);
        Deliver(417, [&](engine::MessageWriter& w) {
            // Container and slot as 32 bits each, then one bit, then the record.
            w.PutBits(static_cast<std::uint32_t>(container), 32);
            w.PutBits(slot, 32);
            w.PutBits(1, 1);
            PutRecord(w, Record(key, itemTemplate, level, fight));
        });
    }
    // Flattens the entries in list order, so one vector comparison checks both which trumps are
    // listed and how they are sorted.
    static std::vector<std::vector<int>> Entries() {
        std::vector<std::vector<int>> out;
        for (const TrumpListEntry& e : trumpsynth::BuildTrumpList()) out.push_back({e.container, e.slot, e.level});
        return out;
    }
};

TEST_F(TrumpListAndRequestsTest, IntakeStoresRecordsAndRefusesCutOnes) {
    Deliver(406, [](engine::MessageWriter& w) {
        // A 16-bit count, then that many records back to back.
        w.PutBits(2, 16);
        PutRecord(w, Record("key-a", 95601, 39, 100));
        PutRecord(w, Record("key-b", 95602, 50, 200));
    });
    ASSERT_NE(g_pTrumpSpec->GetTrump("key-a"), nullptr);
    EXPECT_EQ(g_pTrumpSpec->GetTrump("key-b")->level, 50);
    Deliver(420, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(1, 1);
        // Same key as the first record of the 406 list, so this one replaces it: level 39 becomes
        // 40.
        PutRecord(w, Record("key-a", 95601, 40, 150));
    });
    EXPECT_EQ(g_pTrumpSpec->GetTrump("key-a")->level, 40) << "the main trump after a synthesis";
    // The shell's part alone stores nothing; a cut list stores none of its records.
    Deliver(420, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(0, 1);
    });
    Deliver(417, [](engine::MessageWriter& w) {
        w.PutBits(2, 32);
        w.PutBits(0, 32);
        w.PutBits(1, 1);
        w.PutBits(7, 32); // a record cut after 4 bytes
    });
    Deliver(406, [](engine::MessageWriter& w) {
        // The count promises two records but one follows. key-c itself is complete and must still
        // not be stored, so the list has to be read to its end before any record is taken.
        w.PutBits(2, 16);
        PutRecord(w, Record("key-c", 95601, 1, 1));
    });
    // A large count with no record behind it must be refused too.
    Deliver(406, [](engine::MessageWriter& w) { w.PutBits(60000, 16); });
    EXPECT_EQ(g_pTrumpSpec->GetTrump("key-c"), nullptr);
    EXPECT_EQ(g_pTrumpSpec->GetTrump("key-a")->level, 40);
}

TEST_F(TrumpListAndRequestsTest, ListSortsBagAndEquipmentAndLeavesOutLockedAndTimed) {
    EXPECT_TRUE(trumpsynth::BuildTrumpList().empty());
    Trump(2, 0, "bag-300", 95601, 45, 300);
    Trump(2, 1, "bag-120", 95602, 45, 120);
    Trump(2, 2, "bag-locked", 95601, 10, 1, ItemInstanceRecord::kFlagLocked);
    Trump(2, 3, "bag-timed", 95606, 10, 1);
    Trump(1, 11, "worn-40", 95601, 40, 900);
    Trump(2, 4, "bag-50", 95603, 50, 10);
    ItemInstanceRecord plain; // an item without a trump record
    plain.templateId = 95601;
    plain.slot = 5;
    plain.guid = "no-record";
    PutItem(2, plain);
    // Level decides first, so the worn trump leads with 40 in spite of its fight value 900. At
    // level 45 the lower fight value goes first, 120 before 300. The locked and timed trumps have
    // level 10 and would head the list if they were let in.
    EXPECT_EQ(Entries(), (std::vector<std::vector<int>>{{1, 11, 40}, {2, 1, 45}, {2, 0, 45}, {2, 4, 50}}));
}

TEST_F(TrumpListAndRequestsTest, PagesOfFourNeverReadPastTheEnd) {
    std::vector<TrumpListEntry> six(6);
    // Pages and rows count from 0: page 1, row 1 is index 1 * 4 + 1 = 5, the last of six, and row
    // 2 would be index 6.
    EXPECT_NE(trumpsynth::EntryOnPage(six, 1, 1), nullptr);
    EXPECT_EQ(trumpsynth::EntryOnPage(six, 1, 2), nullptr);
    EXPECT_EQ(trumpsynth::EntryOnPage(six, 5, 0), nullptr) << "a page left over from a longer list";
    // Index 4 exists among the six, but a page has rows 0 to 3 only, so the row is checked as well
    // as the index.
    EXPECT_EQ(trumpsynth::EntryOnPage(six, 0, 4), nullptr);
    EXPECT_FALSE(trumpsynth::CanPageUp(0));
    EXPECT_TRUE(trumpsynth::CanPageUp(1));
    EXPECT_TRUE(trumpsynth::CanPageDown(0, 6));
    EXPECT_FALSE(trumpsynth::CanPageDown(1, 6));
    // Exactly four entries fill page 0 and leave nothing for a second page.
    EXPECT_FALSE(trumpsynth::CanPageDown(0, 4));
    EXPECT_FALSE(trumpsynth::CanPageDown(0, 0));
    EXPECT_EQ(trumpsynth::PanelsWithKind(0, 6), 4);
    // Six entries less the four on page 0 leave 2; with eight, page 1 is full again.
    EXPECT_EQ(trumpsynth::PanelsWithKind(1, 6), 2);
    EXPECT_EQ(trumpsynth::PanelsWithKind(1, 8), 4);
    EXPECT_EQ(trumpsynth::PanelsWithKind(0, 0), 0);
}

TEST_F(TrumpListAndRequestsTest, RequestBytesAndUnequipIntoAFullBag) {
    std::size_t before = engine_->Sent().size();
    trumpsynth::SendTrumpSynthesisRequest(2, 5, 7);
    Frames(1);
    auto sent = SentFrom(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, invitetest::Bytes([](engine::MessageWriter& w) {
                  // The call takes kind, main slot, material slot, but the kind goes last on the
                  // wire: (2, 5, 7) is sent as 5, 7, 2 after the two leading values.
                  for (std::uint32_t v : {6u, 416u, 5u, 7u, 2u}) w.PutBits(v, 32);
              }));
    // No free bag slot: error 99 and nothing moves.
    Trump(1, 11, "worn", 95601, 40, 1);
    // Counted again, since the request above is already among the sent messages.
    before = engine_->Sent().size();
    EXPECT_FALSE(trumpsynth::UnequipTrumpToBag(g_pItemDAO->GetItem(1, 11)));
    const auto shown = PromptsAfter();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("背包已满"), std::string::npos) << shown[0];
    EXPECT_TRUE(SentFrom(before).empty());
    // A null item, as a lookup of an empty slot may give, is refused as well.
    EXPECT_FALSE(trumpsynth::UnequipTrumpToBag(nullptr));
}

} // namespace
