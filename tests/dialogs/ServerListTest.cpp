// The server list of the login screen against a local web server: the rows it fills from the operator's
// answers, bad answers (malformed, empty, cut, none at all, no region address), the remembered server and
// the last-server choice, the not-open and confirmation boxes, the account profile, the line dialog, and
// dialogs destroyed while their fetches run.
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "DialogFixture.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/login/IntroAndThreadDlg.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "GuiInterfaces/settings/ApplyStoredSettings.h"
#include "GuiInterfaces/settings/PanelSysOptGameHead.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "common/LocalWebServer.h"
#include "datalayer/GameData.h"
#include "game/login/ServerLines.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "shell/ClientShellServices.h"

namespace shelltest {
namespace {

using testweb::LocalWebServer;

// Runs the login screen's server list against a web server inside the test. A test sets the
// answers it wants, starts the front end or refreshes the list, waits until both fetches have
// ended, and then reads the rows, boxes and log lines. The helpers go through the global dialog
// pointer on each call, so they keep working after the client has been restarted within a test.
class ServerListTest : public DialogFixture {
protected:
    // The answers are cleared first so that none reaches the next test. The last call matters
    // because some tests unset the region variable or point it at another server.
    void TearDown() override {
        testweb::SampleWeb().ClearAnswers();
        DialogFixture::TearDown();
        testweb::SampleWeb(); // "env_region_tag" back for the next test
    }

    void StartFrontEnd() { StartWith({"connect_to_server 1"}); }

