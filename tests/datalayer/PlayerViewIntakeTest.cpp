// The observe answer (608) in the data layer: the viewed player and its five lists, a cut answer or a list
// longer than the answer's rest refused whole, logout forgetting the player.
#include <gtest/gtest.h>

#include <cstring>

#include "DataLayerFixture.h"
#include "datalayer/CPlayerViewSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"

namespace {

namespace msg = datalayer::msg;
using datalayer::PayloadCodec;
using dltest::DataLayerTest;
using engine::MessageWriter;

// The answer for player 77 with `equipment` items (template 10001 in slots 0, 1, ...), one trump record
// with its item, and the list counts as given (a count may claim more than follows).
void PutAnswer(MessageWriter& w, unsigned equipment, unsigned claimedEquipment) {
    w.PutBits64(77);
    w.PutText("viewed");
    for (std::uint32_t v : {2u, 45u, 303u, 0u}) w.PutBits(v, 32);
    w.PutText("gang");
    w.PutText("");
    w.PutBits(2, 32);
    w.PutBits(8650, 32);
    dltest::PutFloat(w, 1.25f);
    for (int i = 0; i < 8; ++i) w.PutBits(100 + i, 32);
    for (int i = 0; i < 6; ++i) {
        dltest::PutFloat(w, 0.05f * i);
        w.PutBits(10 * i, 32);
    }
    w.PutBits(claimedEquipment, 16);
    for (unsigned i = 0; i < equipment; ++i) {
        ItemInstanceRecord item;
        item.templateId = 10001;
        item.slot = static_cast<std::uint8_t>(i);
        PayloadCodec::WriteItem(w, item);
    }
    w.PutBits(1, 16);
    TrumpRecord trump;
    trump.templateId = 95101;
    const TrumpRecord::Bytes bytes = trump.ToBytes();
    w.PutData(bytes.data(), bytes.size() * 8);
    w.PutBits(1, 16);
    ItemInstanceRecord trumpItem;
    trumpItem.templateId = 95101;
    trumpItem.slot = 11;
    PayloadCodec::WriteItem(w, trumpItem);
    w.PutBits(0, 16);
    w.PutBits(0, 16);
}

class PlayerViewIntakeTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        LoadFixture();
    }
};

TEST_F(PlayerViewIntakeTest, AnswerFillsTheViewedPlayerAndBadAnswersChangeNothing) {
    Apply(msg::kObserverResponse, [](MessageWriter& w) { PutAnswer(w, 3, 3); });
    const ViewedPlayer& p = g_pPlayerViewSpec->GetViewedPlayer();
    EXPECT_EQ(p.id, 77u);
    EXPECT_EQ(p.name, "viewed");
    EXPECT_EQ(p.gameVipTitle, 303);
    EXPECT_EQ(p.openedTrumps, 2);
    EXPECT_FLOAT_EQ(p.attackSpeed, 1.25f);
    EXPECT_EQ(p.magicToughLevel, 107);
    EXPECT_FLOAT_EQ(p.rates[ViewedPlayer::kMagicDodge].base, 0.25f);
    EXPECT_EQ(p.rates[ViewedPlayer::kMagicDodge].points, 50);
    ASSERT_EQ(g_pPlayerViewSpec->GetViewedAttributes().size(), 3u);
    EXPECT_EQ(g_pPlayerViewSpec->GetViewedAttributes()[2].slot, 2);
    ASSERT_EQ(g_pPlayerViewSpec->GetViewedEquipment().size(), 1u);
    EXPECT_EQ(g_pPlayerViewSpec->GetViewedEquipment()[0].templateId, 95101);
    ASSERT_EQ(g_pPlayerViewSpec->GetViewedTrumps().size(), 1u);
    EXPECT_EQ(g_pPlayerViewSpec->GetViewedTrumps()[0].slot, 11);
    EXPECT_NE(g_pPlayerViewSpec->GetViewedItem(10001), nullptr);

    // A list that claims more items than the answer holds, and an answer cut inside the record: refused.
    Apply(msg::kObserverResponse, [](MessageWriter& w) { PutAnswer(w, 1, 5000); });
    Apply(msg::kObserverResponse, [](MessageWriter& w) {
        w.PutBits64(78);
        w.PutText("cut");
    });
    EXPECT_EQ(g_pPlayerViewSpec->GetViewedPlayer().name, "viewed");
    EXPECT_EQ(g_pPlayerViewSpec->GetViewedAttributes().size(), 3u);
    EXPECT_TRUE(Logged("608"));

    Apply(msg::kPlayerLogout);
    EXPECT_EQ(g_pPlayerViewSpec->GetViewedPlayer().id, 0u);
    EXPECT_TRUE(g_pPlayerViewSpec->GetViewedAttributes().empty());
}

} // namespace
