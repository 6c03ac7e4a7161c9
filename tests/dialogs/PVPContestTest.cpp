// The PvP contest page of the sociality window and the big map's score box: areas, points and scores
// from messages 273, 376 and 276, the first showing, the reset at logout and the score box's key.
#include <filesystem>
#include <string>
#include <vector>

#include "common/PictureReferences.h"
#include "DialogFixture.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/pvp/PanelPVPContestInfo.h"
#include "GuiInterfaces/maps/PnlMiniMapPVPScore.h"
#include "datalayer/PlayerRecord.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "hudlib/HUDWidgetFactory.h"

namespace shelltest {
namespace {

// Sent as the server time in message 344. End times are given relative to it, so the remaining
// minutes don't depend on the real clock.
constexpr std::uint32_t kContestNow = 1700000000;

class PVPContestTest : public DialogFixture {
protected:
    // The page pointer is read only after StartInWorld. A failed ASSERT here keeps the test body
    // from running with a null page.
    void SetUp() override {
        DialogFixture::SetUp();
        StartInWorld();
        page = g_pPanelPVPContestInfo;
        ASSERT_NE(page, nullptr);
        Game(3);
        Game(344, {"u32:0", "u32:" + std::to_string(kContestNow)});
        Frames(1);
    }
    // Fills two areas: 7 in state 1 with points and scores, and 9 in state 0 with neither. The
    // tests rely on this difference when they switch from one to the other.
    void Areas() {
        Game(273, {"u16:2", "u32:7", "u32:1", "u32:0", "u32:2", "str:天音阵营", "str:落日原", //
                   "u32:9", "u32:0", "u32:0", "u32:0", "str:", "str:断魂崖"});
        // The three points cover kind 1 in state 3 with an end time, kind 2 in state 3 also with
        // one, and kind 1 in state 5 without. Only the first may count down.
        Game(376,
             {"u32:7", "u16:3", "str:烽火台", "u32:1", "u32:3", "str:青云阵营", "u32:" + std::to_string(kContestNow + 300),
              "str:粮仓", "u32:2", "u32:3", "str:天音阵营", "u32:" + std::to_string(kContestNow + 300), //
              "str:古井", "u32:1", "u32:5", "str:", "u32:0"});
        std::vector<std::string> scores = {"u32:7", "u16:6"};
        // Camp i gets 1000 - 100 * i points, so camp 2 has 800. All figures differ, and a score
        // shown in the wrong row is noticed.
        for (int i = 0; i < 6; ++i) {
            scores.push_back("u32:" + std::to_string(1000 - 100 * i));
            scores.push_back("str:阵营" + std::to_string(i));
        }
        Game(276, scores);
        Frames(1);
    }
    // The radio button is checked before SwitchTab, and the window is shown last. The frame at the
    // end lets the page take in the new state before a test reads it.
    void ShowPage() {
        g_pDlgSociality->GetPVPContestRadio()->SetCheck(1);
        g_pDlgSociality->SwitchTab();
        g_pDlgSociality->Show(1);
        Frames(1);
    }
    // A cell whose control is no label gives "?", so the comparison fails with a readable text
    // instead of using a null pointer.
    CHUDString Cell(int row, int column) const {
        auto* label = dynamic_cast<CHUDLabel*>(page->GetPointList()->GetCell(row, column)->GetControl());
        return label ? label->GetCaption() : L"?";
    }

