// The partner and operator logins: the answer record, the login window and the ticket libraries (their
// answers coming from the caller's thread or their own), the refusals, and the operator's token login.
#include <algorithm>
#include <filesystem>
#include <mutex>

#include "LoginFixture.h"
#include "GuiInterfaces/login/DlgHarrierLogin.h"
#include "GuiInterfaces/login/DlgVemuLogin.h"
#include "engine/PartnerLogin.h"
#include "host/HostClient.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Log.h"
#include "platform/RuntimeModule.h"
#include "services/cmdline/CommandLine.h"
#include "services/crypto/Base64.h"

namespace shelltest {
namespace {

// The test controls of one partner library (the shell's handle and this one share its state).
struct PartnerControls {
    // A library that can't be opened leaves every pointer null, and so does a symbol it doesn't
    // export. The tests therefore assert one of the pointers before they call through it.
    explicit PartnerControls(const std::string& path) : module(platform::OpenModule(path)) {
        if (!module) return;
        setAnswer = reinterpret_cast<engine::PartnerTestSetAnswerFn>(platform::FindModuleSymbol(module, "QmTestSetAnswer"));
        setThread = reinterpret_cast<engine::PartnerTestSetThreadFn>(platform::FindModuleSymbol(module, "QmTestSetThread"));
        calls = reinterpret_cast<engine::PartnerTestCallsFn>(platform::FindModuleSymbol(module, "QmTestCalls"));
        hookCalls =
            reinterpret_cast<engine::PartnerTestHookCallsFn>(platform::FindModuleSymbol(module, "QmTestHookCalls"));
    }
    // The function pointers lead into the module, so they must not be called once this object has
    // gone. In the tests it is a local, which dies at the end of the test body, before TearDown
    // runs.
    ~PartnerControls() {
        if (module) platform::CloseModule(module);
    }
    platform::ModuleHandle module = nullptr;
    engine::PartnerTestSetAnswerFn setAnswer = nullptr;
    engine::PartnerTestSetThreadFn setThread = nullptr;
    engine::PartnerTestCallsFn calls = nullptr;
    engine::PartnerTestHookCallsFn hookCalls = nullptr;
};

class PartnerLoginTest : public LoginFixture {
protected:
    // The library folder is static state of the dialog class and would outlast this test, so it is
    // reset before the fixture's own teardown.
    void TearDown() override {
        DlgHarrierLogin::SetLibraryFolder("");
        LoginFixture::TearDown();
    }
    // The list is taken by value so that the program name can be put in front as word 0, where
    // argv[0] stands. An empty list therefore still passes one word and no options.
    void SetCommandLine(std::vector<const char*> words) {
        words.insert(words.begin(), "zorhost");
        CommandLine::Instance().SetWords(static_cast<int>(words.size()), words.data());
    }
    // Frames until a connect request went out (answers from a library thread take a moment).
    std::vector<host::SentMessage> WaitForConnect(std::size_t mark) {
        // The sent messages are looked at before each frame, so an answer that came on the
        // caller's thread returns without running one. After 200 frames the list comes back empty,
        // which is why callers assert its size.
        for (int i = 0; i < 200; ++i) {
            auto sent = SentWith(8, mark);
            if (!sent.empty()) return sent;
            Frames(1);
        }
        return {};
    }
    static std::string Library(const char* name) { return std::string(ZOR_PARTNER_DIR) + "/" + name; }
};

TEST_F(PartnerLoginTest, AnswerRecordKeepsEachFieldInItsRoom) {
    // In the text form the account and the credential stand back to back, and only the length
    // passed with them tells where to split: 5 gives "abcde" and "TOKEN-1". The zeros end the
    // credential.
    const std::string window = std::string("abcdeTOKEN-1") + std::string(120, '\0');
    HarrierLoginRecord r = HarrierLoginRecord::FromAnswer(window.data(), 5);
    EXPECT_EQ(r.Account(), "abcde");
    EXPECT_EQ(r.CredentialText(), "TOKEN-1");

    // The length 30 is more than the account's room. The account is cut to 22 bytes, but the
    // credential is still read from offset 30 and gives "T"; reading from offset 22 would give
    // eight more letters "a" first.
    const std::string longAccount = std::string(30, 'a') + "T" + std::string(120, '\0');
    r = HarrierLoginRecord::FromAnswer(longAccount.data(), 30);
    EXPECT_EQ(r.Account(), std::string(22, 'a')) << "an account fills its 22 bytes, no terminator needed";
    EXPECT_EQ(r.CredentialText(), "T");

    // The credential has 100 bytes of room, so 50 of the 150 characters are dropped.
    const std::string longCredential = "ab" + std::string(150, 'c') + '\0';
    r = HarrierLoginRecord::FromAnswer(longCredential.data(), 2);
    EXPECT_EQ(r.CredentialText(), std::string(100, 'c'));

    // With 1 as the second argument the buffer has a fixed layout: the credential in bytes 0 to
    // 99, the account from byte 100. The zero at byte 105 ends "guest"; without it the 0x01
    // filling would be read as part of the account.
    std::string block(128, '\x01');
    block.replace(100, 5, "guest");
    block[105] = 0;
    r = HarrierLoginRecord::FromAnswer(block.data(), 1);
    EXPECT_EQ(r.Account(), "guest");
    EXPECT_EQ(r.bytes[0], 1) << "a binary credential is copied as it is";
}

TEST_F(PartnerLoginTest, LoginWindowAnswerFromTheLibrarysThreadBecomesTheConnectRequest) {
    DlgHarrierLogin::SetLibraryFolder(ZOR_PARTNER_DIR);
    PartnerControls window(Library("qmLogin.dll"));
    ASSERT_NE(window.setAnswer, nullptr);
    const std::string answer = "abcdeTOKEN-1";
    // The answer is put in place before Show, because the library may give it as soon as the
    // window opens. The last argument, 5, is the length of the account within the 12 characters.
    window.setAnswer(answer.data(), static_cast<int>(answer.size()), 5);
    window.setThread(1);
    StartAtLogin({"HarrierLogin 1"});
    ASSERT_NE(g_pDlgHarrierLogin, nullptr);
    ASSERT_EQ(g_pDlgLogin, g_pDlgHarrierLogin);
    // The mark is taken before Show, since the answer comes from another thread and the request
    // may go out at any time after it.
    const std::size_t mark = SentSize();
    g_pDlgHarrierLogin->Show(1);
    EXPECT_TRUE(g_pDlgHarrierLogin->IsLoginWindowOpen());
    EXPECT_TRUE(g_pDlgHarrierLogin->AreDeviceHooksInstalled());
    const auto sent = WaitForConnect(mark);
    ASSERT_EQ(sent.size(), 1u);
    // Each read moves on through the payload, so the fields must be taken in the order they were
    // written: login type, host, port, account, credential.
    PayloadReader r(sent[0]);
    EXPECT_EQ(r.U32(), 0u) << "a text credential logs in as type 0";
    EXPECT_EQ(r.EngineText(), "127.0.0.1");
    EXPECT_EQ(r.EngineText(), "7001");
    EXPECT_EQ(r.EngineText(), "abcde");
    EXPECT_EQ(r.EngineText(), "TOKEN-1");

    // The library sees the window's messages while its window is up.
    const int before = window.hookCalls(5);
    Press(65);
    EXPECT_GT(window.hookCalls(5), before);
}

TEST_F(PartnerLoginTest, TheWindowsOverlayDrawsOnEveryScreenAndEachFailedFrameCallLetsTheFrameRunOn) {
    DlgHarrierLogin::SetLibraryFolder(ZOR_PARTNER_DIR);
    PartnerControls window(Library("qmLogin.dll"));
    ASSERT_NE(window.hookCalls, nullptr);
    StartAtLogin({"HarrierLogin 1"});
    ASSERT_NE(g_pDlgHarrierLogin, nullptr);
    g_pDlgHarrierLogin->Show(1);
    Frames(1);
    ASSERT_TRUE(g_pDlgHarrierLogin->IsVisible());
    host::HostClient& client = Client();
    // A frame call that fails prints its line and the frame goes on to its end: the HUD pass (Begin2D to
    // End2D), End3D and the flip. The big-map screen (3) skips the camera only.
    struct Row {
        const char* failing; // null: none
        int screen;
        std::vector<std::string> printed;
        std::vector<std::string> calls;
    };
    // This is the whole record of one frame. The second ClearFrame belongs to the HUD pass,
    // between Begin2D and End2D. RenderCamera has no entry here, so only its error line can tell
    // whether the camera was drawn.
    const std::vector<std::string> all = {"ClearFrame", "Start3D", "Begin2D", "ClearFrame", "End2D", "End3D", "FlipScreen"};
    // A failing RenderCamera prints its line on screen 1 and nothing on screen 3, which shows that
    // screen 3 doesn't call it. A failing flip prints two lines, because it also makes Render
    // report an error.
    const std::vector<Row> rows = {
        {nullptr, 1, {}, all},
        {nullptr, 3, {}, all},
        {"Start3D", 1, {"Error in Start3D()"}, all},
        {"Start3D", 3, {"Error in Start3D()"}, all},
        {"RenderCamera", 1, {"Error in RenderCamera()"}, all},
        {"RenderCamera", 3, {}, all},
        {"End3D", 1, {"Error in End3D()"}, all},
        {"FlipScreen", 1, {"Error in FlipScreen()", "Error in Render()"}, all},
        {"FlipScreen", 3, {"Error in FlipScreen()", "Error in Render()"}, all},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.failing ? row.failing : "none") + " on screen " + std::to_string(row.screen));
        ASSERT_NE(CHUDInput_Instance().SetActiveScreen(row.screen), nullptr);
        // The set is emptied before each row so that only the call named in the row fails, and
        // again after the frame so that the failure doesn't reach later frames.
        client.failingFrameCalls.clear();
        if (row.failing) client.failingFrameCalls.insert(row.failing);
        const int overlays = window.hookCalls(3);
        // Only lines logged after this mark and starting with the nine characters "Error in " are
        // compared, so other log output can't upset a row.
        const std::size_t mark = engine_->LogLines().size();
        // Exactly one frame runs, because the checks below expect one more overlay call and the
        // calls of a single frame.
        Frames(1);
        client.failingFrameCalls.clear();
        EXPECT_EQ(window.hookCalls(3), overlays + 1) << "the login window's overlay";
        std::vector<std::string> printed;
        const std::vector<std::string> lines = engine_->LogLines();
        for (std::size_t i = mark; i < lines.size(); ++i)
            if (lines[i].compare(0, 9, "Error in ") == 0) printed.push_back(lines[i]);
        EXPECT_EQ(printed, row.printed);
        EXPECT_EQ(engine_->frameCalls, row.calls);
    }
    CHUDInput_Instance().SetActiveScreen(1);
}

