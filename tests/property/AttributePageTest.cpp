// The attribute page: its value helpers, the rates and their tooltips, the experience still needed, the
// total fight hint's bounds and the sin line.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiInterfaces/character/PanelProperty.h"
#include "game/common/PropertyValues.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "property/PropertyFixture.h"

namespace {

// Checks the attribute page from its bare formulas up to the captions and tooltips it shows. The
// first test calls the value helpers directly; the others set player attributes on the fixture,
// deliver a game message where one is needed, and read the labels back. The page has to be open on
// screen for this, as SetUp arranges, because off screen it only turns stale and catches up when
// it is shown again.
TEST(PropertyValuesTest, RatesToughnessDefenceAndFightBonus) {
    // Worked through: (10 x 20 x 0.0001 + 0.05) x 100 = (0.02 + 0.05) x 100 = 7.
    EXPECT_NEAR(static_cast<double>(ComputeRatePercent(0.05f, 10, 0.0001f, 20)), 7.0, 1e-5);
    EXPECT_EQ(ComputeToughnessPercent(0), 0.0L);
    const long double fifty = ComputeToughnessPercent(50);
    EXPECT_LT(fifty, 50.0L) << "0.02 as a 32-bit float lies a hair above 0.02";
    EXPECT_GT(fifty, 49.9999L);
    EXPECT_EQ(PanelProperty::ComputeDefenceReduction(0, 1), 0.0L);
    // The divisor is 100 + 2.2219 + 1, about 103.222, so a defence of 100 takes off about 92.03
    // percent.
    EXPECT_NEAR(static_cast<double>(PanelProperty::ComputeDefenceReduction(100, 1)),
                95.0 * 100 / (100 + 0.0001 * (48.884 + 2475.611 + 19695) + 1), 1e-9);

    struct Case {
        std::int32_t total;
        float bonus;
    };
    // The bonus stops at 1.0 above the base and at -0.8 below it. A lead of 300 already reaches
    // the top and 1000 adds nothing; a lag of 300 already reaches the bottom.
    const Case cases[] = {{1200 + 300, 1.0f}, {1200 + 1000, 1.0f}, {1200 - 300, -0.8f}, {1200 - 5000, -0.8f},
                          {1200, 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(PanelProperty::ComputeFightBonus(c.total, 1200), c.bonus) << c.total;
    // Between the bounds the bonus follows a curve: 50 above the base gives about 0.419.
    EXPECT_NEAR(PanelProperty::ComputeFightBonus(1250, 1200), std::exp(0.35) - 1, 1e-5);
}

class AttributePageTest : public proptest::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        // Fetched again for every test, after the base fixture has set up the window.
        page = g_pDlgProperty->GetAttributePage();
        ASSERT_NE(page, nullptr);
        // Open on this page: the page makes its figures only while it is on screen.
        g_pDlgProperty->ShowPage(DlgProperty::kPageAttributes);
        ASSERT_TRUE(page->IsVisible());
    }
    std::wstring Text(const char* name) { return page->GetLabel(name)->GetCaption(); }
    std::wstring Tip(const char* name) { return TipOf(page->GetLabel(name)); }
    PanelProperty* page = nullptr;
};

TEST_F(AttributePageTest, RatesComeFromTheLevelRowAndShowInLabelsAndTips) {
    // Profession and level together choose the row that supplies the factors, so they are set
    // before the figures that use them.
    SetAttr(PlayerRecord::kProfession, 1);
    SetAttr(PlayerRecord::kLevel, 45); // its row: physical hit 0.0001, strong hit 0.0002, dodge 0.0003
    // Attributes are 32-bit integers, so this float is stored by its bit pattern, not rounded to a
    // whole number.
    SetAttr(291, FloatBits(0.05f));    // physical hit base
    SetAttr(301, 100);                 // physical hit level: (100 x 20 x 0.0001 + 0.05) x 100 = 25
    SetAttr(303, 50);                  // physical dodge level: 50 x 0.0003 x 100 = 1.5
    SetAttr(307, 50);                  // physical toughness level
    EXPECT_EQ(Text("LblPhysicalHitRate"), L"物理命中：25.00%");
    EXPECT_EQ(Tip("LblPhysicalHitRate"), L"物理命中率：25.00%");
    EXPECT_EQ(Tip("LblPhysicalHitLevel"), L"物理命中率：25.00%");
    EXPECT_EQ(Text("LblPhysicalDodgeRate"), L"物理闪避：1.50%");
    EXPECT_EQ(Tip("LbllPhysicalToughness"), L"物理韧性：降低被暴击几率50.00%");
    // Neither magic toughness nor defence is set in this test, so this tip and the next show the
    // zero case.
    EXPECT_EQ(Tip("LblMagicToughness"), L"法术韧性：降低被暴击几率0.00%");
    EXPECT_EQ(Tip("LblPhysicalDef"), L"对45级目标物理伤害减免0.00%");

    // A level without a row keeps the rates as they were.
    SetAttr(PlayerRecord::kLevel, 46);
    // The level label follows the new value 1, while the rate, which needs the row's factor, stays
    // at 25.00%.
    SetAttr(301, 1);
    EXPECT_EQ(Text("LblPhysicalHitRate"), L"物理命中：25.00%");
    EXPECT_EQ(Text("LblPhysicalHitLevel"), L"物理命中等级：1");
}

TEST_F(AttributePageTest, ExperienceStillNeededNeverWraps) {
    SetAttr(PlayerRecord::kProfession, 1);
    SetAttr(PlayerRecord::kLevel, 45); // level 46 needs 900000
    struct Case {
        std::uint64_t experience;
        const wchar_t* shown;
    };
    // The first case leaves 900000 - 899999 = 1. From 900000 on the answer is held at 0, where an
    // unsigned subtraction would wrap to a huge number. The last case has a low half of 0, so
    // reading that half alone would show 900000.
    const Case cases[] = {{899999, L"升级还需：1"},
                          {900000, L"升级还需：0"},
                          {900001, L"升级还需：0"},
                          {0x100000000ull, L"升级还需：0"}};
    for (const Case& c : cases) {
        // Experience is 64 bits wide over two attributes, the low half at kExperience and the high
        // half after it. The label is read once both are written.
        SetAttr(PlayerRecord::kExperience + 1, static_cast<std::int32_t>(c.experience >> 32));
        SetAttr(PlayerRecord::kExperience, static_cast<std::int32_t>(c.experience & 0xFFFFFFFFu));
        EXPECT_EQ(Text("LblExp"), c.shown) << c.experience;
    }
    SetAttr(PlayerRecord::kLevel, 46); // no row for level 46: nothing needed is known
    EXPECT_EQ(Text("LblExp"), L"升级还需：0");
}

TEST_F(AttributePageTest, TotalFightHintNamesTheBoundItReached) {
    SetAttr(PlayerRecord::kLevel, 40); // curve base 1200
    struct Case {
        std::int32_t total;
        const wchar_t* tip;
    };
    // With a base of 1200, 1500 is 300 above and 900 is 300 below, which just reach the two
    // bounds.
    const Case cases[] = {
        {1500, L"40级战斗力加成：100.0%（已达上限）（当前100.0%（已达上限））"},
        {900, L"40级战斗力加成：-80.0%（已达下限）（当前-80.0%（已达下限））"},
        {1200, L"40级战斗力加成：0.0%（当前0.0%）"},
    };
    for (const Case& c : cases) {
        SetAttr(178, c.total);
        EXPECT_EQ(Text("LblTotalFight"), L"战斗力：" + std::to_wstring(c.total));
        EXPECT_EQ(Tip("LblTotalFight"), c.tip) << c.total;
    }
    // The tip left standing is that of the last case run, so the 1200 case has to stay last in the
    // table.
    SetAttr(PlayerRecord::kLevel, 41); // no curve row: the hint stays
    EXPECT_EQ(Tip("LblTotalFight"), cases[2].tip);
}

TEST_F(AttributePageTest, SinFromFiveHundredShowsTheTimeLeftInItsColour) {
    CHUDLabel* sin = page->GetLabel("LblSin");
    // Taken before any sin is set, while the label still has the colour from its layout.
    const CHUDColorStyle* layoutColour = sin->GetColorStyle();
    struct Case {
        std::int32_t sin;
        const wchar_t* tip;
        bool timeColour;
    };
    // 499 stands between two timed cases, so the label must also return to its layout colour, not
    // just leave it. 500 itself already counts as timed.
    const Case cases[] = {
        {530, L"罪恶值清除还需：11分", true},
        {499, L"罪恶值达到500将被通缉", false},
        {500, L"罪恶值清除还需：1分", true},
    };
    for (const Case& c : cases) {
        SetAttr(PlayerRecord::kSin, c.sin);
        Deliver(813);
        EXPECT_EQ(sin->GetCaption(), L"罪恶值：" + std::to_wstring(c.sin));
        EXPECT_EQ(TipOf(sin), c.tip) << c.sin;
        EXPECT_EQ(sin->GetColorStyle(), c.timeColour ? CHUDRes_Instance().GetColorStyle(1214) : layoutColour) << c.sin;
    }
}

TEST_F(AttributePageTest, OffScreenMessagesWaitUntilThePageIsShown) {
    SetAttr(PlayerRecord::kMaxHp, 900);
    SetAttr(PlayerRecord::kHp, 300);
    SetAttr(PlayerRecord::kSin, 10);
    Deliver(813);
    // These are the figures the labels must go on showing while the page is off screen.
    const std::wstring hp = Text("LblHP"), sin = Text("LblSin"), sinTip = Tip("LblSin");
    ASSERT_NE(hp.find(L"300"), std::wstring::npos);
    // Off screen in either way: the window closed, or the window open on another page.
    for (int way = 0; way < proptest::kOffScreenWays; ++way) {
        // Each way starts again from the recorded values, since the round before ended with 471
        // and 530.
        SetAttr(PlayerRecord::kHp, 300);
        SetAttr(PlayerRecord::kSin, 10);
        Deliver(813);
        proptest::TakeOffScreen(way, DlgProperty::kPageAttributes);
        Frames(1);
        SetAttr(PlayerRecord::kHp, 471);
        SetAttr(PlayerRecord::kSin, 530);
        Deliver(813);
        EXPECT_TRUE(page->IsStale()) << way;
        EXPECT_EQ(Text("LblHP"), hp) << way;
        EXPECT_EQ(Text("LblSin"), sin) << way;
        EXPECT_EQ(Tip("LblSin"), sinTip) << way;

        // No message is delivered after this, so the new figures come from showing the page alone.
        proptest::BringOnScreen(way, DlgProperty::kPageAttributes);
        EXPECT_FALSE(page->IsStale()) << way;
        EXPECT_NE(Text("LblHP").find(L"471"), std::wstring::npos) << way;
        EXPECT_EQ(Text("LblSin"), L"罪恶值：530") << way;
        EXPECT_EQ(Tip("LblSin"), L"罪恶值清除还需：11分") << way;
    }
}

TEST_F(AttributePageTest, EmptyClanAndGuildShowNone) {
    // No clan or guild has been set, so both captions fall back to the word for none.
    Deliver(109);
    EXPECT_EQ(Text("LblClanName"), L"家族：无");
    EXPECT_EQ(Text("LblGuildName"), L"帮会：无");
}

} // namespace
