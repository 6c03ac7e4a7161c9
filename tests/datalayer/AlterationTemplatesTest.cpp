// The item alteration kinds of the fixture data folder (gem making, alteration costs, splits) and the bag
// counts the alteration pages read.
#include "DataLayerFixture.h"
#include "datalayer/CDataTemplate.h"

namespace dltest {
namespace {

TEST_F(DataLayerTest, AlterationCostsGemMakingAndSplits) {
    LoadFixture();
    const CDataTemplate& dt = *g_pDataTemplate;
    const StoneMakeRecord* make = dt.GetStoneMakeTemplate(30001);
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->neededCount, 5u);
    EXPECT_EQ(make->baseRate, 80);
    EXPECT_EQ(make->productTemplateId, 30002);
    EXPECT_EQ(dt.GetStoneMakeTemplate(30002), nullptr);
    // The first cost row in data order whose main-level range holds the level.
    struct Case {
        std::int32_t kind, level, star, id;
    };
    for (const Case& c : {Case{4, 45, 706, 1}, Case{4, 60, 706, 1}, Case{4, 61, 706, 2}, Case{4, 81, 706, 0},
                          Case{4, 40, 706, 0}, Case{4, 45, 707, 0}, Case{5, 45, 707, 3}}) {
        const AlterationCost* cost = dt.GetItemAlterationCost(c.kind, c.level, c.star);
        EXPECT_EQ(cost ? cost->id : 0, c.id) << c.kind << " " << c.level << " " << c.star;
    }
    EXPECT_EQ(dt.GetItemAlterationCost(4, 45, 706)->materialCount, 2);
    EXPECT_EQ(dt.GetStarInheritRequirement(4, 50), 2);
    EXPECT_EQ(dt.GetStarInheritRequirement(4, 70), 1);
    EXPECT_EQ(dt.GetStarInheritRequirement(4, 40), 0);
    const SplitRecord* split = dt.GetItemSplitTemplate(8501);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->ItemId(1), 20002);
    EXPECT_EQ(split->ItemId(2), 0) << "an output the row leaves out";
    EXPECT_EQ(split->Weight(1), 3);
    EXPECT_EQ(dt.GetItemSplitTemplate(1), nullptr);
    EXPECT_TRUE(log.empty()) << log.front();
}

} // namespace
} // namespace dltest
