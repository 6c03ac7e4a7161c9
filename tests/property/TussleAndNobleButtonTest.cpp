// The tussle page's level, experience and record, and the noble mini button's tip and confirmation.
#include <gtest/gtest.h>

#include "GuiInterfaces/character/DlgVip_MiniBtn.h"
#include "GuiInterfaces/character/PnlPropTussle.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "property/PropertyFixture.h"

namespace {

class TussleAndNobleButtonTest : public proptest::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        tussle = g_pDlgProperty->GetTusslePage();
        ASSERT_NE(tussle, nullptr);
        ASSERT_NE(g_pDlgVip_MiniBtn, nullptr);
    }
    PnlPropTussle* tussle = nullptr;
};

TEST_F(TussleAndNobleButtonTest, TussleRecordAndExperience) {
    struct Case {
        std::int32_t wins, total;
        const wchar_t *w, *l, *a, *rate;
    };
    const Case cases[] = {
        {7, 10, L"7场", L"3场", L"10场", L"70%"},
        {0, 0, L"0场", L"0场", L"0场", L"0%"},
        {2, 3, L"2场", L"1场", L"3场", L"66%"},
    };
    for (const Case& c : cases) {
        local.attr[93] = c.wins;
        local.attr[92] = c.total;
        Login();
        Deliver(868);
        EXPECT_EQ(tussle->GetWinsLabel()->GetCaption(), c.w);
        EXPECT_EQ(tussle->GetLossesLabel()->GetCaption(), c.l);
        EXPECT_EQ(tussle->GetTotalLabel()->GetCaption(), c.a);
        EXPECT_EQ(tussle->GetWinRateLabel()->GetCaption(), c.rate) << c.wins << " of " << c.total;
    }

    SetAttr(90, 2); // level 2 takes 300
    SetAttr(91, 150);
    Deliver(866);
    EXPECT_EQ(tussle->GetLevelLabel()->GetCaption(), L"竞技等级：2");
    EXPECT_EQ(tussle->GetExpLabel()->GetCaption(), L"竞技经验：150/300");
    EXPECT_EQ(TipOf(tussle->GetExpBar()), L"竞技经验150/300（50.0%）");
    EXPECT_EQ(tussle->GetExpBar()->GetProgress(), 150);

    // Logout: level 0 (without a template the experience keeps its text) and an empty record.
    Deliver(4);
    EXPECT_EQ(tussle->GetLevelLabel()->GetCaption(), L"竞技等级：0");
    EXPECT_EQ(tussle->GetExpLabel()->GetCaption(), L"竞技经验：150/300");
    EXPECT_EQ(tussle->GetWinRateLabel()->GetCaption(), L"0%");
}

TEST_F(TussleAndNobleButtonTest, NobleButtonGivesTheLastTipAndOpensTheNoblePage) {
    DlgVip_MiniBtn& button = *g_pDlgVip_MiniBtn;
    EXPECT_FALSE(button.IsVisible());

    // A click with no tip leaves the button shown and opens nothing.
    button.ShowButton(1);
    Click(button.GetButton());
    EXPECT_TRUE(button.IsVisible());

    // Logout hides the button but keeps its tip.
    button.SetTip(DlgVip_MiniBtn::kTipLevelDown);
    Deliver(4);
    EXPECT_FALSE(button.IsVisible());
    EXPECT_EQ(button.GetTip(), DlgVip_MiniBtn::kTipLevelDown);

    // A level-down then a level-up before the click: the level-up tip; OK opens the noble page.
    button.SetTip(DlgVip_MiniBtn::kTipLevelUp);
    button.ShowButton(1);
    Click(button.GetButton());
    TZorMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel()->GetCaption(), L"恭喜！您的贵族等级提升了，是否查看贵族特权？");
    EXPECT_FALSE(button.IsVisible());
    EXPECT_EQ(button.GetTip(), DlgVip_MiniBtn::kTipNone);
    EXPECT_FALSE(g_pDlgProperty->IsVisible()) << "only OK opens the window";
    PressBox(box, kMessageBoxOk);
    EXPECT_TRUE(g_pDlgProperty->IsVisible());
    EXPECT_TRUE(g_pDlgProperty->IsPageVisible(DlgProperty::kPageNoble));
}

} // namespace