    // Runs frames, with a little real time between them, until neither fetch runs (5 s at most).
    void WaitForFetches() {
        // 250 rounds of 20 ms make the 5 seconds. A dialog that is gone counts as finished.
        // Running out of rounds records a failure but does not stop the test, so its later checks
        // still run.
        for (int i = 0; i < 250; ++i) {
            Frames(1);
            if (!g_pDlgServerList || (!g_pDlgServerList->IsListFetchRunning() && !g_pDlgServerList->IsLevelFetchRunning()))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the fetches did not end";
    }
    // Starts the fetches again and returns when the rows stand for the new answer.
    void Refresh() {
        g_pDlgServerList->StartFetching();
        WaitForFetches();
    }
    static CHUDListView* List() { return g_pDlgServerList->m_ui.m_pLstvList; }
    // The server's id is kept as the data of the cell in column 0.
    static std::vector<std::int32_t> RowIds() {
        std::vector<std::int32_t> ids;
        for (int row = 0; row < List()->GetRowCount(); ++row) ids.push_back(List()->GetCell(row, 0)->GetData());
        return ids;
    }
    // Each cell asked for must hold a label, as the cast is not checked. The reference belongs to
    // that label, so it must not be kept across a refresh.
    static const CHUDString& Caption(int row, int column) {
        return static_cast<CHUDLabel*>(List()->GetCell(row, column)->GetControl())->GetCaption();
    }
    static void Select(int row) { List()->SetSelectedRow(List()->GetCell(row, 0)); }
    // Gives -1 when no server is chosen; otherwise the id the dialog itself would log in to, which
    // can differ from the selected row while the last-server question is open.
    static std::int32_t Chosen() {
        ServerListEntry entry;
        return g_pDlgServerList->GetSelectedServer(entry) ? entry.id : -1;
    }
    // In this class the name hides the Press that takes a key code. The button is found by its id
    // and its handler called directly, without mouse input. It returns right after the call,
    // because the click may end the box whose records the loop is walking.
    static void Press(TZorMessageBox* box, std::int32_t buttonId) {
        ASSERT_NE(box, nullptr);
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == buttonId) {
                box->OnButtonClicked(record);
                return;
            }
        ADD_FAILURE() << "no button " << buttonId;
    }
    // The text of the modal box on top of the active screen ("" when none).
    static CHUDString ModalText() {
        // A modal window of another kind also gives an empty text, so callers can treat empty as
        // nothing to answer.
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        if (!screen || screen->GetModalStack().empty()) return CHUDString();
        auto* box = dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back());
        return box && box->GetLabel() ? box->GetLabel()->GetCaption() : CHUDString();
    }
    std::string ProfilesFile(const std::string& relative) const { return root_.File("Profiles/" + relative); }
};

TEST_F(ServerListTest, RowsShowTheAnswerWithWorkloadsLevelsMarksAndTooltips) {
    StartFrontEnd();
    WaitForFetches();
    // The ids are compared in order, so this also fixes the row numbers that the other tests
    // select: 0 for server 7, 1 for server 12, 2 for server 123.
    ASSERT_EQ(RowIds(), (std::vector<std::int32_t>{7, 12, 123}));
    EXPECT_FALSE(g_pDlgServerList->m_ui.m_pLblSearching->IsVisible());
    EXPECT_TRUE(List()->IsEnable());
    EXPECT_TRUE(g_pDlgServerList->m_ui.m_pBtnOK->IsEnable());
    EXPECT_EQ(Chosen(), 7) << "row 0 is selected";

    // What each row must show. The mark is stored as window data on the control in column 0. The
    // third server has an empty level text but still gets a tooltip, since level 0 is described
    // too.
    const struct {
        int row;
        const wchar_t* name;
        const char* workloadKey;
        int workload;
        const wchar_t* level;
        int mark;
    } rows[] = {
        {0, L"青云初开", "IDS_DLG_SERVERLIST_WORKLOAD01", 1, L"三级服务器", 1},
        {1, L"龙吟古道", "IDS_DLG_SERVERLIST_WORKLOAD04", 4, L"五级服务器", 2},
        {2, L"星落海岸", "IDS_DLG_SERVERLIST_WORKLOAD05", 5, L"", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(Caption(r.row, 1), r.name);
        EXPECT_EQ(Caption(r.row, 2), GetHUDString(r.workloadKey));
        EXPECT_EQ(List()->GetCell(r.row, 2)->GetData(), r.workload);
        // The table gives a style number and the control holds the style itself, so the number is
        // looked up before comparing.
        EXPECT_EQ(List()->GetCell(r.row, 2)->GetControl()->GetColorStyle(),
                  CHUDRes_Instance().GetColorStyle(DlgServerList::WorkloadColorStyle(r.workload)));
        EXPECT_EQ(Caption(r.row, 4), r.level);
        EXPECT_EQ(List()->GetCell(r.row, 0)->GetControl()->GetWindowData(), r.mark);
        // The sample's level answer describes levels 0, 3 and 5: every cell of every row shows it.
        for (int column = 0; column < 5; ++column)
            EXPECT_NE(List()->GetCell(r.row, column)->GetControl()->GetTipsText(), nullptr) << column;
    }
    // The first row is a level 3 server and the second a level 5 one, so they must not share one
    // tip.
    EXPECT_NE(List()->GetCell(0, 1)->GetControl()->GetTipsText(), List()->GetCell(1, 1)->GetControl()->GetTipsText());
}

TEST_F(ServerListTest, BadAnswersKeepOrCutTheListAndAnEmptyOneIsDumped) {
    LocalWebServer& web = testweb::SampleWeb();
    StartFrontEnd();
    WaitForFetches();
    ASSERT_EQ(RowIds().size(), 3u);
    const std::string dump = client_ + "/SvrLstDmp.log";

    // The order matters. The first two cases expect the rows of the sample answer to survive, so
    // they must run before the third replaces the list.
    const struct {
        const char* name;
        std::string body;
        std::vector<std::int32_t> rows;
        bool dumped;
    } cases[] = {
        {"malformed: the previous servers stay", "<ServerList><ServerInfo id=\"1\" name=", {7, 12, 123}, false},
        {"no ServerList: the previous servers stay", "<Servers><ServerInfo id=\"1\"/></Servers>", {7, 12, 123}, false},
        {"a server without a port ends the list",
         "<ServerList><ServerInfo id=\"3\" name=\"a\" ip=\"h\" port=\"1\"/><ServerInfo id=\"4\" name=\"b\" ip=\"h\"/>"
         "<ServerInfo id=\"5\" name=\"c\" ip=\"h\" port=\"1\"/></ServerList>",
         {3}, false},
        {"an empty list leaves no row and the dump", "<ServerList/>", {}, true},
        {"an empty answer is an empty list, not a time-out", "", {}, true},
    };
    // The error line of the latest answer, "" when it gave none.
    const auto errorLine = [this](std::size_t from) {
        // Walks the lines from the given index and keeps the last one that starts with the prefix,
        // so errors of earlier cases are not picked up.
        const std::string prefix = "Error, DlgServerList: the server list answer";
        const auto& lines = engine_->LogLines();
        std::string found;
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].compare(0, prefix.size(), prefix) == 0) found = lines[i];
        return found;
    };
    // In the third case server 3 is complete, 4 has no port, and 5 is complete again but comes
    // after the break, so just row 3 is left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fourth case leaves a dump behind; without removing it the fifth would find that file
        // instead of its own.
        std::filesystem::remove(dump);
        web.SetAnswer("server.html", LocalWebServer::Answer{200, c.body, false});
        // Taken before the refresh, so that errorLine sees just what this answer logged.
        const std::size_t mark = engine_->LogLines().size();
        Refresh();
        EXPECT_EQ(RowIds(), c.rows);
        EXPECT_EQ(std::filesystem::exists(dump), c.dumped);
        // The line names the dump only when there is one.
        const std::string line = errorLine(mark);
        if (c.dumped) {
            EXPECT_FALSE(line.empty());
        }
        // Holds for both kinds of case: with no dump the line is either empty or an error that
        // does not mention the file.
        EXPECT_EQ(line.find("kept in SvrLstDmp.log") != std::string::npos, c.dumped) << line;
        if (c.dumped) {
            std::ifstream in(dump);
            // The dump must hold the answer's body unchanged; for the empty answer that is an
            // existing file with nothing in it.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.body);
        }
        // Without a row there is nothing to confirm, so the OK button follows the list.
        EXPECT_EQ(g_pDlgServerList->m_ui.m_pBtnOK->IsEnable(), !c.rows.empty());
    }
    // An unusable answer is still an answer, so the client keeps running. It stops when no answer
    // comes, as the next test shows.
    EXPECT_FALSE(engine_->QuitRequested());

    // A list that is not there: its error page is no list, and the line says the status it came with.
    web.SetAnswer("server.html", LocalWebServer::Answer{404, "<html>Not Found</html>", false});
    Refresh();
    EXPECT_TRUE(RowIds().empty());
    // The body of the error page is 6 + 9 + 7 = 22 characters long, which is the byte count in the
    // line.
    EXPECT_GE(LineIndex("Error, DlgServerList: the server list answer (22 bytes, HTTP status 404) is unreadable"), 0);
}

