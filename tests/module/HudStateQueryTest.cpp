// The module's answers to the host's questions about the HUD: widgets named by dialog and id or name path,
// their visibility on the active screen, texts, check marks, selected rows and the topmost dialog at a point.
#include <gtest/gtest.h>

#include <string>

#include "common/HudFixture.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "shelltop/HudStateQuery.h"

namespace {

class HudStateQueryTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        world = AddScreen(2, "ScreenWorld");
        login = AddScreen(1, "ScreenLogin");
        CHUDInput_Instance().SetActiveScreen(2);

        target = new CHUDDialog(nullptr, 33, HUD_RECT(100, 100, 200, 100));
        target->SetWindowName("DlgTarget");
        world->AddDialog(target);
        auto* panel = new CHUDDialog(target, 11, HUD_RECT(0, 0, 200, 60));
        panel->SetWindowName("DlgTarget_Level");
        name = new CHUDLabel(panel, 2, HUD_RECT(5, 5, 100, 20));
        name->SetWindowName("DlgTarget_Lable_Name");
        name->SetCaption(L"铁甲虫");
        sound = new CHUDCheckBox(target, 5, HUD_RECT(5, 70, 20, 20));
        sound->SetWindowName("DlgTarget_Chk");
        list = new CHUDList(target, 6, HUD_RECT(100, 60, 90, 30));
        list->SetWindowName("DlgTarget_List");
        for (const wchar_t* row : {L"青云", L"落霞", L"流云"}) list->InsertItem(row, 0);

        // A second dialog over the first one's right half.
        over = new CHUDDialog(nullptr, 34, HUD_RECT(200, 100, 200, 100));
        over->SetWindowName("DlgOver");
        world->AddDialog(over);

        auto* other = new CHUDDialog(nullptr, 40, HUD_RECT(0, 0, 50, 50));
        other->SetWindowName("DlgLoginOnly");
        login->AddDialog(other);
    }

    std::string Ask(const std::string& question, bool answered = true) {
        std::string answer;
        EXPECT_EQ(HudStateQuery::Answer(question, answer), answered) << question << " -> " << answer;
        return answer;
    }

    CHUDDesktop* world = nullptr;
    CHUDDesktop* login = nullptr;
    CHUDDialog* target = nullptr;
    CHUDDialog* over = nullptr;
    CHUDLabel* name = nullptr;
    CHUDCheckBox* sound = nullptr;
    CHUDList* list = nullptr;
};

TEST_F(HudStateQueryTest, PathsTakeIdsAndNamesAtAnyDepthUnderTheStepBefore) {
    EXPECT_EQ(Ask("text DlgTarget.2"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Lable_Name"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgTarget.11.2"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgTarget.DlgTarget_Level.DlgTarget_Lable_Name"), "铁甲虫");
    EXPECT_EQ(Ask("text DlgNone.2", false), "no dialog DlgNone");
    EXPECT_EQ(Ask("text DlgTarget.9", false), "no widget 9 in DlgTarget");
    EXPECT_EQ(Ask("text DlgTarget.11.7", false), "no widget 7 in DlgTarget.11");
    EXPECT_NE(Ask("text DlgTarget.6", false).find("has no text"), std::string::npos);
    EXPECT_NE(Ask("glow DlgTarget", false).find("unknown question"), std::string::npos);
}

TEST_F(HudStateQueryTest, ShownNeedsTheWholeChainVisibleOnTheActiveScreen) {
    EXPECT_EQ(Ask("shown DlgTarget.2"), "1");
    EXPECT_EQ(Ask("shown DlgLoginOnly"), "0"); // its screen is not the active one
    name->GetParent()->Show(0);
    EXPECT_EQ(Ask("shown DlgTarget.2"), "0");
    EXPECT_EQ(Ask("shown DlgTarget"), "1");
    target->Show(0);
    EXPECT_EQ(Ask("shown DlgTarget"), "0");
}

TEST_F(HudStateQueryTest, AllTextGathersTheVisibleTextsBelow) {
    EXPECT_NE(Ask("alltext DlgTarget").find("铁甲虫"), std::string::npos);
    EXPECT_NE(Ask("alltext DlgTarget").find("落霞"), std::string::npos); // a list's rows
    name->Show(0);
    EXPECT_EQ(Ask("alltext DlgTarget").find("铁甲虫"), std::string::npos);
}

TEST_F(HudStateQueryTest, CheckedEnabledAndSelectedRows) {
    EXPECT_EQ(Ask("checked DlgTarget.5"), "0");
    sound->SetCheck(1);
    EXPECT_EQ(Ask("checked DlgTarget.5"), "1");
    EXPECT_NE(Ask("checked DlgTarget.2", false).find("cannot be checked"), std::string::npos);
    EXPECT_EQ(Ask("enabled DlgTarget.5"), "1");
    target->Enable(0);
    EXPECT_EQ(Ask("enabled DlgTarget.5"), "0");
    EXPECT_EQ(Ask("selected DlgTarget.6"), "-1");
    list->SelectItemAt(2);
    EXPECT_EQ(Ask("selected DlgTarget.6"), "2");
    EXPECT_NE(Ask("selected DlgTarget.2", false).find("has no rows"), std::string::npos);
}

TEST_F(HudStateQueryTest, TopNamesTheDialogThatTakesTheMouseThere) {
    EXPECT_EQ(Ask("top 150 150"), "DlgTarget");
    EXPECT_EQ(Ask("top 250 150"), "DlgOver");
    EXPECT_EQ(Ask("top 900 700"), "");
    over->Show(0);
    EXPECT_EQ(Ask("top 250 150"), "DlgTarget");
    EXPECT_EQ(Ask("top 1 x", false), "top needs X Y");
}

} // namespace
