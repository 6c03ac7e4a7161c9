// Teleport records, guild battles and gang rights from their messages: whole lists replace, cut ones
// change nothing, one battle is replaced in place, logout forgets them; the bag's item of a kind.
#include <gtest/gtest.h>

#include <cstring>

#include "DataLayerFixture.h"
#include "datalayer/CDAOBee.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"

namespace {

namespace msg = datalayer::msg;
using dltest::DataLayerTest;
using engine::MessageWriter;

void PutBattle(MessageWriter& w, std::uint32_t challenger, std::uint32_t battleTime, std::int32_t state) {
    for (std::uint32_t v : {challenger, 20u, 1000u, battleTime, 1u, 20u, static_cast<std::uint32_t>(state), 0u})
        w.PutBits(v, 32);
    w.PutText("白虎堂");
}

TEST_F(DataLayerTest, TeleportRecordsBattlesAndRightsFollowTheirMessages) {
    LoadFixture();
    Apply(msg::kBeeRecordListNotify, [](MessageWriter& w) {
        w.PutBits(2, 16);
        w.PutBits(0, 32), w.PutBits(101, 32), dltest::PutFloat(w, 1024.5f), dltest::PutFloat(w, -3), w.PutText("老家");
        w.PutBits(7, 32), w.PutBits(102, 32), dltest::PutFloat(w, 1), dltest::PutFloat(w, 2), w.PutText("");
    });
    ASSERT_NE(g_pDaoBee->GetTeleportRecord(0), nullptr);
    EXPECT_EQ(g_pDaoBee->GetTeleportRecord(0)->name, "老家");
    EXPECT_FLOAT_EQ(g_pDaoBee->GetTeleportRecord(0)->x, 1024.5f);
    EXPECT_EQ(g_pDaoBee->GetTeleportRecord(7)->mapId, 102);
    EXPECT_EQ(g_pDaoBee->GetTeleportRecord(1), nullptr);
    // A list cut short keeps the records.
    Apply(msg::kBeeRecordListNotify, [](MessageWriter& w) { w.PutBits(3, 16), w.PutBits(1, 32); });
    EXPECT_NE(g_pDaoBee->GetTeleportRecord(7), nullptr);
    EXPECT_EQ(g_pDaoBee->GetTeleportRecord(1), nullptr);

    Apply(msg::kGuildBattleList, [](MessageWriter& w) {
        w.PutBits(static_cast<std::uint32_t>(-1), 32);
        w.PutBits(0x41, 8); // Sunday and Saturday booked
        w.PutBits(2, 16);
        PutBattle(w, 10, 5000, 0);
        PutBattle(w, 30, 6000, 6);
    });
    const CGuildBattleSpec& battles = *g_pGuildBattleSpec;
    ASSERT_EQ(battles.GetBattleList().size(), 2u);
    EXPECT_EQ(battles.GetBattleSide(), -1);
    EXPECT_EQ(battles.HasBattleRight(0), 1);
    EXPECT_EQ(battles.HasBattleRight(6), 1);
    EXPECT_EQ(battles.HasBattleRight(3), 0);
    EXPECT_EQ(battles.HasBattleRight(9), 0);
    EXPECT_EQ(battles.GetBattleList()[1].gangName, "白虎堂");
    // One battle: the same gangs at the same time are replaced, another is added.
    Apply(msg::kGuildBattleUpdate, [](MessageWriter& w) { PutBattle(w, 10, 5000, 8); });
    Apply(msg::kGuildBattleUpdate, [](MessageWriter& w) { PutBattle(w, 10, 7000, 0); });
    ASSERT_EQ(battles.GetBattleList().size(), 3u);
    EXPECT_EQ(battles.GetBattleList()[0].state, 8);
    Apply(msg::kGuildBattleUpdate, [](MessageWriter& w) { w.PutBits(10, 32); });
    EXPECT_EQ(battles.GetBattleList().size(), 3u);

    Apply(msg::kGangRightsNotify, [](MessageWriter& w) { w.PutBits(1u << 2, 32); });
    EXPECT_EQ(g_pGangSpec->HasGangRight(2), 1);
    EXPECT_EQ(g_pGangSpec->HasGangRight(1), 0);

    Apply(msg::kPlayerLogout);
    EXPECT_EQ(g_pDaoBee->GetTeleportRecord(0), nullptr);
    EXPECT_TRUE(battles.GetBattleList().empty());
    EXPECT_EQ(g_pGangSpec->HasGangRight(2), 0);
}

} // namespace