TEST_F(ServerListTest, NoAnswerAtAllTellsSoAndStopsTheClient) {
    // The last field makes the server give no answer at all. It has to be set before the start,
    // because the front end begins its first fetch by itself.
    testweb::SampleWeb().SetAnswer("server.html", LocalWebServer::Answer{200, "", true});
    StartFrontEnd();
    CHUDString shown;
    // Nested frames of the failure box: note its text, then press Enter on it.
    std::map<std::uint64_t, std::function<void()>> steps;
    // The frame in which the box appears depends on the fetch, so the same step is scheduled for
    // 250 frames. It does nothing until a box is up, and nothing again once the text has been
    // noted.
    for (std::uint64_t i = 1; i <= 250; ++i)
        steps[i] = [&] {
            if (!shown.empty() || ModalText().empty()) return;
            shown = ModalText();
            // Enter closes the box, so its text is copied before this.
            engine_->KeyDown(platform::VK_RETURN);
            engine_->KeyUp(platform::VK_RETURN);
        };
    Script(steps);
    WaitForFetches();
    EXPECT_EQ(shown, GetHUDString("IDS_DLG_SERVERLIST_SEARCHINGFAILED"));
    EXPECT_TRUE(engine_->QuitRequested()) << "the client stops";
    // Makes sure the box was closed by the scripted Enter and not because the script had come to
    // its end.
    EXPECT_FALSE(Logged("the test's steps ran out"));
}