TEST_F(PartnerLoginTest, BinaryCredentialGoesInBase64WithItsLoginType) {
    DlgHarrierLogin::SetLibraryFolder(ZOR_PARTNER_DIR);
    PartnerControls window(Library("qmLogin.dll"));
    ASSERT_NE(window.setAnswer, nullptr);
    // The block is 122 bytes long: 100 for the credential and 22 for the account.
    std::string block(122, '\0');
    // The pattern holds bytes that a text copy would damage. At i = 73 the value is 512, which is
    // stored as 0, so treating the credential as a string would cut it there; from i = 19 (134) on
    // there are also bytes above 127.
    for (int i = 0; i < 100; ++i) block[i] = static_cast<char>(i * 7 + 1);
    block.replace(100, 5, "guest");
    window.setAnswer(block.data(), 122, 1);
    window.setThread(0);
    StartAtLogin({"HarrierLogin 1"});
    const std::size_t mark = SentSize();
    g_pDlgHarrierLogin->Show(1);
    const auto sent = WaitForConnect(mark);
    ASSERT_EQ(sent.size(), 1u);
    PayloadReader r(sent[0]);
    EXPECT_EQ(r.U32(), 1u);
    // The host and the port are read only to reach the account behind them.
    r.EngineText();
    r.EngineText();
    EXPECT_EQ(r.EngineText(), "guest");
    std::string expected;
    ASSERT_TRUE(Base64Encode(block.data(), 100, expected));
    const std::string password = r.EngineText();
    // Base64 turns each started group of 3 bytes into 4 characters: 100 bytes make 34 groups, the
    // last with a single byte, and so 136 characters.
    EXPECT_EQ(password.size(), 136u);
    EXPECT_EQ(password, expected);
}