    PanelPVPContestInfo* page = nullptr;
};

TEST_F(PVPContestTest, FirstShowingSelectsTheFirstAreaWithItsPointsAndFourCamps) {
    Areas();
    // The messages alone select nothing; 0 stands for no area until the page is first shown.
    EXPECT_EQ(page->GetSelectedArea(), 0);
    ShowPage();
    ASSERT_EQ(page->GetAreaTree()->GetItemCount(), 2);
    EXPECT_EQ(page->GetSelectedArea(), 7);
    EXPECT_EQ(page->GetAreaNameLabel()->GetCaption(), L"落日原");
    EXPECT_EQ(page->GetStateLabel()->GetCaption(), GetHUDString("IDS_PNL_PVP_CONTEST_AREASTATE_GOING"));
    EXPECT_EQ(page->GetStartTimeLabel()->GetCaption(), GetHUDString("IDS_NONE"));
    EXPECT_EQ(page->GetCampLabel()->GetCaption(), L"天音阵营");

    ASSERT_EQ(page->GetPointList()->GetRowCount(), 3);
    EXPECT_EQ(Cell(0, 1), GetHUDString("IDS_PNL_PVP_CONTEST_POINTSTATE_CONTESTING"));
    EXPECT_EQ(Cell(2, 1), L"") << "state 5 has no text";
    // Only a timed point (kind 1) that is being contested counts down, from its end time.
    auto timer = [&](int row) {
        return dynamic_cast<CHUDTimerLabel*>(page->GetPointList()->GetCell(row, 3)->GetControl());
    };
    ASSERT_NE(timer(0), nullptr);
    ASSERT_NE(timer(1), nullptr);
    // The end time is kContestNow + 300 and the server time kContestNow, which leaves 300 s, or 5
    // minutes.
    EXPECT_EQ(timer(0)->GetCaption(), L"5分") << "five minutes left on the contested point";
    EXPECT_EQ(timer(1)->GetCaption(), GetHUDString("IDS_NONE")) << "a point that is not contested has no time";
    EXPECT_EQ(timer(0)->GetFinalCaption(), GetHUDString("IDS_NONE"));

    const ContestScoreRows& rows = page->GetScoreRows();
    // Message 276 carried six camps; the loop checks as many as the page has rows, in the order
    // they were sent.
    for (int k = 0; k < ContestScoreRows::kRows; ++k) {
        EXPECT_TRUE(rows.point[k]->IsVisible()) << k;
        EXPECT_EQ(dynamic_cast<CHUDLabel*>(rows.goal[k])->GetCaption(), std::to_wstring(1000 - 100 * k));
    }
    EXPECT_EQ(dynamic_cast<CHUDLabel*>(rows.point[1])->GetCaption(), L"阵营1积分");

    const std::string shots = std::string(ZOR_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(shots);
    // One more frame is drawn before the framebuffer is saved, so the picture shows the state
    // checked above.
    Frames(1);
    EXPECT_TRUE(engine_->Framebuffer().SavePng(shots + "/pvp-contest.png"));
    ExpectPicturesMatchReferences("dialogs/pvp-contest", shots, {"pvp-contest.png"});
}

TEST_F(PVPContestTest, AreaOfAnUnknownStateKeepsThePreviousTextsAndLogoutResets) {
    Areas();
    ShowPage();
    ASSERT_EQ(page->GetPointList()->GetRowCount(), 3);
    // Area 9 was sent with state 0, so its closed text and unknown start time replace those of
    // area 7.
    page->SelectArea(9);
    EXPECT_EQ(page->GetPointList()->GetRowCount(), 0) << "area 9 has no point record: the list is emptied";
    EXPECT_EQ(page->GetStateLabel()->GetCaption(), GetHUDString("IDS_PNL_PVP_CONTEST_AREASTATE_CLOSED"));
    EXPECT_EQ(page->GetStartTimeLabel()->GetCaption(), GetHUDString("IDS_PNL_PVP_START_TIME_UNKNOWN"));
    EXPECT_EQ(page->GetCampLabel()->GetCaption(), GetHUDString("IDS_PNL_PVP_CONTEST_AREA_NEUTRALITY"));
    // The only scores sent belong to area 7, so the rows must be hidden and not go on showing
    // them.
    for (int k = 0; k < ContestScoreRows::kRows; ++k) EXPECT_FALSE(page->GetScoreRows().point[k]->IsVisible());

    Game(273, {"u16:1", "u32:9", "u32:2", "u32:0", "u32:0", "str:", "str:断魂崖"});
    Frames(1);
    // The new 273 puts area 9 in state 2, for which the page has no texts, so the labels keep
    // those of state 0.
    EXPECT_EQ(page->GetStateLabel()->GetCaption(), GetHUDString("IDS_PNL_PVP_CONTEST_AREASTATE_CLOSED"));
    EXPECT_EQ(page->GetStartTimeLabel()->GetCaption(), GetHUDString("IDS_PNL_PVP_START_TIME_UNKNOWN"));
    // Area 9 was the second item and is now the only one. The selection therefore has to follow
    // the area's id and not its old position in the tree.
    EXPECT_EQ(page->GetAreaTree()->GetSelectedItem(), page->GetAreaTree()->GetItem(0)) << "selected again";

    // Message 4 is the logout: selection, tree and point list all go back to empty.
    Game(4);
    Frames(1);
    EXPECT_EQ(page->GetSelectedArea(), 0);
    EXPECT_EQ(page->GetAreaTree()->GetItemCount(), 0);
    EXPECT_EQ(page->GetPointList()->GetRowCount(), 0);
}

TEST_F(PVPContestTest, NegativeScoresShowNoFigureAndLongCampNamesEndOnAWholeCharacter) {
    Areas();
    ShowPage();
    std::string twelve;
    // Each of these characters takes three bytes in UTF-8, so the name is one byte longer than the
    // 35 that fit.
    for (int i = 0; i < 6; ++i) twelve += "阵营"; // twelve characters, 36 bytes
    Game(276, {"u32:7", "u16:3", "i32:-2147483648", "str:" + twelve, "i32:-1", "str:乙", "u32:0", "str:丙"});
    Frames(1);
    const ContestScoreRows& rows = page->GetScoreRows();
    auto caption = [](CHUDWindow* w) { return dynamic_cast<CHUDLabel*>(w)->GetCaption(); };
    EXPECT_EQ(caption(rows.goal[0]), L"");
    EXPECT_EQ(caption(rows.goal[1]), L"");
    // Zero is a valid score and is shown; only figures below it are left blank.
    EXPECT_EQ(caption(rows.goal[2]), L"0");
    // 35 bytes of the field end inside the twelfth character: eleven whole ones are shown.
    EXPECT_EQ(caption(rows.point[0]), L"阵营阵营阵营阵营阵营阵积分");
    EXPECT_TRUE(Logged("ContestScores: a camp score of -2147483648 was not shown"));
}

TEST_F(PVPContestTest, ScoreBoxKeyAndVisibility) {
    struct Case {
        std::int32_t map, line, key;
    };
    for (const Case c : {Case{5, 3, 3000005}, Case{2001000, 4, 4001000}, Case{1234567, 4, 1234567}}) {
        PlayerRecord player;
        player.SetAttr(43, c.map);
        player.SetAttr(42, c.line);
        EXPECT_EQ(PnlMiniMapPVPScore::ScoreKey(&player), c.key) << c.map;
    }
    // Without a player the key is 0.
    EXPECT_EQ(PnlMiniMapPVPScore::ScoreKey(nullptr), 0);

    // The box on a dialog of its own, as the big map holds it, with the system menu put away.
    if (g_pDlgSystem) g_pDlgSystem->Show(0);
    // The holder draws nothing of its own: the box's frame is the only one, as on the big map.
    auto* holder = new CHUDDialog(nullptr, 9100, HUD_RECT(400, 300, 214, 124));
    ASSERT_EQ(Active()->AddDialog(holder), 1);
    holder->SetSplitStyle(nullptr);
    auto* box = new PnlMiniMapPVPScore(holder);
    ASSERT_TRUE(CHUDWidgetFactory_Instance().LoadPanelUi(box, "DlgBigMap_PVPInfo.xml"));
    holder->Show(1);
    // Message 776 carries a count and then pairs of attribute and value. Attribute 42, the line,
    // becomes 2 and attribute 43, the map, becomes 5, so the box looks for scores under 2 *
    // 1000000 + 5 = 2000005.
    Game(776, {"u16:2", "u16:42", "u32:2", "u16:43", "u32:5"});
    Frames(1);
    // Update decides whether the box is visible, so the test calls it by hand before and after the
    // scores arrive.
    box->Update();
    EXPECT_FALSE(box->IsVisible()) << "no scores under 2000005 yet";
    Game(276, {"u32:2000005", "u16:2", "u32:640", "str:青云阵营", "u32:320", "str:天音阵营"});
    Frames(1);
    EXPECT_FALSE(box->IsVisible()) << "276 refreshes the labels only";
    box->Update();
    EXPECT_TRUE(box->IsVisible());
    EXPECT_TRUE(box->GetScoreRows().point[1]->IsVisible());
    // Two camps were sent, so the third row stays hidden.
    EXPECT_FALSE(box->GetScoreRows().point[2]->IsVisible());

    const std::string shots = std::string(ZOR_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(shots);
    // The box became visible only through the last Update, so a frame has to draw it before the
    // picture is saved.
    Frames(1);
    EXPECT_TRUE(engine_->Framebuffer().SavePng(shots + "/pvp-score-box.png"));
    ExpectPicturesMatchReferences("dialogs/pvp-score-box", shots, {"pvp-score-box.png"});
}

} // namespace
} // namespace shelltest
