// The appraisal dialog's show hook and help button: rule 1004 and usable buttons on every show of a
// completely loaded dialog, nothing more for one whose loader missed a control, and the help page.
#include <algorithm>

#include "DialogFixture.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "hudlib/HUDButton.h"
#include "scene/ActionRules.h"

namespace shelltest {
namespace {

class JudgeTest : public DialogFixture {
protected:
    static long RuleCount() {
        const auto& rules = GetActiveRules();
        return std::count(rules.begin(), rules.end(), DlgJudge::kRule);
    }
};

TEST_F(JudgeTest, ShowEntersTheRuleAndMakesTheButtonsUsable) {
    StartInWorld();
    ASSERT_NE(g_pDlgJudge, nullptr);
    DlgJudge* dialog = g_pDlgJudge;
    ASSERT_TRUE(dialog->IsLoadedCompletely());
    dialog->Show(1);
    EXPECT_EQ(RuleCount(), 1);
    const std::size_t mark = SentSize();
    dialog->GetRetryButton()->Click();
    EXPECT_FALSE(dialog->GetTakeButton()->IsEnable());
    EXPECT_FALSE(dialog->GetRetryButton()->IsEnable());
    dialog->Show(0);
    dialog->Show(1);
    EXPECT_EQ(RuleCount(), 1) << "listed once";
    EXPECT_TRUE(dialog->GetTakeButton()->IsEnable());
    dialog->GetTakeButton()->Click();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(RuleCount(), 0) << "the hide hook leaves the rule";
    // Retry; the hide during the roll sends the take request and takes the running roll (a second one);
    // Take sends it, and its hide once more.
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgJudge::kMsgRejudge, DlgJudge::kMsgTakeItem,
                                                         DlgJudge::kMsgTakeItem, DlgJudge::kMsgTakeItem,
                                                         DlgJudge::kMsgTakeItem}));

    ASSERT_NE(g_pDlgGuideSystem, nullptr);
    dialog->OnHelp(nullptr);
    EXPECT_EQ(g_pDlgGuideSystem->GetHelpId(), 16) << "the layout's HelpID";
}

TEST_F(JudgeTest, IncompleteDialogRunsOnlyTheBaseShow) {
    StartInWorld();
    DlgJudge* loaded = g_pDlgJudge;
    {
        DlgJudge bare;
        EXPECT_FALSE(bare.IsLoadedCompletely());
        bare.Show(1);
        EXPECT_EQ(RuleCount(), 0);
        ASSERT_NE(g_pDlgGuideSystem, nullptr);
        const std::int32_t before = g_pDlgGuideSystem->GetHelpId();
        bare.OnHelp(nullptr);
        EXPECT_EQ(g_pDlgGuideSystem->GetHelpId(), before) << "no HelpID, no page";
    }
    EXPECT_EQ(g_pDlgJudge, nullptr);
    g_pDlgJudge = loaded;
}

} // namespace
} // namespace shelltest
