// The gang inquiry and the clan quick join against a local web server that answers by query and logs every
// request: the pages asked for, the rows and page buttons each answer gives, sorting and filtering on the
// server, the join requests, and a stalled server (no second fetch while one runs, hiding and shutting down
// at once, a later query still answered).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GuiInterfaces/gang/DlgClanEasyJoin.h"
#include "GuiInterfaces/gang/DlgGangInquire.h"
#include "GuiInterfaces/pvp/DlgGangBattle_Choose.h"
#include "GuiInterfaces/pvp/DlgGuildBattle.h"
#include "common/LocalWebServer.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"

namespace {

using gangtest::GangFixture;
using gangtest::SocietyAction;
using gangtest::ToServer;
using Clock = std::chrono::steady_clock;

// A gang page of `rows` rows from guild id `first` on; every fifth without a demesne.
std::string GangPage(int page, int count, int limit, int rows, int first) {
    std::string body = "<query amount=\"" + std::to_string(count) + "\" count=\"" + std::to_string(count) +
                       "\" page=\"" + std::to_string(page) + "\" limit=\"" + std::to_string(limit) + "\">";
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(first + i);
        body += "<row guild_id=\"" + id + "\" level=\"3\" man_num=\"" + std::to_string(10 + i) + "\" name=\"帮" + id +
                "\" leader_name=\"主" + id + "\"" + (i % 5 == 0 ? "" : " demesne_name=\"地" + id + "\"") + "/>";
    }
    return body + "<row level=\"1\" name=\"无号\"/></query>";
}

class GangWebListsTest : public GangFixture {
protected:
    void SetUp() override {
        GangFixture::SetUp();
        ASSERT_TRUE(server.Ready());
        ASSERT_NE(g_pDlgGangInquire, nullptr);
        ASSERT_NE(g_pDlgClanEasyJoin, nullptr);
        Deliver(397, [this](engine::MessageWriter& w) { w.PutText(server.Root().c_str()); });
    }
    void TearDown() override {
        // A fetch left stalled must not hold the shut-down up.
        const Clock::time_point start = Clock::now();
        GangFixture::TearDown();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    }
    // Frames until nothing is fetched any more (at most about ten seconds), then one to collect.
    void Settle() {
        for (int i = 0; i < 500 && (g_pDlgGangInquire->IsFetching() || g_pDlgClanEasyJoin->IsFetching()); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(2);
    }
    // Targets of the requests for a page, oldest first.
    std::vector<std::string> Asked(const std::string& page) {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.target.find(page) != std::string::npos) out.push_back(r.target.substr(r.target.find('?') + 1));
        return out;
    }
    static bool On(CHUDWindow* w) { return w->IsEnable() != 0; }
    void Show(std::uint32_t id, std::uint32_t flag) {
        Deliver(id, [&](engine::MessageWriter& w) { w.PutBits(flag, 32); });
    }

    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
};

constexpr const char* kGangs = "guilddataquery.php";
constexpr const char* kClans = "clandataquery.php";

