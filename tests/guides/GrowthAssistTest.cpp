// The growth assistant over the sample client's entries: the filters (race, level ranges, neighbouring
// themes, brackets without an upper bound), the notice on a level-up while closed, the theme rows with
// their markers, the bracket buttons by level or name, the salary dialog's entry and the logout reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/guides/DlgGrowAssist.h"
#include "GuiInterfaces/guides/PnlGrowAssistTab.h"
#include "datalayer/GrowAssistEntry.h"
#include "datalayer/PlayerRecord.h"
#include "dialogs/DialogFixture.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"

namespace shelltest {
namespace {

std::vector<std::int32_t> Ids(const DlgGrowAssist::EntryList& entries) {
    std::vector<std::int32_t> ids;
    for (const GrowAssistEntry* e : entries) ids.push_back(e->id);
    return ids;
}

class GrowthAssistTest : public DialogFixture {
protected:
    void Start(int race = 1, int level = 25) {
        StartInWorld();
        ASSERT_NE(g_pDlgGrowAssist, nullptr);
        ASSERT_TRUE(g_pDlgGrowAssist->IsLoaded());
        Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
        Attr(PlayerRecord::kProfession, race);
        Attr(PlayerRecord::kLevel, level);
    }
    void Attr(int attr, int value) {
        Game(776, {"u16:1", "u16:" + std::to_string(attr), "u32:" + std::to_string(value)});
        Frames(1);
    }
    void LevelCheck(int level) {
        Attr(PlayerRecord::kLevel, level);
        Game(DlgGrowAssist::kMsgLevelCheck);
        Frames(1);
    }
    static DlgGrowAssist& Dlg() { return *g_pDlgGrowAssist; }
    static bool NoticeShown() {
        CHUDWindow* notice = FindWorldScreenDialog("DlgGrowAssist_MiniBtn");
        return notice && notice->IsVisible();
    }
    static std::vector<std::int32_t> Rows() {
        std::vector<std::int32_t> themes;
        for (int row = 0; row < Dlg().GetList()->GetRowCount(); ++row)
            themes.push_back(Dlg().GetRow(row)->GetOpenButton()->GetWindowData());
        return themes;
    }
    // The themes whose rows show the "new" marker.
    static std::vector<std::int32_t> Flagged() {
        std::vector<std::int32_t> themes;
        for (int row = 0; row < Dlg().GetList()->GetRowCount(); ++row)
            if (Dlg().GetRow(row)->GetNewPicture()->IsVisible())
                themes.push_back(Dlg().GetRow(row)->GetOpenButton()->GetWindowData());
        return themes;
    }
    // The shown bracket buttons' captions, with a * on the checked one.
    static std::vector<std::string> Brackets() {
        std::vector<std::string> out;
        for (CHUDRadioButton* b : Dlg().GetBracketButtons())
            if (b->IsVisible()) out.push_back(hints::Utf8(b->GetCaption()) + (b->GetCheck() ? "*" : ""));
        return out;
    }
    static void Press(CHUDWindow* window, int event) {
        CHUDEventArgs args(window, window->GetID(), event);
        window->FireEvent(event, args);
    }
};

TEST_F(GrowthAssistTest, FiltersFollowRaceLevelAndListOrder) {
    Start();
    struct Case {
        int race, level;
        std::vector<std::int32_t> themes;
    };
    const Case cases[] = {
        {1, 25, {1, 2, 3, 5}}, // race 1 sees the weapon and armour entries of theme 3
        {3, 25, {1, 2, 5}},    // theme 3 holds nothing for race 3
        {1, 15, {1, 3, 5}},    // theme 2 opens at 20
        {1, 30, {1, 2, 3, 4, 5}},
        {1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DlgGrowAssist::AvailableThemes(c.race, c.level), c.themes) << c.race << " " << c.level;
    EXPECT_EQ(Ids(DlgGrowAssist::ThemeEntries(3, 1, 25)), (std::vector<std::int32_t>{301, 302}));
    EXPECT_EQ(Ids(DlgGrowAssist::ThemeEntries(3, 2, 25)), (std::vector<std::int32_t>{303}));
    // Brackets have no upper bound; open entries keep bracketed entries past their range, not plain ones.
    EXPECT_EQ(Ids(DlgGrowAssist::ThemeBrackets(1, 1, 45)), (std::vector<std::int32_t>{101, 102, 103}));
    EXPECT_EQ(Ids(DlgGrowAssist::OpenEntries(1, 25)), (std::vector<std::int32_t>{101, 102, 201, 301, 302, 501}));

    // One document per entry; all but the first open with the separator picture.
    const std::vector<std::string> two = DlgGrowAssist::MakeEntriesMarkup(DlgGrowAssist::ThemeEntries(3, 1, 25));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].find("<Image"), std::string::npos);
    EXPECT_NE(two[1].find("<Paragraph><Image id=\"1000425\" width=\"-1\" height=\"-1\">"), std::string::npos);
    EXPECT_LT(two[1].find("<Image"), two[1].find("防具"));
}

TEST_F(GrowthAssistTest, FirstLevelCheckWhileClosedShowsTheNoticeAndLaterOnesOnlyForNewEntries) {
    Start();
    EXPECT_FALSE(NoticeShown());
    LevelCheck(25);
    ASSERT_TRUE(NoticeShown());
    EXPECT_FALSE(Dlg().IsVisible());
    EXPECT_EQ(Dlg().GetCurrentTheme(), 1);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(Flagged(), (std::vector<std::int32_t>{2, 3, 5}));
    EXPECT_EQ(Ids(Dlg().GetShownEntries()), (std::vector<std::int32_t>{102}));

    // The notice's button opens the assistant as it was left and hides itself.
    CHUDWindow* notice = FindWorldScreenDialog("DlgGrowAssist_MiniBtn");
    Press(notice->FindWindowByName("DlgGrowAssist_MiniBtn_Btn"), HUDEvent::Click);
    Frames(1);
    EXPECT_TRUE(Dlg().IsVisible());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Dlg().GetCurrentTheme(), 1);
    EXPECT_EQ(Brackets(), (std::vector<std::string>{"1级", "20级*"}));
    EXPECT_TRUE(Dlg().GetRow(0)->GetSelectPicture()->IsVisible());
    EXPECT_EQ(Dlg().GetRow(0)->GetOpenButton()->GetSplitStyle(),
              CHUDRes_Instance().GetSplitStyle(DlgGrowAssist::kSelectedSplit));

