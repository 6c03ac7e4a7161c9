// Gang challenge progress from message 681 (replaced whole, a cut list changes nothing, logout forgets
// it) and the gang's achievement count and points at the end of message 552.
#include <gtest/gtest.h>

#include "DataLayerFixture.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGuildChallengeSpec.h"
#include "datalayer/GameMessageIds.h"

namespace {

namespace msg = datalayer::msg;
using dltest::DataLayerTest;
using engine::MessageWriter;

// Writes one challenge record of 30 bytes: id, time, kind and state, then four check points of an
// 8-bit state and a 32-bit progress. Only the first check point gets values; the other three stay
// zero, so a reader that slips by one position is noticed.
void PutChallenge(MessageWriter& w, std::int32_t id, std::uint32_t time, std::uint8_t kind, std::uint8_t state,
                  std::int32_t firstProgress) {
    w.PutBits(static_cast<std::uint32_t>(id), 32);
    w.PutBits(time, 32);
    w.PutBits(kind, 8);
    w.PutBits(state, 8);
    for (int k = 0; k < 4; ++k) {
        w.PutBits(k == 0 ? 1 : 0, 8);
        w.PutBits(static_cast<std::uint32_t>(k == 0 ? firstProgress : 0), 32);
    }
}

TEST_F(DataLayerTest, ChallengeProgressFollowsItsMessage) {
    LoadFixture();
    Apply(msg::kGuildChallengeInfo, [](MessageWriter& w) {
        w.PutBits(2, 16);
        // These values sit at the edges of their types: the time has its top bit set and must stay
        // unsigned, and the progress of -5 must keep its sign.
        PutChallenge(w, 201, 0xFFFFFF00u, 1, 1, -5);
        PutChallenge(w, 301, 0, 5, 2, 70);
    });
    // The reference is read again after the refused messages, to show that they left the list
    // alone. After logout the list is fetched anew.
    const std::vector<GuildChallengeProgress>& list = g_pGuildChallengeSpec->GetChallengeList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].challengeId, 201);
    EXPECT_EQ(list[0].completionTime, 0xFFFFFF00u);
    EXPECT_EQ(list[0].kind, 1);
    EXPECT_EQ(list[0].state, 1);
    EXPECT_EQ(list[0].checkPoints[0].state, 1);
    EXPECT_EQ(list[0].checkPoints[0].progress, -5);
    EXPECT_EQ(list[1].kind, 5);
    EXPECT_EQ(list[1].checkPoints[0].progress, 70);
    EXPECT_EQ(list[1].checkPoints[3].state, 0);

    // Cut in the second record, or counting more than it holds: refused whole.
    Apply(msg::kGuildChallengeInfo, [](MessageWriter& w) {
        w.PutBits(2, 16);
        PutChallenge(w, 401, 0, 1, 1, 0);
        w.PutBits(402, 32);
    });
    Apply(msg::kGuildChallengeInfo, [](MessageWriter& w) { w.PutBits(0xFFFF, 16); });
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(Logged("message 681"));

    Apply(msg::kPlayerLogout);
    EXPECT_TRUE(g_pGuildChallengeSpec->GetChallengeList().empty());
}

// The achievement count and points are an optional tail. The second message leaves them out and
// the count returns to 0 instead of keeping 7, so a notify replaces the values rather than merging
// them. clanCount stays 3 because both messages carry it.
TEST_F(DataLayerTest, TheGangRecordTakesItsAchievementsWhenTheMessageHasThem) {
    LoadFixture();
    auto gang = [](MessageWriter& w, bool achievements) {
        w.PutBits(1, 8);
        w.PutBits(5, 32);
        w.PutText("天下会");
        for (std::uint32_t v : {4u, 1000u, 60u, 12u}) w.PutBits(v, 32);
        w.PutText("");
        w.PutBits(3, 32);
        if (achievements) w.PutBits(7, 32), w.PutBits(1260, 32);
    };
    Apply(msg::kGangDataNotify, [&](MessageWriter& w) { gang(w, true); });
    ASSERT_NE(g_pGangSpec->GetMyGang(), nullptr);
    EXPECT_EQ(g_pGangSpec->GetMyGang()->achievementCount, 7);
    EXPECT_EQ(g_pGangSpec->GetMyGang()->achievementPoints, 1260);
    EXPECT_EQ(g_pGangSpec->GetMyGang()->clanCount, 3);
    Apply(msg::kGangDataNotify, [&](MessageWriter& w) { gang(w, false); });
    EXPECT_EQ(g_pGangSpec->GetMyGang()->achievementCount, 0);
    EXPECT_EQ(g_pGangSpec->GetMyGang()->clanCount, 3);
}

} // namespace
