// The gang's building list (593) and technology list (566) in the data layer: list order, the optional
// tails (construction degree and durability; states and tier points), another gang's list, cut lists.
#include <gtest/gtest.h>

#include <vector>

#include "DataLayerFixture.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"

namespace {

namespace msg = datalayer::msg;

// Starts each test with the fixture data loaded and membership of gang 5 already announced,
// because building lists are taken only for the player's own gang.
class GangBuildingIntakeTest : public dltest::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        LoadFixture();
        Apply(msg::kGangDataNotify, [](engine::MessageWriter& w) {
            // Messages carry no field names, so the order and bit widths written here must be
            // those the intake reads. The 5 is the gang id that the building lists must repeat.
            w.PutBits(1, 8), w.PutBits(5, 32), w.PutText("g");
            for (std::uint32_t v : {2u, 100u, 50u}) w.PutBits(v, 32);
        });
    }
};

TEST_F(GangBuildingIntakeTest, BuildingsKeepListOrderWithTheirDegreeAndDurability) {
    // Null means that no list is held for that gang.
    EXPECT_EQ(g_pGangSpec->GetGangBuildingState(5), nullptr); // none came yet
    Apply(msg::kGuildBuildingDataNotify, [](engine::MessageWriter& w) {
        // The gang id comes first, then a 16-bit count. Each building follows as id, level and
        // state. The tail comes after the whole list, with one degree and durability pair per
        // building in the same order: 1200 and 7000 belong to building 12, 0 and 900 to building
        // 3.
        w.PutBits(5, 32), w.PutBits(2, 16);
        w.PutBits(12, 32), w.PutBits(5, 32), w.PutBits(4, 32);
        w.PutBits(3, 32), w.PutBits(1, 32), w.PutBits(3, 32);
        w.PutBits(1200, 32), w.PutBits(7000, 32), w.PutBits(0, 32), w.PutBits(900, 32);
    });
    const std::vector<GangBuildingEntry>* list = g_pGangSpec->GetGangBuildingState(5);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].buildingId, 12);
    EXPECT_EQ((*list)[0].state, 4);
    EXPECT_EQ((*list)[0].degree, 1200);
    EXPECT_EQ((*list)[0].durability, 7000);
    EXPECT_EQ((*list)[1].buildingId, 3);
    EXPECT_EQ((*list)[1].durability, 900);
    EXPECT_EQ(g_pGangSpec->GetGangBuildingState(6), nullptr);
    EXPECT_EQ(g_pGangSpec->GetGangBuilding(5, 12)->level, 5);

    // Without the tail the figures are 0; another gang's list and a cut list change nothing.
    Apply(msg::kGuildBuildingDataNotify, [](engine::MessageWriter& w) {
        w.PutBits(5, 32), w.PutBits(1, 16), w.PutBits(12, 32), w.PutBits(6, 32), w.PutBits(3, 32);
    });
    // A new list replaces the old one: building 3 is gone, and building 12 does not keep its
    // earlier degree of 1200.
    ASSERT_EQ(g_pGangSpec->GetGangBuildingState(5)->size(), 1u);
    EXPECT_EQ(g_pGangSpec->GetGangBuildingState(5)->front().degree, 0);
    Apply(msg::kGuildBuildingDataNotify, [](engine::MessageWriter& w) {
        w.PutBits(6, 32), w.PutBits(1, 16), w.PutBits(13, 32), w.PutBits(1, 32), w.PutBits(3, 32);
    });
    Apply(msg::kGuildBuildingDataNotify, [](engine::MessageWriter& w) {
        // Announces three buildings but ends after the first id.
        w.PutBits(5, 32), w.PutBits(3, 16), w.PutBits(13, 32);
    });
    ASSERT_EQ(g_pGangSpec->GetGangBuildingState(5)->size(), 1u);
    // Level 6 comes from the last complete list for gang 5, so neither of the two messages after
    // it left a trace.
    EXPECT_EQ(g_pGangSpec->GetGangBuildingState(5)->front().level, 6);
    // Leaving the gang forgets them.
    Apply(msg::kGangLeave, [](engine::MessageWriter&) {});
    EXPECT_EQ(g_pGangSpec->GetGangBuildingState(5), nullptr);
}

TEST_F(GangBuildingIntakeTest, TechnologyStatesAndTierPoints) {
    // Reads the current states on each call and returns them as pairs, so one comparison checks
    // both their values and their order.
    const auto states = [] {
        std::vector<std::pair<int, int>> out;
        for (const GangTechnologyState& s : g_pGangSpec->GetGangTechnologyStates()) out.push_back({s.technologyId, s.state});
        return out;
    };
    // Without the tails every listed technology is mastered and no tier has points.
    Apply(msg::kGangTechnologyUpdate, [](engine::MessageWriter& w) {
        // 40 is the points total and 2 the count; two pairs follow. The 1 in each pair is not the
        // state, which comes out as 2 when the tail is absent.
        w.PutBits(40, 32), w.PutBits(2, 16), w.PutBits(602, 32), w.PutBits(1, 32), w.PutBits(601, 32), w.PutBits(1, 32);
    });
    EXPECT_EQ(states(), (std::vector<std::pair<int, int>>{{602, 2}, {601, 2}}));
    EXPECT_EQ(g_pGangSpec->GetGangTechnologyTierPoints(1), 0);
    Apply(msg::kGangTechnologyUpdate, [](engine::MessageWriter& w) {
        w.PutBits(40, 32), w.PutBits(2, 16), w.PutBits(602, 32), w.PutBits(1, 32), w.PutBits(601, 32), w.PutBits(1, 32);
        // The first number of the tail is the money spent, checked below as 10.
        w.PutBits(10, 32), w.PutBits(3, 32);
        // One state per technology in list order: 1 for 602 and 2 for 601.
        w.PutBits(1, 32), w.PutBits(2, 32);
        // The tier list has its own 16-bit count, then pairs of tier and points: tier 1 has 7 and
        // tier 3 has 4.
        w.PutBits(2, 16), w.PutBits(1, 32), w.PutBits(7, 32), w.PutBits(3, 32), w.PutBits(4, 32);
    });
    EXPECT_EQ(states(), (std::vector<std::pair<int, int>>{{602, 1}, {601, 2}}));
    EXPECT_EQ(g_pGangSpec->GetGangTechnologyTierPoints(1), 7);
    EXPECT_EQ(g_pGangSpec->GetGangTechnologyTierPoints(3), 4);
    EXPECT_EQ(g_pGangSpec->GetGangMoneyExpend(), 10);
    // A cut tier list refuses the whole message.
    Apply(msg::kGangTechnologyUpdate, [](engine::MessageWriter& w) {
        // Promises five tiers but ends after the first tier number. The part before it is complete
        // and would set 50 points and an empty technology list.
        w.PutBits(50, 32), w.PutBits(0, 16), w.PutBits(10, 32), w.PutBits(3, 32), w.PutBits(5, 16), w.PutBits(1, 32);
    });
    // Still 40 points and two technologies from the message before, so nothing of a refused
    // message is kept, not even the fields that were read in full.
    EXPECT_EQ(g_pGangSpec->GetGangTechnologyPoints(), 40);
    EXPECT_EQ(states().size(), 2u);
    // The refusal leaves a log line that names the message id.
    EXPECT_TRUE(Logged("message 566"));
}

} // namespace