TEST_F(GangWebListsTest, InquiryPagesThroughFortyFiveGangsTwentyAPage) {
    DlgGangInquire* dlg = g_pDlgGangInquire;
    server.SetAnswer("guilddataquery.php?p=0&s=3&o=0&m=0", {200, GangPage(0, 45, 20, 20, 100)});
    server.SetAnswer("guilddataquery.php?p=1&s=3&o=0&m=0", {200, GangPage(1, 45, 20, 20, 120)});
    server.SetAnswer("guilddataquery.php?p=2&s=3&o=0&m=0", {200, GangPage(2, 45, 20, 5, 140)});
    server.SetAnswer("guilddataquery.php?p=0&s=3&o=0&m=1", {200, GangPage(0, 45, 0, 2, 200)});
    Show(DlgGangInquire::kMsgShow, 1);
    ASSERT_TRUE(dlg->IsVisible());
    EXPECT_EQ(dlg->GetUrl(), server.Root() + "/guilddataquery.php?p=0&s=3&o=0&m=0");
    Settle();
    CHUDListView* list = dlg->m_ui.m_pLstv;
    ASSERT_EQ(list->GetRowCount(), 20) << "the row without guild_id is left out";
    EXPECT_EQ(CellText(list, 1, 0), L"帮101");
    EXPECT_EQ(CellText(list, 1, 1), L"主101");
    EXPECT_EQ(CellText(list, 1, 3), L"11");
    EXPECT_EQ(CellText(list, 1, 4), L"地101");
    EXPECT_EQ(CellText(list, 0, 4), L"无") << "no demesne";
    EXPECT_EQ(dlg->m_ui.m_pPageLabel->GetCaption(), L"1");
    EXPECT_TRUE(On(dlg->m_ui.m_pBtnNext));
    EXPECT_FALSE(On(dlg->m_ui.m_pBtnPrev));

    const struct {
        CHUDButton* button;
        int rows;
        const wchar_t* label;
        bool prev, next;
    } steps[] = {{dlg->m_ui.m_pBtnNext, 20, L"2", true, true},
                 {dlg->m_ui.m_pBtnNext, 5, L"3", true, false},
                 {dlg->m_ui.m_pBtnPrev, 20, L"2", true, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.label);
        Click(s.button);
        Settle();
        EXPECT_EQ(list->GetRowCount(), s.rows);
        EXPECT_EQ(dlg->m_ui.m_pPageLabel->GetCaption(), s.label);
        EXPECT_EQ(On(dlg->m_ui.m_pBtnPrev), s.prev);
        EXPECT_EQ(On(dlg->m_ui.m_pBtnNext), s.next);
    }

    // The filter starts again at the first page; an answer without a page size turns both buttons off.
    dlg->m_ui.m_pChkFiltrate->SetCheck(1);
    CHUDCheckEventArgs ticked(dlg->m_ui.m_pChkFiltrate, dlg->m_ui.m_pChkFiltrate->GetID(), HUDEvent::Checked);
    dlg->m_ui.m_pChkFiltrate->FireEvent(HUDEvent::Checked, ticked);
    Settle();
    EXPECT_EQ(dlg->m_ui.m_pPageLabel->GetCaption(), L"1");
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_FALSE(On(dlg->m_ui.m_pBtnPrev));
    EXPECT_FALSE(On(dlg->m_ui.m_pBtnNext));
    EXPECT_EQ(Asked(kGangs), (std::vector<std::string>{"p=0&s=3&o=0&m=0", "p=1&s=3&o=0&m=0", "p=2&s=3&o=0&m=0",
                                                        "p=1&s=3&o=0&m=0", "p=0&s=3&o=0&m=1"}));

    // An empty answer and a page past the last have no next page.
    for (const auto& answer : {GangPage(0, 0, 20, 0, 100), GangPage(4, 45, 20, 0, 100)}) {
        server.SetAnswer("guilddataquery.php?p=0&s=3&o=0&m=0", {200, answer});
        Show(DlgGangInquire::kMsgShow, 0);
        dlg->m_ui.m_pChkFiltrate->SetCheck(0);
        Show(DlgGangInquire::kMsgShow, 1);
        Settle();
        EXPECT_FALSE(On(dlg->m_ui.m_pBtnNext)) << answer.substr(0, 60);
    }

    // Malformed and empty answers leave an empty list with both buttons off.
    for (const char* body : {"<query", "", "<other/>"}) {
        server.SetAnswer("guilddataquery.php?p=0&s=3&o=0&m=0", {200, body});
        Show(DlgGangInquire::kMsgShow, 0);
        dlg->m_ui.m_pChkFiltrate->SetCheck(0);
        Show(DlgGangInquire::kMsgShow, 1);
        Settle();
        EXPECT_EQ(list->GetRowCount(), 0) << body;
        EXPECT_FALSE(On(dlg->m_ui.m_pBtnNext));
    }
}