TEST_F(PartnerLoginTest, TicketLoginLogsTheCodeOnlyAndFallsBackWithoutItsLibrary) {
    DlgHarrierLogin::SetLibraryFolder(ZOR_PARTNER_DIR);
    PartnerControls ticket(Library("QmLoginLite.dll"));
    PartnerControls window(Library("qmLogin.dll"));
    ASSERT_NE(ticket.setAnswer, nullptr);
    std::string block(122, '\0');
    // The credential is a text that can be searched for, so that the log check below can prove it
    // was not written out.
    block.replace(0, 12, "SECRET-TOKEN");
    block.replace(100, 5, "guest");
    ticket.setAnswer(block.data(), 122, 0);
    ticket.setThread(1);
    StartAtLogin({"HarrierLogin 1"});
    SetCommandLine({"-g", "ticket-text"});
    // The answer comes from the library's own thread, so the sink may be called from there while
    // this thread reads the lines.
    std::mutex logMutex;
    std::vector<std::string> logLines;
    platform::SetLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        logLines.push_back(line);
    });
    // The calls are counted before Show and compared afterwards, so the check holds whatever the
    // window library was asked earlier.
    const int windowCalls = window.calls();
    const std::size_t mark = SentSize();
    g_pDlgHarrierLogin->Show(1);
    ASSERT_EQ(WaitForConnect(mark).size(), 1u);
    EXPECT_FALSE(g_pDlgHarrierLogin->IsLoginWindowOpen());
    EXPECT_EQ(window.calls(), windowCalls) << "no login window with a ticket";
    {
        // The lock is held only within this block. The sink takes the same mutex, which is not
        // recursive, so a line logged by this thread while holding it would deadlock.
        std::lock_guard<std::mutex> lock(logMutex);
        EXPECT_NE(std::find(logLines.begin(), logLines.end(), "KVIDLoginCallBack code 0"), logLines.end());
        for (const std::string& line : logLines) EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;
    }
    // The sink refers to the two locals above, so it is removed while they still exist.
    platform::SetLogSink({});

    // Without the ticket library the login window is opened instead.
    g_pDlgHarrierLogin->Show(0);
    const std::string folder = root_.File("partner");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(Library("qmLogin.dll"), folder + "/qmLogin.dll");
    DlgHarrierLogin::SetLibraryFolder(folder);
    g_pDlgHarrierLogin->Show(1);
    EXPECT_TRUE(g_pDlgHarrierLogin->IsLoginWindowOpen());
}

