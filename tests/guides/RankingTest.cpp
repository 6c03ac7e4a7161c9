// The ranking lists: the page readers (definitions with their groups, rows with the hundredths of rank
// type 4) without a server, and the dialog against the test web server: the tree and the first ranking,
// places and their colours, periods, the reward button and claim, a period changed while rows are still
// coming, empty, malformed and stalled answers, and logout.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GuiInterfaces/activities/DlgRank.h"
#include "common/LocalWebServer.h"
#include "dialogs/BagFixture.h"
#include "game/activities/RankDefinition.h"
#include "game/activities/RankGroupTable.h"
#include "game/activities/RankRow.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "services/text/TextConversion.h"
#include "services/web/WebQueryAnswer.h"

namespace shelltest {
namespace {

// Wraps the given rows in the XML header and a query root, so each case spells out its rows and
// nothing else. A parse failure is reported through EXPECT, and the answer is returned all the
// same.
WebQueryAnswer Answer(const std::string& rows) {
    WebQueryAnswer answer;
    EXPECT_TRUE(answer.Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><query>" + rows + "</query>"));
    return answer;
}

TEST(RankRowReaderTest, HundredthsRoundHalfUpInSinglePrecisionAndStopAtTheCap) {
    // Half up means towards the larger number: 12350 is 123.50 and gives 124, while -250 is -2.50
    // and gives -2, not -3. 9999999949 is 99999999.49, which single precision can't hold and
    // rounds to 100000000, so the cap brings it back to 99999999. Reading skips a leading blank
    // and stops at the first character that is no digit: " 77x" is 0.77 and gives 1, and text
    // without a number counts as 0.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"12345", "123"},        {"12350", "124"},   {"0", "0"},         {"-250", "-2"},
                 {"9999999949", "99999999"}, {"123456789012345", "99999999"}, {"abc", "0"}, {"", "0"},
                 {" 77x", "1"}};
    for (const auto& c : cases) EXPECT_EQ(ScaleRankValue(c.text), c.shown) << c.text;

    std::vector<RankRow> rows;
    // Three rows: one with every attribute, one without char_oid, and one with no attributes at
    // all, which is still read as a row.
    const WebQueryAnswer answer = Answer("<row char_oid=\"5\" owner_oid=\"6\" name=\"甲\" race_id=\"2\" rank_val=\"12345\" "
                                         "clan_name=\"青云\"/><row owner_oid=\"6\" rank_val=\"12350\"/><row/>");
    ReadRankRows(answer, true, rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].characterId, 5);
    EXPECT_EQ(rows[0].name, "甲");
    EXPECT_EQ(rows[0].clanName, "青云");
    EXPECT_EQ(rows[0].raceId, 2);
    EXPECT_EQ(rows[0].value, "123");
    EXPECT_EQ(rows[1].characterId, 6) << "without char_oid the owner's id";
    EXPECT_EQ(rows[1].value, "124");
    EXPECT_EQ(rows[2].characterId, 0);
    // ScaleRankValue turns an empty text into "0", as the table above shows, so the empty value
    // here proves that an absent rank_val bypasses the scaling.
    EXPECT_EQ(rows[2].value, "") << "no value, nothing scaled";
    // Emptied first, so that rows[0] can only come from the second read and not be a scaled row
    // left from the first.
    rows.clear();
    ReadRankRows(answer, false, rows);
    EXPECT_EQ(rows[0].value, "12345") << "other rank types show the text unchanged";
}

TEST(RankDefinitionReaderTest, GroupsInOrderOfFirstAppearanceAndRowsWithoutIdOrGroupLeftOut) {
    RankGroupTable groups;
    std::vector<RankDefinition> definitions;
    // Five rows, of which three are usable. Group B comes twice with A between, to show that ids
    // follow first appearance and not the alphabet. Group C stands solely on the row without an
    // id.
    const WebQueryAnswer answer = Answer(
        "<row rank_id=\"7\" rank_group=\"B\" rank_type=\"4\" rank_name=\"n7\" today_rank=\"p7\" total_rank=\"t\" "
        "week_rank_desc=\"&lt;Paragraph/&gt;\"/>"
        "<row rank_group=\"C\" rank_name=\"no id\"/><row rank_id=\"9\" rank_name=\"no group\"/>"
        "<row rank_id=\"8\" rank_group=\"A\"/><row rank_id=\"10\" rank_group=\"B\" rank_name=\"n10\"/>");
    EXPECT_EQ(ReadRankDefinitions(answer, groups, definitions), 3u);
    // C is missing: a row that is left out must not register its group, or the ids of the groups
    // after it would shift and the tree would get an empty branch.
    EXPECT_EQ(groups.Texts(), (std::vector<std::string>{"B", "A"}));
    ASSERT_EQ(definitions.size(), 3u);
    EXPECT_EQ(definitions[0].rankId, 7);
    EXPECT_EQ(definitions[0].groupId, 0);
    EXPECT_EQ(definitions[0].rankType, 4);
    EXPECT_EQ(definitions[0].PagePath(0), "p7");
    EXPECT_EQ(definitions[0].PagePath(6), "t");
    // Indices 0 to 6 are the periods, from today's page to the total; an index past the last gives
    // an empty path instead of reading beyond the paths.
    EXPECT_EQ(definitions[0].PagePath(7), "");
    // Index 2 is the week. The XML parser has already turned the escaped &lt; and &gt; back into
    // markup, and the reader then puts the opening and closing markup around it.
    EXPECT_EQ(definitions[0].RewardDescription(2), RichMarkup_Open(1) + "<Paragraph/>" + RichMarkup_Close(1));
    EXPECT_EQ(definitions[0].RewardDescription(0), "") << "an absent description stays empty";
    EXPECT_EQ(definitions[1].groupId, 1);
    EXPECT_EQ(definitions[1].rankType, 0);
    // Attributes the row lacks fall back to defaults: 0 for the type, -1 for this field.
    EXPECT_EQ(definitions[1].spare, -1);
    EXPECT_EQ(definitions[2].groupId, 0) << "a group seen before keeps its id";
}

class RankDialogTest : public BagFixture {
protected:
    // Set answers are dropped before the base ends the shell. The server is a member of the
    // fixture, so it is destroyed after TearDown and is still there while a running query is being
    // cancelled.
    void TearDown() override {
        server.ClearAnswers();
        BagFixture::TearDown();
    }
    // In the world with the web root of the test server announced (which fetches the definitions).
    void Start() {
        StartWithBag(4, {});
        rank = g_pDlgRank;
        ASSERT_NE(rank, nullptr);
        ASSERT_TRUE(rank->IsLoaded()) << "the layout binds every control";
        // Message 397 carries the web root and starts the definitions query once a frame has
        // handled it. Tests send it again whenever they want the definitions asked for anew.
        Game(397, {"str:" + server.Root()});
        Frames(1);
    }
    // Collects the queries as the dialog's draw does until none is running (at most about ten seconds).
    void Settle() {
        // Definitions are polled before rows, because collecting them selects the first ranking
        // and so starts a rows query. Both flags are tested after both polls, so the loop can't
        // end between the two queries. Running out of turns fails nothing here; the caller's
        // expectations show it.
        for (int i = 0; i < 500; ++i) {
            rank->PollDefinitionsThread();
            rank->PollRowsThread();
            if (!rank->IsFetchingDefinitions() && !rank->IsFetchingRows()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The text of one column, one entry per row from the top. A cell whose control is no label
    // gives an empty string, so an index into the result stays the row's index.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> out;
        CHUDListView* list = rank->GetList();
        for (int i = 0; i < list->GetRowCount(); ++i) {
            auto* label = dynamic_cast<CHUDLabel*>(list->GetCell(i, column)->GetControl());
            std::string text;
            if (label) WideToString(label->GetCaption(), text, true);
            out.push_back(text);
        }
        return out;
    }
    std::vector<bool> EnabledPeriods() const {
        std::vector<bool> out;
        for (int i = 0; i < DlgRank::kPeriods; ++i) out.push_back(rank->GetPeriodButton(i)->IsEnable());
        return out;
    }
    // The header of the value column is a button whose caption changes with the ranking. A header
    // of another kind gives an empty text, which fails the comparison instead of crashing.
    std::wstring ValueCaption() const {
        auto* header = dynamic_cast<CHUDButton*>(rank->GetList()->GetColumnInfo(DlgRank::kColumnValue).header);
        return header ? std::wstring(header->GetCaption()) : std::wstring();
    }
    int Requests(const std::string& page) { return server.Hits(page); }

    // GoogleTest builds a new fixture for each test, so the hit counts start from zero every time.
    // Pages come from the sample folder unless SetAnswer replaces them.
    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
    DlgRank* rank = nullptr;
};

TEST_F(RankDialogTest, TheDefinitionsBuildTheTreeAndTheFirstRankingShowsTodaysPlaces) {
    Start();
    Settle();
    CHUDTree* tree = rank->GetTree();
    ASSERT_EQ(tree->GetItemCount(), 2);
    EXPECT_EQ(tree->GetItem(0)->GetText(), L"宝箱排行");
    EXPECT_EQ(tree->GetItem(1)->GetText(), L"个人排行");
    ASSERT_EQ(tree->GetChildItemCount(tree->GetItem(1)), 2) << "the row without an id is left out";
    // A child item's data is its rank id, which is how a ranking can be found again from the tree.
    EXPECT_EQ(tree->GetChildItem(tree->GetItem(1), 0)->GetData(), 2);
    EXPECT_EQ(tree->GetChildItem(tree->GetItem(1), 1)->GetData(), 3);

    // Nothing was pressed: building the tree alone chose the first ranking and today's period, and
    // started its rows query.
    EXPECT_EQ(rank->GetSelectedRankId(), 1);
    EXPECT_EQ(rank->GetPeriod(), 0);
    EXPECT_TRUE(rank->GetPeriodButton(0)->GetCheck());
    EXPECT_EQ(EnabledPeriods(), (std::vector<bool>{true, true, true, true, false, false, false}))
        << "paths of at most one character leave their period disabled";
    EXPECT_EQ(server.LastTarget("rank_box.php"), "//rank_box.php?p=0");
    EXPECT_EQ(ValueCaption(), L"开启数量");
    std::string info;
    WideToString(rank->GetDescriptionLabel()->GetCaption(), info, true);
    EXPECT_EQ(info, "每日零点结算，开启宝箱越多名次越高。");
    EXPECT_FALSE(rank->GetRewardButton()->IsVisible()) << "type 100 has no reward for today";

    ASSERT_EQ(rank->GetList()->GetRowCount(), 13);
    const std::vector<std::string> places = Column(0);
    EXPECT_EQ(places.front(), "1");
    EXPECT_EQ(places.back(), "13");
    EXPECT_EQ(Column(2)[1], "赵灵儿");
    EXPECT_EQ(Column(4)[1], "") << "a row without a clan leaves the cell empty";
    EXPECT_EQ(Column(5)[0], "60");
    // Three bands: place 1, places 2 to 10, and everything from 11 on. The cases stand on both
    // sides of each border, at 1 and 2 and at 10 and 11.
    const struct {
        int place;
        int style;
    } colours[] = {{1, 1242}, {2, 1243}, {10, 1243}, {11, 1244}, {13, 1244}};
    // Places count from 1 and list rows from 0, hence the minus one.
    for (const auto& c : colours)
        EXPECT_EQ(rank->GetList()->GetCell(c.place - 1, 0)->GetControl()->GetColorStyle(),
                  CHUDRes_Instance().GetColorStyle(c.style))
            << "place " << c.place;
    auto* observe = dynamic_cast<CHUDButton*>(rank->GetList()->GetCell(1, DlgRank::kColumnObserve)->GetControl());
    ASSERT_NE(observe, nullptr);
    EXPECT_EQ(observe->GetWindowData(), 901);

    // Yesterday offers a reward; claiming sends the rank type and the period.
    rank->GetPeriodButton(1)->SetCheck(1);
    // The press is played by hand: the check state is set above and the Checked event is then
    // raised with the button as its sender.
    CHUDEventArgs checked(rank->GetPeriodButton(1), rank->GetPeriodButton(1)->GetID(), HUDEvent::Checked);
    rank->GetPeriodButton(1)->FireEvent(HUDEvent::Checked, checked);
    EXPECT_EQ(rank->GetPeriod(), 1);
    EXPECT_TRUE(rank->GetRewardButton()->IsVisible());
    // The mark is taken just before the claim, so messages sent earlier in the test aren't counted
    // as part of it.
    const std::size_t before = SentSize();
    rank->ClaimReward();
    EXPECT_EQ(SentFields(DlgRank::kMsgRankReward, before), (std::vector<std::vector<std::int32_t>>{{100, 1}}));
    Settle();
    EXPECT_EQ(server.LastTarget("rank_box.php"), "//rank_box.php?p=1");
    // Changing the period asks for the ranking's rows page again, but not for the definitions.
    EXPECT_EQ(Requests("charsortparam.php"), 1);
}

TEST_F(RankDialogTest, RankTypeFourShowsWholeNumbersAndOpenRankFindsTheTypesRanking) {
    Start();
    Settle();
    CHUDTreeItem* wealth = rank->FindRankItem(2);
    ASSERT_NE(wealth, nullptr);
    rank->SelectRank(wealth, 0);
    Settle();
    EXPECT_EQ(Column(5), (std::vector<std::string>{"124", "123"}));
    EXPECT_EQ(ValueCaption(), L"银两");
    // This ranking has pages for today and the total alone, so the buttons between them are
    // disabled. They were partly enabled for ranking 1, so the state must be set anew on each
    // choice.
    EXPECT_EQ(EnabledPeriods(), (std::vector<bool>{true, false, false, false, false, false, true}));

    // OpenRank takes a rank type, not a rank id: type 100 belongs to ranking 1. The tree's
    // selection, the period button and the rows query must all follow, though no control was
    // pressed.
    rank->OpenRank(100, 2);
    EXPECT_TRUE(rank->IsVisible());
    EXPECT_EQ(rank->GetSelectedRankId(), 1);
    EXPECT_EQ(rank->GetPeriod(), 2);
    EXPECT_TRUE(rank->GetPeriodButton(2)->GetCheck());
    EXPECT_EQ(rank->GetTree()->GetSelectedItem(), rank->FindRankItem(1));
    Settle();
    EXPECT_EQ(server.LastTarget("rank_box.php"), "//rank_box.php?p=2");

    // An unknown type only shows the dialog.
    rank->OpenRank(55, 0);
    EXPECT_EQ(rank->GetSelectedRankId(), 1);
}

TEST_F(RankDialogTest, APeriodChangedWhileRowsAreComingAsksNothingAndTheEarlierRowsFillTheList) {
    testweb::LocalWebServer::Answer slow;
    // Long enough for the period to be changed below while the first rows query is still waiting
    // for its answer.
    slow.delayMs = 600;
    slow.body = "<query><row char_oid=\"1\" name=\"slow\" rank_val=\"5\"/></query>";
    server.SetAnswer("rank_box.php", slow);
    Start();
    // Polls the definitions and leaves the rows alone, so the slow answer can't be collected
    // before the period changes. A selected id of 0 means no ranking is chosen yet; the wait ends
    // after about five seconds at the latest.
    for (int i = 0; i < 500 && rank->GetSelectedRankId() == 0; ++i) {
        rank->PollDefinitionsThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(rank->IsFetchingRows());
    CHUDRadioButton* yesterday = rank->GetPeriodButton(1);
    CHUDEventArgs checked(yesterday, yesterday->GetID(), HUDEvent::Checked);
    yesterday->FireEvent(HUDEvent::Checked, checked);
    EXPECT_EQ(rank->GetList()->GetRowCount(), 0);
    Settle();
    EXPECT_EQ(Requests("rank_box.php"), 1) << "no second rows query while one runs";
    EXPECT_EQ(Column(2), (std::vector<std::string>{"slow"})) << "the earlier choice's rows";
}

TEST_F(RankDialogTest, EmptyMalformedOrMissingPagesLeaveTheTreeOrListEmpty) {
    // Three ways to get no rows: a well-formed page without any, XML that breaks off, and an error
    // status whose body isn't XML. All must end the same way.
    const struct {
        const char* name;
        int status;
        const char* body;
    } cases[] = {{"empty", 200, "<query/>"}, {"malformed", 200, "<query><row"}, {"missing", 404, "gone"}};
    Start();
    Settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testweb::LocalWebServer::Answer answer;
        answer.status = c.status;
        answer.body = c.body;
        server.SetAnswer("charsortparam.php", answer);
        server.SetAnswer("rank_level.php", answer);
        // The level ranking's rows fail the same way: the list stays empty.
        rank->SelectRank(rank->FindRankItem(3), 0);
        Settle();
        EXPECT_EQ(rank->GetList()->GetRowCount(), 0);
        Game(397, {"str:" + server.Root()});
        Frames(1);
        Settle();
        EXPECT_EQ(rank->GetTree()->GetItemCount(), 0);
        EXPECT_EQ(rank->GetSelectedRankId(), 3) << "the old choice stays until another is made";
        // With the sample pages back, a new announcement rebuilds the tree. The next case needs
        // this, since it looks up ranking 3 in it.
        server.ClearAnswers();
        Game(397, {"str:" + server.Root()});
        Frames(1);
        Settle();
        ASSERT_EQ(rank->GetTree()->GetItemCount(), 2) << "a later query works";
    }
}

TEST_F(RankDialogTest, LogoutKeepsTheTreeButEmptiesTheListAndDisablesThePeriods) {
    Start();
    Settle();
    rank->Show(1);
    // The dialog is shown and has rows before the logout, so the hidden dialog and empty list
    // checked below are known to be its doing.
    ASSERT_GT(rank->GetList()->GetRowCount(), 0);
    Game(4);
    Frames(1);
    EXPECT_FALSE(rank->IsVisible());
    // 0 stands for no choice, the same state as before the first definitions arrive.
    EXPECT_EQ(rank->GetSelectedRankId(), 0);
    EXPECT_EQ(rank->GetList()->GetRowCount(), 0);
    EXPECT_EQ(EnabledPeriods(), std::vector<bool>(DlgRank::kPeriods, false));
    EXPECT_EQ(rank->GetTree()->GetItemCount(), 2);
}

TEST_F(RankDialogTest, AStalledServerHoldsNoFrameAndShutDownEndsTheQueries) {
    testweb::LocalWebServer::Answer stall;
    // A minute is far longer than this test runs, so the answer never arrives while it is
    // watching.
    stall.delayMs = 60000;
    stall.body = "<query/>";
    server.SetAnswer("charsortparam.php", stall);
    Start();
    rank->Show(1);
    // The visible dialog polls as it draws. If polling waited for the thread, these frames would
    // last until the answer came and the query would no longer be running at the check below.
    Frames(3);
    EXPECT_TRUE(rank->IsFetchingDefinitions());
    // The query thread reaches the server in its own time: wait for its request before asking for another.
    for (int i = 0; i < 500 && Requests("charsortparam.php") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(Requests("charsortparam.php"), 1);
    Game(397, {"str:" + server.Root()});
    Frames(2);
    // A second query, if one were wrongly started, needs time to reach the server; without this
    // pause the count could still be 1 simply because it was read too soon.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Requests("charsortparam.php"), 1) << "no second definitions query while one runs";
    rank->Show(0);
    Frames(1);
    // TearDown shuts the shell down with the query running: it is cancelled and joined.
}

} // namespace
} // namespace shelltest