TEST_F(GangWebListsTest, InquiryHeadersSortOnTheServer) {
    DlgGangInquire* dlg = g_pDlgGangInquire;
    server.SetAnswer(kGangs, {200, GangPage(0, 45, 20, 3, 100)});
    Show(DlgGangInquire::kMsgShow, 1);
    Settle();
    for (int header : {5102, 5100, 5100, 5101, 5104}) {
        dlg->SortByHeader(header);
        Settle();
    }
    EXPECT_EQ(Asked(kGangs), (std::vector<std::string>{"p=0&s=3&o=0&m=0", "p=0&s=3&o=1&m=0", "p=0&s=1&o=1&m=0",
                                                        "p=0&s=1&o=0&m=0", "p=0&s=2&o=1&m=0"}))
        << "the sort column flips, another one starts descending, column 4 does not sort";
}

TEST_F(GangWebListsTest, InquiryJoinMenuAndClosing) {
    DlgGangInquire* dlg = g_pDlgGangInquire;
    server.SetAnswer(kGangs, {200, GangPage(0, 3, 20, 3, 100)});
    Show(DlgGangInquire::kMsgShow, 1);
    Settle();
    EXPECT_FALSE(On(dlg->m_ui.m_pBtnJoinGuild));
    ASSERT_TRUE(SelectRow(dlg->m_ui.m_pLstv, 0, L"帮101"));
    EXPECT_EQ(dlg->GetSelectedGangId(), 101);
    EXPECT_TRUE(On(dlg->m_ui.m_pBtnJoinGuild));
    EXPECT_EQ(dlg->GetMenu()->FindItemByID(0)->GetCaption(), L"主101");
    EXPECT_FALSE(dlg->GetMenu()->IsItemEnabled(dlg->GetMenu()->FindItemByID(0)));
    EXPECT_FALSE(dlg->GetMenu()->IsItemEnabled(dlg->GetMenu()->FindItemByID(6)));

    std::size_t from = SentSize();
    Click(dlg->m_ui.m_pBtnJoinGuild);
    dlg->RunMenuItem(2);
    dlg->RunMenuItem(4);
    dlg->OnEnterBase(nullptr);
    EXPECT_EQ(SentBytes(from), (std::vector<std::vector<std::uint8_t>>{
                                   SocietyAction("主101", 516, 0, ""), SocietyAction("主101", 1, 0, ""),
                                   SocietyAction("主101", 1617, 0, ""),
                                   ToServer(558, [](engine::MessageWriter& w) { w.PutBits(101, 32); })}));

    // In a gang the player cannot apply; leaving it (553) lets the same row be applied to again.
    SetAttr(PlayerRecord::kGangId, 9);
    ASSERT_TRUE(SelectRow(dlg->m_ui.m_pLstv, 0, L"帮102"));
    EXPECT_FALSE(On(dlg->m_ui.m_pBtnJoinGuild));
    SetAttr(PlayerRecord::kGangId, 0);
    Deliver(553, [](engine::MessageWriter& w) { w.PutBits(0, 16); });
    EXPECT_TRUE(On(dlg->m_ui.m_pBtnJoinGuild));

    // Hiding tells the server once per hide.
    from = SentSize();
    Click(dlg->m_ui.m_pBtnClose);
    Show(DlgGangInquire::kMsgShow, 0);
    const auto closed = ToServer(213, [](engine::MessageWriter& w) {
        w.PutBits64(256, 64);
        w.PutBits(2, 8);
    });
    EXPECT_EQ(SentBytes(from), std::vector<std::vector<std::uint8_t>>{closed});
}