TEST_F(ServerListTest, TheRegionRootComesFromTheEnvironmentOrTheUpdateFiles) {
    LocalWebServer& web = testweb::SampleWeb();
    // Each case is a complete run of the client with one source for the region root, or with none.
    const struct {
        const char* name;
        bool environment;
        bool updateFiles;
        bool fetched;
    } cases[] = {
        {"environment", true, false, true},
        {"update files, province 1", false, true, true},
        {"neither: a box and no fetch", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The web server is shared and keeps counting, so the number before the start is needed to
        // see whether this run fetched.
        const int hits = web.Hits("server.html");
        // The TearDown at the end of the round sets the variable again.
        if (!c.environment) unsetenv("env_region_tag");
        if (c.updateFiles) {
            // Id 1 selects the section PROVINCE2, one higher than the id. The root of the running
            // web server is therefore placed there, and PROVINCE1 points where nothing of the test
            // answers, so choosing the wrong section would leave the hit count unchanged.
            root_.Write("update/config.ini", "[province]\nid=1\n");
            root_.Write("update/region.nfo", "[PROVINCE1]\nADDRESS=http://127.0.0.1:1/\n[PROVINCE2]\nADDRESS=" +
                                                 web.Root() + "\n");
        }
        std::vector<CHUDString> boxes;
        // The parts of the start are called one by one, because the steps that close the boxes
        // must be set before Start.
        Attach();
        engine_->Console().Execute("connect_to_server 1");
        std::map<std::uint64_t, std::function<void()>> steps;
        // Whatever box is on top in each of the first eight frames is noted and closed with Enter,
        // so one failure box after another can be handled.
        for (std::uint64_t i = 1; i <= 8; ++i)
            steps[i] = [&] {
                const CHUDString text = ModalText();
                if (text.empty()) return;
                boxes.push_back(text);
                engine_->KeyDown(platform::VK_RETURN);
                engine_->KeyUp(platform::VK_RETURN);
            };
        Script(steps);
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        // With no region root no fetch is running, so this ends after its first frame.
        WaitForFetches();
        EXPECT_EQ(web.Hits("server.html") > hits, c.fetched);
        EXPECT_EQ(RowIds().size(), c.fetched ? 3u : 0u);
        if (c.fetched) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes[0], GetHUDString("IDS_DLG_LOGIN_AUTH_ERR_SVRLIST"));
            // The missing level list is reported in a box of its own. Its text is looked for at
            // any position, while the server list's text must come first.
            EXPECT_NE(std::find(boxes.begin(), boxes.end(), GetHUDString("IDS_DLG_LOGIN_ERR_SVRLVL")), boxes.end());
            // The searching label is taken away when an answer fills the list; here none arrived,
            // so it stays.
            EXPECT_TRUE(g_pDlgServerList->m_ui.m_pLblSearching->IsVisible());
        }
        // Ends this run so that the next case starts from a new client folder. The test framework
        // calls TearDown once more after the loop, so the last round needs that folder too.
        TearDown();
        MakeClientFolder();
    }
}

TEST_F(ServerListTest, TheListAddressCarriesTheQuotedTime) {
    // The time is put between quotes, and the file name is joined to the root without adding a
    // slash.
    EXPECT_EQ(DlgServerList::MakeListUrl("http://h/r/", 1700000000), "http://h/r/server.html?time=\"1700000000\"");
    EXPECT_EQ(DlgServerList::MakeListUrl("http://h/r", 5), "http://h/rserver.html?time=\"5\"")
        << "the root is used as it stands";
    StartFrontEnd();
    WaitForFetches();
    // The time of the real request is not known here, so just the start of the target and the
    // presence of a quote, plain or as a percent escape, are checked.
    const std::string target = testweb::SampleWeb().LastTarget("server.html");
    EXPECT_EQ(target.rfind("/server.html?time=", 0), 0u) << target;
    EXPECT_NE(target.find_first_of("\"%"), std::string::npos) << "the quotes (or their escapes) arrive: " << target;
}

TEST_F(ServerListTest, WorkloadMarkAndLineTables) {
    // The two tables read the same number differently: 0 has no workload text but as a line state
    // shows the text of workload 4, while 4 is a workload and no line state. The values -1 and 7
    // lie outside both tables and get the empty text and colour 10000.
    const struct {
        int value;
        const char* workloadKey;
        int workloadColor;
        int markStyle;
        const char* lineKey; // null: no text
        int lineColor;
    } cases[] = {
        {-1, "IDS_EMPTY", 10000, 0, nullptr, 10000},
        {0, "IDS_EMPTY", 10000, 1000435, "IDS_DLG_SERVERLIST_WORKLOAD04", 1203},
        {1, "IDS_DLG_SERVERLIST_WORKLOAD01", 1200, 1006, "IDS_DLG_SERVERLIST_WORKLOAD01", 1200},
        {2, "IDS_DLG_SERVERLIST_WORKLOAD02", 1201, 1000433, "IDS_DLG_SERVERLIST_WORKLOAD02", 1201},
        {3, "IDS_DLG_SERVERLIST_WORKLOAD03", 1202, 1000434, "IDS_DLG_SERVERLIST_WORKLOAD03", 1202},
        {4, "IDS_DLG_SERVERLIST_WORKLOAD04", 1203, 0, nullptr, 10000},
        {5, "IDS_DLG_SERVERLIST_WORKLOAD05", 1314, 0, nullptr, 10000},
        {7, "IDS_EMPTY", 10000, 0, nullptr, 10000},
    };
    StartFrontEnd(); // the string table
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The keys are plain C strings, so their characters are compared rather than their
        // addresses.
        EXPECT_STREQ(DlgServerList::WorkloadTextKey(c.value), c.workloadKey);
        EXPECT_EQ(DlgServerList::WorkloadColorStyle(c.value), c.workloadColor);
        EXPECT_EQ(DlgServerList::NewMarkBGStyle(c.value), c.markStyle);
        // A null key in the table stands for an empty text.
        EXPECT_EQ(GetLineStateText(c.value), c.lineKey ? GetHUDString(c.lineKey) : CHUDString());
        EXPECT_EQ(GetLineStateColor(c.value), c.lineColor);
    }
}