TEST_F(PartnerLoginTest, RefusalsGiveUpToTheServerList) {
    DlgHarrierLogin::SetLibraryFolder("/nonexistent");
    StartAtLogin({"HarrierLogin 1"});
    g_pDlgHarrierLogin->Show(1);
    EXPECT_FALSE(g_pDlgHarrierLogin->IsLoginWindowOpen()) << "no library: nothing runs";
    ASSERT_FALSE(messageBoxes_.empty());
    EXPECT_EQ(messageBoxes_.back(), "Load QmLogin.dll failed");

    // A KVID refusal shows its text; OK gives up.
    g_pDlgServerList->Show(0);
    Game(680, {"u32:4"});
    Frames(1);
    EXPECT_EQ(TopBoxText(), GetHUDString("IDS_KVID_LOGINFAILED_INCORRECTKVID"));
    // The mark stands before the box is closed, because it is the OK that sends message 15.
    std::size_t mark = SentSize();
    CloseTopBox();
    EXPECT_FALSE(g_pDlgHarrierLogin->IsVisible());
    EXPECT_TRUE(g_pDlgServerList->IsVisible());
    EXPECT_EQ(SentWith(15, mark).size(), 1u);

    // A wrong account or password gives up without a text.
    g_pDlgHarrierLogin->Show(1);
    g_pDlgServerList->Show(0);
    Game(20, {"u32:3", "u32:0"});
    Frames(1);
    EXPECT_EQ(TopBoxText(), L"");
    EXPECT_TRUE(g_pDlgServerList->IsVisible());
}