// A show message cut short (read as 0) neither hides the inquiry nor tells the server it closed.
TEST_F(GangWebListsTest, InquiryShowMessagesCutShortAreRefused) {
    DlgGangInquire* dlg = g_pDlgGangInquire;
    server.SetAnswer(kGangs, {200, GangPage(0, 3, 20, 3, 100)});
    Show(DlgGangInquire::kMsgShow, 1);
    Settle();
    ASSERT_TRUE(dlg->IsVisible());
    const std::size_t from = SentSize();
    Deliver(DlgGangInquire::kMsgShow);
    Deliver(DlgGangInquire::kMsgShow, [](engine::MessageWriter& w) { w.PutBits(0, 16); });
    EXPECT_TRUE(dlg->IsVisible());
    EXPECT_TRUE(SentFrom(from).empty());
    EXPECT_TRUE(Logged("DlgGangInquire: message 519 cut short was refused"));
}

TEST_F(GangWebListsTest, InquiryWithAStalledServer) {
    DlgGangInquire* dlg = g_pDlgGangInquire;
    server.SetAnswer(kGangs, {200, GangPage(0, 45, 20, 4, 100), false, 1500});
    Show(DlgGangInquire::kMsgShow, 1);
    Frames(2);
    ASSERT_TRUE(dlg->IsFetching());
    // Paging waits for the running fetch; sorting asks for a new order but the running fetch's rows come.
    Click(dlg->m_ui.m_pBtnNext);
    EXPECT_EQ(dlg->GetPage(), 0);
    dlg->SortByHeader(5100);
    Settle();
    EXPECT_EQ(server.Hits(kGangs), 1) << "no second fetch while one runs";
    EXPECT_EQ(dlg->m_ui.m_pLstv->GetRowCount(), 4);

    // Hiding during a stalled fetch returns at once; showing again is answered.
    // (The test server answers one request at a time: a cancelled stall still holds it for its pause.)
    server.SetAnswer(kGangs, {200, GangPage(0, 45, 20, 4, 100), false, 4000});
    dlg->SortByHeader(5101);
    Frames(2);
    ASSERT_TRUE(dlg->IsFetching());
    Clock::time_point start = Clock::now();
    Show(DlgGangInquire::kMsgShow, 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(dlg->IsFetching());
    server.SetAnswer(kGangs, {200, GangPage(0, 45, 20, 6, 100)});
    Show(DlgGangInquire::kMsgShow, 1);
    Settle();
    EXPECT_EQ(dlg->m_ui.m_pLstv->GetRowCount(), 6);

    // A server that hangs up gives an empty list; one left stalled is dropped by the shut-down.
    server.SetAnswer(kGangs, {200, "", true});
    dlg->SortByHeader(5100);
    Settle();
    EXPECT_EQ(dlg->m_ui.m_pLstv->GetRowCount(), 0);
    server.SetAnswer(kGangs, {200, GangPage(0, 45, 20, 4, 100), false, 30000});
    dlg->SortByHeader(5100);
    Frames(2);
    EXPECT_TRUE(dlg->IsFetching());
}

TEST_F(GangWebListsTest, ClanJoinPagesByTheAnswer) {
    DlgClanEasyJoin* dlg = g_pDlgClanEasyJoin;
    const struct {
        int page, amount;
        bool prev, next;
    } cases[] = {{0, 1, false, false}, {0, 0, false, false}, {0, 3, false, true},
                 {2, 3, true, false},  {1, 3, true, true},   {5, 3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page * 10 + c.amount);
        server.SetAnswer(kClans, {200, "<query page=\"" + std::to_string(c.page) + "\" amount=\"" +
                                           std::to_string(c.amount) + "\" order=\"1\">"
                                           "<row clan_id=\"7\" level=\"2\" man_num=\"12\" name=\"逍遥\" guild_name=\"天下会\" leader_name=\"李逍遥\"/>"
                                           "<row level=\"1\" name=\"无号\"/><row clan_id=\"8\" leader_name=\"孔慈\"/></query>"});
        Show(DlgClanEasyJoin::kMsgShow, 0);
        Show(DlgClanEasyJoin::kMsgShow, 1);
        Settle();
        EXPECT_EQ(On(dlg->m_ui.m_pBtnPrev), c.prev);
        EXPECT_EQ(On(dlg->m_ui.m_pBtnNext), c.next);
    }
    EXPECT_EQ(dlg->GetUrl(), server.Root() + "/clandataquery.php?c=0&p=0");
    CHUDListView* list = dlg->m_ui.m_pLstv;
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"逍遥", L""})) << "no clan_id: left out; no name: empty";
    EXPECT_EQ(Column(list, 2), (std::vector<std::wstring>{L"天下会", L""}));
    EXPECT_EQ(Column(list, 4), (std::vector<std::wstring>{L"12", L"0"}));

    // Join needs a selected row, and again after every page change.
    EXPECT_FALSE(On(dlg->m_ui.m_pBtnJoin));
    ASSERT_TRUE(SelectRow(list, 3, L"孔慈"));
    EXPECT_TRUE(On(dlg->m_ui.m_pBtnJoin));
    std::size_t from = SentSize();
    Click(dlg->m_ui.m_pBtnJoin);
    EXPECT_EQ(SentBytes(from), std::vector<std::vector<std::uint8_t>>{SocietyAction("", 777, 8, "")});
    Click(dlg->m_ui.m_pBtnNext);
    EXPECT_FALSE(On(dlg->m_ui.m_pBtnJoin));
    Settle();
    EXPECT_EQ(Asked(kClans).back(), "c=0&p=1");

    // Entering the world hides it and tells the server.
    from = SentSize();
    Deliver(5);
    EXPECT_FALSE(dlg->IsVisible());
    EXPECT_EQ(SentBytes(from), std::vector<std::vector<std::uint8_t>>{ToServer(213, [](engine::MessageWriter& w) {
                  w.PutBits64(0x200000, 64);
                  w.PutBits(2, 8);
              })});
}