TEST_F(ServerListTest, RememberedServerLastServerButtonAndTheBoxes) {
    // The setting must be on disk before the start, as the client reads it while it comes up.
    root_.Write("Profiles/SystemSetting.xml",
                "<Profile><Settings><Setting name=\"LastServer\" value=\"12\"/></Settings></Profile>");
    StartFrontEnd();
    WaitForFetches();
    EXPECT_EQ(g_pDlgServerList->GetRememberedId(), 12);
    EXPECT_EQ(Chosen(), 12) << "the remembered server is selected, not row 0";
    CHUDButton* last = g_pDlgServerList->m_ui.m_pBtnLastSvr;
    EXPECT_TRUE(last->IsVisible());
    // The button carries the name of server 12, taken from the fetched list.
    EXPECT_EQ(last->GetCaption(), L"龙吟古道");

    // The last-server button asks; cancelling forgets the remembered choice again.
    Select(0);
    g_pDlgServerList->OnLastServer();
    // While the question is open the remembered server takes the place of the selected row. The
    // row stays at server 7, so cancelling has something to fall back on.
    EXPECT_TRUE(g_pDlgServerList->IsUsingRemembered());
    EXPECT_EQ(Chosen(), 12);
    Press(g_pDlgServerList->GetPendingBox(), kMessageBoxCancel);
    EXPECT_FALSE(g_pDlgServerList->IsUsingRemembered());
    EXPECT_EQ(Chosen(), 7);

    // A server that is not open shows its tip with its own button, which fetches the list again.
    Select(2);
    // The same call serves open and closed servers. Server 123 is not open, so the pending box is
    // its tip and not a login confirmation.
    g_pDlgServerList->OnOk();
    TZorMessageBox* notOpen = g_pDlgServerList->GetPendingBox();
    ASSERT_NE(notOpen, nullptr);
    EXPECT_EQ(notOpen->GetLabel()->GetCaption(), L"星落海岸将于1月8日上午10点开放，届时欢迎您的到来！");
    EXPECT_EQ(notOpen->GetButtonWindow(0)->GetCaption(), GetHUDString("IDS_DLG_SERVER_NOOPEN_BTN"));
    Press(notOpen, kMessageBoxOk);
    EXPECT_TRUE(g_pDlgServerList->IsListFetchRunning());
    // The fetch fills the rows anew, so it has to end before a row is selected again.
    WaitForFetches();

    // The confirmation of an open server shows the login dialog; the server stays chosen.
    Select(0);
    g_pDlgServerList->OnOk();
    CHUDWindow* login = Active()->FindDialog("DlgLogin");
    ASSERT_NE(login, nullptr);
    // Checked before the button is pressed, so that the login dialog can only have been shown by
    // the confirmation.
    EXPECT_FALSE(login->IsVisible());
    Press(g_pDlgServerList->GetPendingBox(), kMessageBoxOk);
    EXPECT_TRUE(login->IsVisible());
    EXPECT_EQ(Chosen(), 7);

    // Hiding the list remembers the chosen server.
    g_pDlgServerList->Show(0);
    int saved = 0;
    ASSERT_NE(g_ProfileSystem, nullptr);
    EXPECT_TRUE(g_ProfileSystem->GetSetting("LastServer", saved));
    EXPECT_EQ(saved, 7);
}