    // Closed again, a level that opens nothing new shows no notice and keeps the theme and its text.
    Dlg().Show(0);
    LevelCheck(26);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Dlg().GetCurrentTheme(), 1);
    EXPECT_EQ(Ids(Dlg().GetShownEntries()), (std::vector<std::int32_t>{102}));
    // Level 30 opens the gang theme: the notice, the first added entry's theme selected.
    LevelCheck(30);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Dlg().GetCurrentTheme(), 4);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(GrowthAssistTest, BracketButtonsByLevelOrNameAndPlainThemesHideThem) {
    Start();
    Dlg().Show(1);
    Frames(1);
    ASSERT_EQ(Dlg().GetCurrentTheme(), 1);

    Dlg().SelectTheme(3);
    EXPECT_EQ(Brackets(), (std::vector<std::string>{"武器*", "防具"}));
    EXPECT_EQ(Ids(Dlg().GetShownEntries()), (std::vector<std::int32_t>{301, 302}));
    // Both entries' paragraphs and the separator between them reach the label.
    EXPECT_EQ(Dlg().GetText()->GetParagraphs().size(), 5u);
    const auto& buttons = Dlg().GetBracketButtons();
    ASSERT_GE(buttons.size(), 2u);
    // Name buttons lie one template width plus the name gap apart.
    EXPECT_EQ(buttons[1]->GetRect().pos.x - buttons[0]->GetRect().pos.x, buttons[0]->GetRect().size.width + 6);
    EXPECT_FALSE(Dlg().GetRow(0)->GetSelectPicture()->IsVisible());
    EXPECT_TRUE(Dlg().GetRow(2)->GetSelectPicture()->IsVisible());

    buttons[0]->SetCheck(1);
    Press(buttons[0], HUDEvent::Checked);
    EXPECT_EQ(Ids(Dlg().GetShownEntries()), (std::vector<std::int32_t>{301}));

    Dlg().SelectTheme(5);
    EXPECT_TRUE(Brackets().empty());
    for (CHUDRadioButton* b : buttons) EXPECT_FALSE(b->GetCheck());
    EXPECT_EQ(Dlg().GetCurrentTheme(), 5);

    // A theme without entries at this level changes nothing.
    Dlg().SelectTheme(4);
    EXPECT_EQ(Dlg().GetCurrentTheme(), 5);

    // The salary dialog's entry: its theme and the entries of its bracket.
    Dlg().ShowEntry(201);
    EXPECT_EQ(Dlg().GetCurrentTheme(), 2);
    EXPECT_EQ(Ids(Dlg().GetShownEntries()), (std::vector<std::int32_t>{201}));
    Dlg().ShowEntry(999);
    EXPECT_EQ(Dlg().GetCurrentTheme(), 2);
}

TEST_F(GrowthAssistTest, LogoutResetsAndTheNextShowStartsFromTheCurrentLevel) {
    Start();
    LevelCheck(25);
    Dlg().Show(1);
    Frames(1);
    Dlg().SelectTheme(3);
    Game(DlgGrowAssist::kMsgLogout);
    Frames(1);
    EXPECT_FALSE(Dlg().IsVisible());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Dlg().GetLevel(), -1);
    EXPECT_EQ(Dlg().GetCurrentTheme(), -1);

    Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
    Attr(PlayerRecord::kProfession, 2);
    Attr(PlayerRecord::kLevel, 12);
    Dlg().Show(1);
    Frames(1);
    EXPECT_EQ(Dlg().GetLevel(), 12);
    EXPECT_EQ(Dlg().GetRace(), 2);
    EXPECT_EQ(Rows(), (std::vector<std::int32_t>{1, 3, 5}));
    EXPECT_EQ(Dlg().GetCurrentTheme(), 1);
    EXPECT_EQ(Brackets(), (std::vector<std::string>{"1级*"}));
}

} // namespace
} // namespace shelltest