TEST_F(GangWebListsTest, ClanJoinWithAStalledServer) {
    DlgClanEasyJoin* dlg = g_pDlgClanEasyJoin;
    server.SetAnswer(kClans, {200, "<query page=\"0\" amount=\"5\"><row clan_id=\"7\" name=\"逍遥\"/></query>", false, 1500});
    Show(DlgClanEasyJoin::kMsgShow, 1);
    Frames(2);
    ASSERT_TRUE(dlg->IsFetching());
    Click(dlg->m_ui.m_pBtnNext);
    Click(dlg->m_ui.m_pBtnNext);
    EXPECT_EQ(dlg->m_ui.m_pLbl->GetCaption(), L"3") << "the label follows the clicks";
    Settle();
    EXPECT_EQ(Asked(kClans), std::vector<std::string>{"c=0&p=0"}) << "only the first page was fetched";
    EXPECT_EQ(dlg->m_ui.m_pLstv->GetRowCount(), 1);

    server.SetAnswer(kClans, {200, "<query page=\"0\" amount=\"5\"/>", false, 4000});
    Click(dlg->m_ui.m_pBtnNext);
    Frames(2);
    ASSERT_TRUE(dlg->IsFetching());
    const Clock::time_point start = Clock::now();
    Click(dlg->m_ui.m_pBtnClose);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    server.SetAnswer(kClans, {200, "<query page=\"0\" amount=\"5\"><row clan_id=\"9\" name=\"听风\"/></query>"});
    Show(DlgClanEasyJoin::kMsgShow, 1);
    Settle();
    EXPECT_EQ(Column(dlg->m_ui.m_pLstv, 0), std::vector<std::wstring>{L"听风"});
}

