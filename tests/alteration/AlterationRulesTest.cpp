// The alteration pages' and the split's rules that need no window: which socket shows how, the
// inheritance level window, the bound and lock prediction of gem making, the upgrade states, the fee's
// currency and the split's score.
#include <gtest/gtest.h>

#include "GuiInterfaces/items/DlgItemSplit.h"
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneMake.h"
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"
#include "GuiInterfaces/items/PnlStarLevelInherit.h"
#include "datalayer/SplitRecord.h"

namespace {

// A socket's index is compared with the opened count and the limit: below the opened count it
// shows its gem or stands open, equal to it it is the next to drill, past it but under the limit
// it is closed, and from the limit on it is hidden. With limit 4, two opened and a gem in socket
// 0, the row reads gem, open, next, closed.
TEST(AlterationRules, SocketsShowByGemOpenedAndLimit) {
    using S = PanelItemAlterationDrill::Socket;
    struct Case {
        int limit, opened;
        // Rows written with {} zero-fill the array, and a zero id means the socket holds no gem.
        std::int32_t gems[4];
        S expected[4];
    };
    const Case cases[] = {
        {2, 0, {}, {S::kNext, S::kClosed, S::kHidden, S::kHidden}},
        {2, 1, {}, {S::kOpen, S::kNext, S::kHidden, S::kHidden}},
        {4, 2, {41012, 0, 0, 0}, {S::kGem, S::kOpen, S::kNext, S::kClosed}},
        {4, 4, {0, 41011, 0, 0}, {S::kOpen, S::kGem, S::kOpen, S::kOpen}},
        {0, 0, {}, {S::kHidden, S::kHidden, S::kHidden, S::kHidden}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PanelItemAlterationDrill::SocketState(i, c.gems[i], c.opened, c.limit), c.expected[i])
                << "limit " << c.limit << ", opened " << c.opened << ", socket " << i;
}

TEST(AlterationRules, InheritanceLevelWindowUsesWholeTensAndFloor41) {
    struct Case {
        int main, lowest, highest;
    };
    // The highest level is the main item's level rounded up to a ten, the lowest is 19 below that
    // but not under 41. So 65 gives 51 to 70, while 45 would give 31 and is raised to 41. The pair
    // 70 and 71 holds the edge where the window moves on.
    for (const Case& c : {Case{45, 41, 50}, Case{55, 41, 60}, Case{65, 51, 70}, Case{70, 51, 70}, Case{71, 61, 80},
                          Case{41, 41, 50}}) {
        const PnlStarLevelInherit::Window w = PnlStarLevelInherit::LevelWindow(c.main);
        EXPECT_EQ(w.lowest, c.lowest) << c.main;
        EXPECT_EQ(w.highest, c.highest) << c.main;
    }
}

TEST(AlterationRules, GemMakingPredictsBoundAndLockedProducts) {
    struct Case {
        const char* name;
        bool material;
        std::uint32_t needed;
        // The first count leaves out items carrying the flag and the second includes them, so 3
        // and 7 mean four flagged items that can fill a gap.
        int without, all;
        bool charm, expected;
    };
    const Case cases[] = {
        {"3 unbound of 7, 5 needed: bound ones are used", false, 5, 3, 7, false, true},
        {"5 unbound of 9, 5 needed", false, 5, 5, 9, false, false},
        {"all 3 unbound, 5 needed: none with the flag", false, 5, 3, 3, false, false},
        {"the material itself", true, 5, 9, 9, false, true},
        {"the charm", false, 5, 9, 9, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelItemAlterationStoneMake::PredictFlag(c.material, c.needed, c.without, c.all, c.charm),
                  c.expected)
            << c.name;
    // The sum 80 + 30 = 110 is capped at 100 in the total alone; base and bonus keep their
    // uncapped values.
    const auto full = PanelItemAlterationStoneMake::MakeRate(80, 30);
    EXPECT_EQ(full.total, 100u);
    EXPECT_EQ(full.base, 80u);
    EXPECT_EQ(full.bonus, 30u);
    EXPECT_EQ(PanelItemAlterationStoneMake::MakeRate(50, 20).total, 70u);
    EXPECT_EQ(PanelItemAlterationStoneMake::MakeRate(70, 30).total, 100u);
}

TEST(AlterationRules, UpgradeStatesSetTheControls) {
    using U = PanelItemAlterationUpgrade;
    struct Case {
        int state;
        // The two ready rows differ in this input alone, and the target control follows it.
        bool automatic;
        bool consume, modes, button, target;
        const char* caption;
    };
    const Case cases[] = {
        {U::kIdle, true, true, false, false, false, "IDS_DLG_ITEMALTERATION_UP"},
        {U::kReady, false, true, true, true, false, nullptr},
        {U::kReady, true, true, true, true, true, nullptr},
        {U::kRequested, true, false, false, false, false, nullptr},
        {U::kChanting, true, false, false, true, false, "IDS_DLG_ITEMALTERATION_UP_CANCEL"},
        {U::kCancelling, true, true, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        const U::StateRow row = U::Row(c.state, c.automatic);
        EXPECT_EQ(row.consume, c.consume) << c.state;
        EXPECT_EQ(row.modes, c.modes) << c.state;
        EXPECT_EQ(row.button, c.button) << c.state;
        EXPECT_EQ(row.target, c.target) << c.state;
        // A null caption is turned into an empty string on both sides, because EXPECT_STREQ treats
        // null and "" as different.
        EXPECT_STREQ(row.caption ? row.caption : "", c.caption ? c.caption : "") << c.state;
    }
    // The pair 6 and 7 marks the edge: at 6 the first argument comes back, while at 7 and at 12
    // the result is 3, whether that argument is 4 or 1.
    EXPECT_EQ(U::FeeCurrency(4, 6), 4);
    EXPECT_EQ(U::FeeCurrency(4, 7), 3);
    EXPECT_EQ(U::FeeCurrency(1, 12), 3);
}

TEST(AlterationRules, SplitScoreWeighsGainsAgainstMaxima) {
    SplitRecord materials;
    materials.maxCounts = {4, 2, 0};
    materials.weights = {1, 3, 0};
    SplitRecord stars;
    stars.maxCounts = {3, 1, 2};
    stars.weights = {2, 5, 1};
    SplitRecord nothing;
    const SplitRecord* onlyMaterials[3] = {&materials, nullptr, nullptr};
    const SplitRecord* two[3] = {&materials, &stars, nullptr};
    const SplitRecord* empty[3] = {&nothing, nullptr, nullptr};
    // Each record owns three consecutive gains, so entries 0 to 2 belong to the materials and 3 to
    // 5 to the stars.
    const std::int32_t gains[9] = {2, 0, 0, 3, 1, 2, 0, 0, 0};
    // The weighted gain 2*1 = 2 is set against the weighted maximum 4*1 + 2*3 = 10, which makes 20
    // percent.
    EXPECT_EQ(DlgItemSplit::Score(onlyMaterials, gains), 20);
    EXPECT_EQ(DlgItemSplit::Score(two, gains), 65); // 15 of 23
    // With no weighted maximum there is nothing to divide by, and -1 keeps this case apart from a
    // true score of 0.
    EXPECT_EQ(DlgItemSplit::Score(empty, gains), -1);
    const std::int32_t none[9] = {};
    EXPECT_EQ(DlgItemSplit::Score(two, none), 0);
    EXPECT_EQ(DlgItemSplit::NeededFreeSlots(onlyMaterials), 3);
    const SplitRecord* all[3] = {&materials, &stars, &nothing};
    // Three slots are counted per record given, even for the one without any counts.
    EXPECT_EQ(DlgItemSplit::NeededFreeSlots(all), 9);
}

} // namespace