TEST_F(ServerListTest, ConfirmedLastServerBecomesTheChosenRow) {
    root_.Write("Profiles/SystemSetting.xml",
                "<Profile><Settings><Setting name=\"LastServer\" value=\"12\"/></Settings></Profile>");
    StartFrontEnd();
    WaitForFetches();
    Select(0);
    // Row 0 was selected first, so server 12 can be chosen afterwards only through the confirmed
    // question.
    g_pDlgServerList->OnLastServer();
    Press(g_pDlgServerList->GetPendingBox(), kMessageBoxOk);
    CHUDWindow* login = Active()->FindDialog("DlgLogin");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->IsVisible());
    // Confirming ends the remembered state just as cancelling does. The difference is that server
    // 12 is now the chosen row itself, so the choice survives.
    EXPECT_FALSE(g_pDlgServerList->IsUsingRemembered());
    EXPECT_EQ(Chosen(), 12) << "the login goes to the confirmed last server";

    // OK on another row later is about that row: the server that is not open shows its tip.
    Select(2);
    // If the remembered state were still on, this would ask about server 12 instead of the row
    // just selected.
    g_pDlgServerList->OnOk();
    TZorMessageBox* box = g_pDlgServerList->GetPendingBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel()->GetCaption(), L"星落海岸将于1月8日上午10点开放，届时欢迎您的到来！");
    EXPECT_EQ(Chosen(), 123);
}

TEST_F(ServerListTest, TheMiniMapNamesTheChosenServerInItsLinesAndStatusTip) {
    StartFrontEnd();
    WaitForFetches();
    Select(1); // 龙吟古道, a level-5 server
    ASSERT_EQ(Chosen(), 12);
    // Character 77 enters the world on line 2 (the world's dialogs come with the first message).
    std::vector<std::string> fields = {"u16:177"};
    for (int i = 0; i < 177; ++i) fields.push_back("u32:" + std::to_string(i == 0 || i == 89 ? 77 : i == 42 ? 2 : 0));
    // Four texts close the message: the name and three empty ones.
    for (const char* text : {"str:Hero", "str:", "str:", "str:"}) fields.push_back(text);
    Game(3, fields);
    // The line list: line 1 idle, line 2 (the player's) busy.
    Game(35, {"u32:1", "u16:2", "u32:1", "u32:1", "u8:1", "u32:2", "u32:2", "u8:1"});
    Frames(1);
    ASSERT_NE(g_pDlgMiniMap, nullptr);
    CHUDMenu* menu = g_pDlgMiniMap->GetBranchMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->FindItemByID(0), nullptr);
    ASSERT_NE(menu->FindItemByID(1), nullptr);
    EXPECT_EQ(std::wstring(menu->FindItemByID(0)->GetCaption()),
              L"龙吟古道 1线    " + std::wstring(GetHUDString("IDS_DLG_SERVERLIST_WORKLOAD01")));
    EXPECT_EQ(std::wstring(menu->FindItemByID(1)->GetCaption()).rfind(L"龙吟古道 2线", 0), 0u);
    // The switch question names the server too.
    g_pDlgMiniMap->OnBranchChosen(0);
    ASSERT_NE(g_pDlgMiniMap->GetSwitchConfirmBox(), nullptr);
    EXPECT_NE(std::wstring(g_pDlgMiniMap->GetSwitchConfirmBox()->GetLabel()->GetCaption()).find(L"龙吟古道 1线"),
              std::wstring::npos);
    // The status tip, rebuilt once a second on the world screen, carries the server's level and line.
    CHUDInput_Instance().SetActiveScreen(2);
    // 1100 ms is more than the one second between two rebuilds, so the tip is due again in the
    // frames that follow.
    engine_->StepClock(1100);
    Frames(2);
    const std::wstring& tip = g_pDlgMiniMap->GetStatusText();
    EXPECT_NE(tip.find(L"\n服务器等级：5\n所在服务器：龙吟古道 2线\n"), std::wstring::npos) << std::string(tip.begin(), tip.end());
}