// The guild battle's opponent list: the gang page asked with c=0, a row per gang with an id in answer order,
// the three columns' sorts (the third keeps the order it finds), the choose button on only after a row is pressed, the pick handing the gang's
// name and id to the battle dialog, and a close with nothing chosen leaving its opponent alone.
TEST_F(GangWebListsTest, TheOpponentListHandsThePickedGangToTheBattleDialog) {
    DlgGangBattle_Choose* choose = g_pDlgGangBattle_Choose;
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(g_pDlgGuildBattle, nullptr);
    server.SetAnswer("guilddataquery.php?c=0&p=0&s=4&o=0&m=1",
                     {200, "<query amount=\"4\" count=\"4\" page=\"0\" limit=\"20\">"
                           "<row guild_id=\"104\" level=\"7\" name=\"Delta\"/>"
                           "<row guild_id=\"102\" level=\"8\" name=\"Bravo\"/>"
                           "<row level=\"9\" name=\"NoId\"/>"
                           "<row guild_id=\"101\" level=\"7\" name=\"Alpha\"/>"
                           "<row guild_id=\"103\" level=\"5\" name=\"Charlie\"/></query>"});
    auto settle = [&] {
        for (int i = 0; i < 500 && choose->IsFetching(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(2);
    };
    g_pDlgGuildBattle->Show(1);
    g_pDlgGuildBattle->OnChooseGang(nullptr);
    ASSERT_TRUE(choose->IsVisible());
    EXPECT_EQ(choose->GetUrl(), server.Root() + "/guilddataquery.php?c=0&p=0&s=4&o=0&m=1");
    EXPECT_FALSE(On(choose->m_ui.m_pBtn)) << "nothing chosen yet";
    settle();
    CHUDListView* list = choose->m_ui.m_pLst;
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"Delta", L"Bravo", L"Alpha", L"Charlie"}))
        << "the row without an id is left out";
    EXPECT_EQ(Column(list, 1), (std::vector<std::wstring>{L"7", L"8", L"7", L"5"}));
    EXPECT_EQ(Column(list, 2), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));

    // By name; by level, a tie by id; by the list order again.
    list->SortByColumn(0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"Alpha", L"Bravo", L"Charlie", L"Delta"}));
    list->SortByColumn(1);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"Charlie", L"Alpha", L"Delta", L"Bravo"}));
    // The order column sorts by the cells' second data, which the rows leave at 0: the order stays.
    list->SortByColumn(2);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"Charlie", L"Alpha", L"Delta", L"Bravo"}));

    // A pressed row turns the button on; the pick names the gang in the battle dialog and hides the list.
    CHUDListViewItem* bravo = list->GetCell(3, 0);
    ASSERT_NE(bravo, nullptr);
    list->SetSelectedRow(bravo);
    CHUDItemEventArgs pressed(list, list->GetID(), HUDEvent::RowPressed);
    pressed.item = bravo;
    pressed.second = bravo;
    list->FireEvent(HUDEvent::RowPressed, pressed);
    EXPECT_TRUE(On(choose->m_ui.m_pBtn));
    Click(choose->m_ui.m_pBtn);
    EXPECT_FALSE(choose->IsVisible());
    EXPECT_EQ(g_pDlgGuildBattle->m_ui.m_pLblEnemyGang->GetCaption(), L"Bravo");
    EXPECT_EQ(g_pDlgGuildBattle->m_ui.m_pLblEnemyGang->GetWindowData(), 102);

    // Shown again, the list is fetched afresh and nothing is chosen: the pick only closes it.
    g_pDlgGuildBattle->OnChooseGang(nullptr);
    ASSERT_TRUE(choose->IsVisible());
    EXPECT_FALSE(On(choose->m_ui.m_pBtn));
    settle();
    list->SetSelectedRow(nullptr);
    Click(choose->m_ui.m_pBtn);
    EXPECT_FALSE(choose->IsVisible());
    EXPECT_EQ(g_pDlgGuildBattle->m_ui.m_pLblEnemyGang->GetCaption(), L"Bravo") << "the opponent stays";
    EXPECT_EQ(Asked(kGangs), (std::vector<std::string>{"c=0&p=0&s=4&o=0&m=1", "c=0&p=0&s=4&o=0&m=1"}));
}

} // namespace
