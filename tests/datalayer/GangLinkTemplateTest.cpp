// The gang technology, gang building, guild battle and linked-equipment kinds of the fixture data folder.
#include "DataLayerFixture.h"
#include "datalayer/CDataTemplate.h"

namespace dltest {
namespace {

TEST_F(DataLayerTest, GangTechnologiesBuildingsAndLinkBonuses) {
    LoadFixture();
    const CDataTemplate& dt = *g_pDataTemplate;
    // Data order.
    ASSERT_EQ(dt.GetGangTechnologyList().size(), 2u);
    EXPECT_EQ(dt.GetGangTechnologyList()[1].id, 602);
    EXPECT_EQ(dt.GetGangTechnologyName(601)->name, "冶炼");
    EXPECT_EQ(dt.GetGangTechnologyName(601)->studyCost, 20000);
    const GangTechnologyRecord* forging = dt.GetGangTechnologyName(602);
    EXPECT_EQ(forging->requiredTechnology, 601);
    EXPECT_EQ(forging->requiredBuilding, 12);
    EXPECT_EQ(forging->buildingLevel, 2);
    EXPECT_EQ(forging->requiredFunds, 500000);
    EXPECT_EQ(dt.GetGangTechnologyName(603), nullptr);
    EXPECT_EQ(dt.GetGangTechnologyTemplate(12), dt.GetGangBuildingTemplate(12));
    EXPECT_EQ(dt.GetGangBuildingTemplate(12)->name, "铁匠铺");
    EXPECT_EQ(dt.GetGangBuildingTemplate(13), nullptr);
    ASSERT_EQ(dt.GetLinkEquipList().size(), 2u);
    EXPECT_EQ(dt.GetLinkEquipList()[1].highStar, 6);
    EXPECT_FLOAT_EQ(dt.GetLinkEquipList()[1].factor, 1.5f);
    // Battle modes: the refusal pairs by tier; entries a row leaves out read as 0.
    const GuildBattleTemplate* holdings = dt.GetGuildBattleTemplate(1);
    ASSERT_NE(holdings, nullptr);
    EXPECT_EQ(holdings->name, "据点战");
    EXPECT_EQ(holdings->RefuseFee(2), 50000);
    EXPECT_EQ(holdings->RefuseValue(1), 20);
    EXPECT_EQ(dt.GetGuildBattleTemplate(2)->RefuseValue(0), 5);
    EXPECT_EQ(dt.GetGuildBattleTemplate(2)->RefuseFee(1), 0);
    EXPECT_EQ(dt.GetGuildBattleTemplate(2)->RefuseFee(-1), 0);
    EXPECT_EQ(dt.GetGuildBattleTemplate(3), nullptr);
    EXPECT_TRUE(log.empty()) << log.front();
}

} // namespace
} // namespace dltest