TEST_F(ServerListTest, SessionMessagesAreRelayedToTheShell) {
    // Stands in for the shell object and notes what it is asked.
    struct RecordingShell : IClientShellServices {
        std::vector<std::string> calls;
        void AddScreenEffect(std::int32_t) override {}
        void RemoveScreenEffect(std::int32_t) override {}
        void ClearScreenEffects() override {}
        void MarkPlayerMoving() override { calls.push_back("MarkPlayerMoving"); }
        void StopPlayerIfMoving() override { calls.push_back("StopPlayerIfMoving"); }
        void MarkInGameSession() override { calls.push_back("MarkInGameSession"); }
        void LeaveGameSession() override { calls.push_back("LeaveGameSession"); }
    };
    StartFrontEnd();
    WaitForFetches();
    RecordingShell recorder;
    // The recorder is a local object, so the previous services are kept here and put back at the
    // end; otherwise the client would hold a pointer to a dead object.
    IClientShellServices* shell = GetClientShellServices();
    SetClientShellServices(&recorder);
    // One session message per case with the single call it must lead to.
    const struct {
        std::uint32_t id;
        std::vector<std::string> fields;
        const char* call;
    } cases[] = {
        {1, {"str:tester_01"}, "MarkPlayerMoving"},
        {2, {}, "StopPlayerIfMoving"},
        {3, {}, "MarkInGameSession"},
        {4, {}, "LeaveGameSession"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied before each message, so that the comparison below also catches an extra or
        // repeated call.
        recorder.calls.clear();
        Game(c.id, c.fields);
        Frames(1);
        EXPECT_EQ(recorder.calls, std::vector<std::string>{c.call});
    }
    SetClientShellServices(shell);
}

TEST_F(ServerListTest, AccountProfileIsMadeFromTheDefaultsOnceWithASafeName) {
    root_.Write("Profiles/DefAccountSetting.xml",
                "<Profile><Settings><Setting name=\"ShowPower\" value=\"1\"/></Settings></Profile>");
    StartFrontEnd();
    WaitForFetches();
    // The folder name comes from the chosen server, id 7, written with two digits. In the second
    // account name each dot becomes %2E and the slash %2F, so the name cannot lead out of the
    // server's folder.
    const struct {
        const char* account;
        std::string file;
    } cases[] = {
        {"tester_01", "Server07/tester_01.xml"},
        {"../up", "Server07/%2E%2E%2Fup.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        // Message 1 brings the account name, and the profile is expected once message 7 has
        // followed it.
        Game(1, {std::string("str:") + c.account});
        Game(7);
        Frames(1);
        ASSERT_TRUE(std::filesystem::exists(ProfilesFile(c.file)));
        EXPECT_TRUE(g_ProfileAccount.IsLoaded());
        int value = 0;
        // ShowPower was written to the defaults alone, so finding it here shows that the new
        // profile was made from them.
        EXPECT_TRUE(g_ProfileAccount.GetSetting("ShowPower", value));
        EXPECT_TRUE(g_ProfileAccountDefault.IsLoaded());
    }
    EXPECT_FALSE(std::filesystem::exists(root_.File("up.xml")));

    // An existing account profile is loaded as it is, never overwritten.
    root_.Write("Profiles/Server07/tester_01.xml",
                "<Profile><Settings><Setting name=\"LastPlayer\" value=\"42\"/></Settings></Profile>");
    Game(1, {"str:tester_01"});
    Game(7);
    Frames(1);
    int last = 0;
    // LastPlayer is not among the defaults, so it can come only from the file written above.
    EXPECT_TRUE(g_ProfileAccount.GetSetting("LastPlayer", last));
    EXPECT_EQ(last, 42);
}

// The world may be entered before the character's login message: from the account's profile on, the option
// pages hold the account's options, and entering the world applies those (here no NPC hit-point bars).
TEST_F(ServerListTest, TheAccountsProfileFillsTheOptionPagesThatEnteringTheWorldApplies) {
    root_.Write("Profiles/DefAccountSetting.xml",
                "<Profile><Settings><Setting name=\"ShowHpHUD\" value=\"1\"/></Settings></Profile>");
    StartFrontEnd();
    WaitForFetches();
    Game(1, {"str:tester_01"});
    Game(7);
    Frames(1);
    ASSERT_NE(g_pPanelSysOptGameHead, nullptr);
    const PanelSysOptGameHead::Controls& head = g_pPanelSysOptGameHead->GetControls();
    // Of the three switches the defaults name just this one; the two missing settings must come
    // out as 0.
    EXPECT_EQ(head.m_pChkHP->GetCheck(), 1);
    EXPECT_EQ(head.m_pChkNPCHP->GetCheck(), 0);
    EXPECT_EQ(head.m_pChkPlayerHP->GetCheck(), 0);
    // Called directly, without entering the world. It carries the pages' values over to the head
    // labels, which are read next.
    ApplyStoredSettings();
    const HeadGUIMgr& labels = HeadGUIMgr_Instance();
    EXPECT_EQ(labels.GetHPBarSwitch(), 1);
    EXPECT_EQ(labels.GetNpcHPSwitch(), 0);
    EXPECT_EQ(labels.GetPlayerHPSwitch(), 0);
}

TEST_F(ServerListTest, LineDialogShowsTheServersLines) {
    StartFrontEnd();
    WaitForFetches();
    ASSERT_NE(g_pIntroAndThreadDlg, nullptr);
    // Builds message 29: the current line's id, the number of lines, then id, state and open flag
    // for each. The count is taken from the list, so the two cannot disagree.
    auto lines = [&](std::uint32_t current, std::vector<std::array<std::uint32_t, 3>> list) {
        std::vector<std::string> fields{"u32:" + std::to_string(current), "u16:" + std::to_string(list.size())};
        for (const auto& l : list) {
            fields.push_back("u32:" + std::to_string(l[0]));
            fields.push_back("u32:" + std::to_string(l[1]));
            fields.push_back("u8:" + std::to_string(l[2]));
        }
        Game(29, fields);
        Frames(1);
    };
    CHUDListView* view = g_pIntroAndThreadDlg->m_ui.m_pListView;
    // Returns a copy of the caption, so the text outlives the next refill of the list.
    auto caption = [&](int row, int column) {
        return static_cast<CHUDLabel*>(view->GetCell(row, column)->GetControl())->GetCaption();
    };

    lines(2, {{1, 1, 1}, {2, 3, 0}, {3, 4, 1}});
    EXPECT_TRUE(g_pIntroAndThreadDlg->IsVisible());
    ASSERT_EQ(view->GetRowCount(), 3);
    // The server name is that of row 0, which the list selects by itself after its first answer.
    EXPECT_EQ(caption(0, 0), L"青云初开 1线");
    EXPECT_EQ(caption(1, 1), GetHUDString("IDS_DLG_SERVERLIST_WORKLOAD03"));
    EXPECT_EQ(caption(2, 1), L"") << "state 4 has no text";
    EXPECT_EQ(view->GetCell(2, 1)->GetControl()->GetColorStyle(), CHUDRes_Instance().GetColorStyle(10000));
    // The current line from the message is selected in advance.
    EXPECT_EQ(g_pIntroAndThreadDlg->GetSelectedLineId(), 2);
    EXPECT_EQ(g_pIntroAndThreadDlg->CanEnterSelectedLine(), 0) << "line 2 is closed";
    EXPECT_EQ(g_pIntroAndThreadDlg->m_ui.m_pLblServerName->GetCaption(), L"当前线路：青云初开 2线");

    lines(9, {{1, 1, 1}, {3, 2, 1}});
    EXPECT_EQ(g_pIntroAndThreadDlg->GetSelectedLineId(), 1) << "an unknown current line selects row 0";
    EXPECT_EQ(g_pIntroAndThreadDlg->m_ui.m_pLblServerName->GetCaption(), L"当前线路：");

    // With no lines there is no row to fall back on, and 0 stands for no selection.
    lines(0, {});
    EXPECT_EQ(view->GetRowCount(), 0);
    EXPECT_EQ(g_pIntroAndThreadDlg->GetSelectedLineId(), 0);
}

TEST_F(ServerListTest, DestroyingTheDialogMidFetchCancelsAndJoins) {
    // A server of its own, so that the shared one does not get the slow answers.
    LocalWebServer slow(client_);
    ASSERT_TRUE(slow.Ready());
    // Connections are taken but answered only after a long pause: the fetches are still running.
    slow.SetAnswer("server.html", LocalWebServer::Answer{200, "<ServerList/>", false, 10000});
    slow.SetAnswer("svrlevel.xml", LocalWebServer::Answer{200, "<L/>", false, 10000});
    // Must be set before the start, since the first fetches begin with it. The final 1 lets it
    // overwrite the existing value; TearDown puts the shared server back.
    setenv("env_region_tag", slow.Root().c_str(), 1);
    StartFrontEnd();
    // If either fetch had already ended, the removal below would prove nothing about running ones.
    ASSERT_TRUE(g_pDlgServerList->IsListFetchRunning());
    ASSERT_TRUE(g_pDlgServerList->IsLevelFetchRunning());
    const auto before = std::chrono::steady_clock::now();
    // Asked for while the dialog still exists, because the removal destroys it.
    CHUDDesktop* screen = g_pDlgServerList->GetDesktop();
    ASSERT_NE(screen, nullptr);
    screen->RemoveDialog(g_pDlgServerList, true);
    // The dialog clears its global pointer when it is destroyed, which the helpers above rely on
    // when they test it for null.
    EXPECT_EQ(g_pDlgServerList, nullptr);
    // The answers are held back for 10 seconds, so ending within 5 is possible only if the fetches
    // are cancelled and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5)) << "no waiting for the answers";
    // Two more frames show that nothing left over from the fetches reaches for the destroyed
    // dialog.
    Frames(2);
}

} // namespace
} // namespace shelltest