TEST_F(PartnerLoginTest, OperatorLogsInWithTheLaunchersTokenAndRenewsIt) {
    StartAtLogin({"HarrierLogin 2"});
    ASSERT_NE(g_pDlgVemuLogin, nullptr);
    SetCommandLine({"-acc", "vemu_user", "-token", "tok-1234"});
    // The options are read again because the command line was replaced after the start. Show then
    // sends the request within the call, so no frames are needed before looking for it.
    g_pDlgVemuLogin->ReadLaunchOptions();
    std::size_t mark = SentSize();
    g_pDlgVemuLogin->Show(1);
    auto sent = SentWith(8, mark);
    ASSERT_EQ(sent.size(), 1u);
    PayloadReader r(sent[0]);
    EXPECT_EQ(r.U32(), 2u);
    r.EngineText();
    r.EngineText();
    EXPECT_EQ(r.EngineText(), "vemu_user");
    EXPECT_EQ(r.EngineText(), "tok-1234");

    struct Case {
        std::string message;
        std::wstring shown;
    };
    // The number at the start of the message picks the text: 205 gives the token error, another
    // number such as 999 the unknown failure, and a message without a number is shown as it is.
    const Case cases[] = {{"205 token expired", GetHUDString("IDS_VEMU_TOKEN_ERR")},
                          {"999 whatever", GetHUDString("IDS_KVID_LOGINFAILEDU_NKNOWFAILURE")},
                          {"busy", L"busy"}};
    for (const Case& c : cases) {
        Game(20, {"u32:29", "u32:0", "estr:" + c.message, "estr:tok-5678"});
        Frames(1);
        EXPECT_EQ(TopBoxText(), c.shown) << c.message;
        // Each box is closed before the next refusal, so TopBoxText reads the box of its own case.
        CloseTopBox();
    }
    EXPECT_EQ(g_pDlgVemuLogin->GetToken(), "tok-5678");
    // This refusal carries a token that is too short, so the one taken from the refusals above
    // must still be there.
    Game(20, {"u32:29", "u32:0", "estr:busy", "estr:abc"});
    Frames(1);
    EXPECT_EQ(g_pDlgVemuLogin->GetToken(), "tok-5678") << "a token of 3 characters is not taken";
    CloseTopBox();
    // Message 19 brings a new token without any refusal, and it replaces the stored one.
    Game(19, {"estr:tok-9999"});
    Frames(1);
    EXPECT_EQ(g_pDlgVemuLogin->GetToken(), "tok-9999");
}

TEST_F(PartnerLoginTest, OperatorWithoutLaunchOptionsStopsTheClient) {
    StartAtLogin({"HarrierLogin 2"});
    // Only the program name is left on the command line, so the account stays empty. Show then
    // sends no connect request, and closing the message box is what asks the client to quit.
    SetCommandLine({});
    g_pDlgVemuLogin->ReadLaunchOptions();
    ASSERT_TRUE(g_pDlgVemuLogin->GetAccount().empty());
    const std::size_t mark = SentSize();
    g_pDlgVemuLogin->Show(1);
    EXPECT_TRUE(SentWith(8, mark).empty());
    EXPECT_EQ(TopBoxText(), GetHUDString("IDS_INVALID_LOGIN_PARAM"));
    CloseTopBox();
    EXPECT_TRUE(engine_->QuitRequested());
}

} // namespace
} // namespace shelltest
