// The login dialog: what the account and password fields take, when the login button is enabled, the
// connect request and its progress, the refusals with their texts and focus, the close notices, the lost
// connection and the way back to the login screen.
#include "LoginFixture.h"
#include "GuiInterfaces/login/DlgCharSelExit.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/screens/DlgMessage_IDLink.h"
#include "engine/EngineWindow.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"

namespace shelltest {
namespace {

// Drives the login dialog with typed characters, clicks and injected game messages, then checks
// field state, focus, message box texts and what the client sent. Apart from the character table,
// each test begins with ShowLogin, since Fill and Focused both reach the dialog through its global
// pointer. Tests that look at outgoing traffic take SentSize just before the action and search
// from that index, so earlier messages never count. Injected messages are followed by a few frames
// before the result is read.
class LoginDialogTest : public LoginFixture {
protected:
    // StartAtLogin ends by choosing server row 0, so a click on the login button has an address to
    // connect to until a test clears that choice.
    DlgLogin* ShowLogin() {
        StartAtLogin();
        EXPECT_NE(g_pDlgLogin, nullptr);
        g_pDlgLogin->Show(1);
        Frames(1);
        return g_pDlgLogin;
    }
    // The texts are set whole instead of typed, and the button state is then recomputed
    // explicitly, so a click right after Fill acts on these texts.
    void Fill(const std::wstring& account, const std::wstring& password) {
        g_pDlgLogin->GetAccountEdit()->SetText(account);
        g_pDlgLogin->GetPasswordEdit()->SetText(password);
        g_pDlgLogin->UpdateLoginButton();
    }
    // Looks at the focus inside the dialog only; whether the screen's focus is on the dialog
    // itself is a separate question, which the refusal test checks through GetFocusWindow.
    bool Focused(CHUDWindow* field) const { return g_pDlgLogin->GetFocusChild() == field; }
};

TEST_F(LoginDialogTest, AccountTakesLettersDigitsOfAnyWidthAndUnderscore) {
    // 0xFF10 and 0xFF19 are the full-width digits 0 and 9, while 0xFF21 is the full-width letter
    // A: width is relaxed for digits but not for letters. 0x4E2D stands for the ideographs, which
    // are refused.
    const std::pair<wchar_t, bool> cases[] = {{L'a', true},  {L'Z', true},   {L'0', true},    {L'9', true},
                                              {L'_', true},  {0xFF10, true}, {0xFF19, true},  {L'-', false},
                                              {L' ', false}, {L'.', false},  {0x4E2D, false}, {0xFF21, false}};
    for (const auto& c : cases) EXPECT_EQ(DlgLogin::IsAccountChar(c.first), c.second) << int(c.first);
}

TEST_F(LoginDialogTest, TypedCharactersPassTheFilters) {
    DlgLogin* login = ShowLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(Focused(login->GetAccountEdit())) << "an empty remembered account focuses the account field";
    // A refused character is dropped without stopping the input: the hyphen vanishes and the b
    // after it still arrives.
    Type("a-b");
    EXPECT_EQ(login->GetAccountEdit()->GetText(), L"ab");
    Press(9); // Tab to the password
    ASSERT_TRUE(Focused(login->GetPasswordEdit()));
    Type("se cret");
    EXPECT_EQ(login->GetPasswordEdit()->GetText(), L"secret");
}

TEST_F(LoginDialogTest, LoginButtonFollowsTheLengths) {
    ShowLogin();
    ASSERT_NE(g_pDlgLogin, nullptr);
    struct Case {
        std::wstring account, password;
        bool enabled;
    };
    // The cases sit on both sides of each limit: an account of 3 is too short and 4 is enough, a
    // password of 5 is too short and 6 is enough, and for both 20 passes and 21 does not.
    const Case cases[] = {{L"abc", L"secret", false},
                          {L"abcd", L"secret", true},
                          {L"abcd", L"short", false},
                          {std::wstring(20, L'a'), std::wstring(20, L'p'), true},
                          {std::wstring(21, L'a'), L"secret", false},
                          {L"abcd", std::wstring(21, L'p'), false}};
    for (const Case& c : cases) {
        Fill(c.account, c.password);
        EXPECT_EQ(g_pDlgLogin->GetLoginButton()->IsEnable(), c.enabled) << c.account.size() << " " << c.password.size();
    }
}

TEST_F(LoginDialogTest, LoginSendsTheConnectRequestInTheSystemCodePage) {
    DlgLogin* login = ShowLogin();
    ASSERT_NE(login, nullptr);
    // The two ideographs make the encoding visible: in GBK they take two bytes each, so the
    // password travels as 8 bytes, where UTF-8 would give 10.
    Fill(L"player_01", L"密码abcd");
    const std::size_t mark = SentSize();
    login->GetLoginButton()->Click();
    const auto sent = SentWith(DlgLogin::kMsgConnectToServer, mark);
    // Must stop the test on failure, because sent[0] is read next.
    ASSERT_EQ(sent.size(), 1u);
    // The reader has one moving position, so the calls below must follow the order of the fields
    // in the message. AtEnd at the close proves that nothing comes after the password.
    PayloadReader r(sent[0]);
    EXPECT_EQ(r.U32(), 0u) << "plain login";
    EXPECT_EQ(r.EngineText(), "127.0.0.1");
    EXPECT_EQ(r.EngineText(), "7001");
    EXPECT_EQ(r.EngineText(), "player_01");
    // The literal is split because a, b, c and d are hex digits: written in one piece, they would
    // be taken as part of the \xEB escape.
    EXPECT_EQ(r.EngineText(), "\xC3\xDC\xC2\xEB" "abcd") << "GBK, not UTF-8";
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(login->GetPasswordEdit()->GetText().empty());
    EXPECT_FALSE(login->IsEnable()) << "the dialog waits for the answer";
    ASSERT_NE(login->GetProgressBox(), nullptr);
    EXPECT_TRUE(login->GetProgressBox()->IsVisible());
    EXPECT_EQ(TopBoxText(), GetHUDString("IDS_DLG_LOGIN_LOGINGING"));

    // The connection stages replace the text of the same box.
    TZorMessageBox* progress = login->GetProgressBox();
    Game(17, {"u32:1", "u32:0"});
    Frames(1);
    // Comparing the pointers shows that the box was reused and not closed and replaced by a new
    // one.
    EXPECT_EQ(login->GetProgressBox(), progress);
    EXPECT_EQ(TopBoxText(), GetHUDString("IDS_LOGIN_CONNECT_GATE"));
    // The first value is now 0 instead of 1, and the text set by the previous message has to
    // survive it.
    Game(17, {"u32:0", "u32:5"});
    Frames(1);
    EXPECT_EQ(TopBoxText(), GetHUDString("IDS_LOGIN_CONNECT_GATE")) << "an error stage changes nothing";
}

TEST_F(LoginDialogTest, RequestThatCannotGoOutLeavesTheDialogUsable) {
    DlgLogin* login = ShowLogin();
    ASSERT_NE(login, nullptr);
    Fill(L"player_01", L"secret");
    // Both texts are within the accepted lengths, so the cleared server choice is what keeps the
    // request from going out.
    ChooseServer(-1);
    const std::size_t mark = SentSize();
    login->GetLoginButton()->Click();
    EXPECT_TRUE(SentWith(DlgLogin::kMsgConnectToServer, mark).empty());
    EXPECT_TRUE(login->IsEnable());
    EXPECT_EQ(login->GetProgressBox(), nullptr);
}

TEST_F(LoginDialogTest, RefusalsShowTheirTextAndReturnTheFocus) {
    DlgLogin* login = ShowLogin();
    ASSERT_NE(login, nullptr);
    struct Case {
        std::uint32_t code;
        std::wstring text;
        bool passwordFocus;
    };
    // Codes 3 and 4 share one text and put the focus on the password; the other rows put it on the
    // account. An empty text means that no box may be showing.
    const Case cases[] = {
        {3, GetHUDString("IDS_DLG_LOGIN_AUTH_RESULT_WRONGACCOUNT_PASSWORD"), true},
        {4, GetHUDString("IDS_DLG_LOGIN_AUTH_RESULT_WRONGACCOUNT_PASSWORD"), true},
        {26, GetHUDString("IDS_DLG_LOGIN_AUTH_RESULT_SVRFULL"), false},
        {31, platform::FormatWide(GetHUDString("IDS_AUTH_RESULT_SESSION_ALREADY_ACTIVITY"), 42), false},
        {12, L"", false},
        {40, L"", false},
    };
    // Each round logs in again, so it also depends on the previous refusal having left the dialog
    // enabled and its box closed.
    for (const Case& c : cases) {
        Fill(L"player_01", L"secret");
        login->GetLoginButton()->Click();
        // The value 42 goes along with every code, but among the expected texts only the one for
        // code 31 has it formatted in.
        Game(20, {"u32:" + std::to_string(c.code), "u32:42"});
        Frames(1);
        EXPECT_TRUE(login->IsEnable()) << c.code;
        // The progress box may be either gone or merely hidden; both count as finished.
        EXPECT_FALSE(login->GetProgressBox() && login->GetProgressBox()->IsVisible()) << c.code;
        EXPECT_EQ(TopBoxText(), c.text) << c.code;
        CHUDEditBox* field = c.passwordFocus ? login->GetPasswordEdit() : login->GetAccountEdit();
        EXPECT_TRUE(Focused(field)) << c.code;
        // A click on the box's OK closes it, and the field has the keys again: what is typed goes there.
        if (TZorMessageBox* box = TopBox()) {
            ASSERT_NE(box->GetButtonWindow(0), nullptr);
            const HUD_RECT ok = box->GetButtonWindow(0)->GetScreenRect();
            // Aims at the middle of the button: one at x 100 with width 80 is hit at 140.
            const HUD_POSITION at(ok.pos.x + ok.size.width / 2, ok.pos.y + ok.size.height / 2);
            // Goes through the engine's mouse input, unlike CloseTopBox, which calls Click on the
            // button directly. This way the hit test and the focus change of a real click take
            // part.
            engine_->Mouse(engine::kWmMouseMove, at.x, at.y);
            engine_->Mouse(engine::kWmLButtonDown, at.x, at.y);
            engine_->Mouse(engine::kWmLButtonUp, at.x, at.y);
            Frames(1);
        }
        EXPECT_EQ(TopBoxText(), L"") << c.code;
        EXPECT_EQ(CHUDInput_Instance().GetActiveScreen()->GetFocusWindow(), login) << c.code;
        EXPECT_TRUE(Focused(field)) << c.code;
        // Emptied first, so that the comparison below sees just the typed characters and not the
        // account left over from Fill.
        field->SetText(CHUDString());
        Type("abc123");
        EXPECT_EQ(field->GetText(), L"abc123") << c.code;
    }
}

TEST_F(LoginDialogTest, ServerNoticesShowTheirTextAndEndTheSessionWhenTheySay) {
    // Counts the player logouts that reach the client (the loop-back of a session that ends).
    struct LogoutWatch {
        int count = 0;
        int OnMessage(std::uint32_t, engine::MessageReader*) {
            ++count;
            return 0;
        }
    } logouts;
    DlgLogin* login = ShowLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(g_pDlgCharSelExit, nullptr);
    MakeWorldDialogs(); // as the first message from the server would
    ASSERT_NE(g_pDlgMessageIDLink, nullptr);
    // The subscription holds the address of a local object, so it has to be removed before the
    // test returns; the Unsubscribe after the loop does that.
    DataLayer_Instance().Subscribe(4, NewDataLayerMessageHandler(&logouts, &LogoutWatch::OnMessage));
    struct Case {
        const char* name;
        std::uint32_t id;
        std::vector<std::string> fields;
        std::wstring text;  // the box shown ("" none)
        bool enables;       // the dialog and the exit menu are enabled again
        bool accountFocus;  // the account field takes the focus
        bool notice;        // the play-time notice was shown
        bool endsSession;   // return to login sent and the player logout looped back
    };
    const Case cases[] = {
        {"9 connect failed", 9, {}, GetHUDString("IDS_DLG_LOGIN_CONNECT_TO_SERVER_FAILED"), true, true, false, false},
        {"12 version refused", 12, {}, GetHUDString("IDS_DLG_LOGIN_VERSION_FAILED"), true, true, false, false},
        {"14 chat connection lost", 14, {}, GetHUDString("IDS_DLG_LOGIN_LOST_CONNECTION_CHAT"), false, true, false,
         false},
        {"22 kind 2 at 600 s counts as 10800 s: time is up", 22, {"u32:2", "u32:600"}, L"", false, true, true, true},
        {"22 kind 1 at 600 s: a tip only", 22, {"u32:1", "u32:600"}, L"", false, false, true, false},
        {"23 kicked out with a reason", 23, {"u64:5", "u32:6", "str:服务器维护"}, L"服务器维护", false, true, false,
         true},
        {"739 map missing", 739, {}, GetHUDString("IDS_MAP_MISS_PROMPT"), false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both dialogs start disabled with the focus on the password, so an enable or a move to
        // the account field can only come from the message under test.
        login->Enable(0);
        g_pDlgCharSelExit->Enable(0);
        login->SetFocusWindow(login->GetPasswordEdit());
        logouts.count = 0;
        bool noticeShown = false;
        // Keyed by frame number and installed before the message is delivered, so the close click
        // is already waiting when the notice opens. A step that finds no notice does nothing.
        std::map<std::uint64_t, std::function<void()>> steps;
        for (std::uint64_t f = 1; f <= 6; ++f)
            steps[f] = [&noticeShown] {
                if (!g_pDlgMessageIDLink->IsVisible()) return;
                noticeShown = true;
                g_pDlgMessageIDLink->GetCloseButton()->Click();
            };
        Script(steps);
        const std::size_t mark = SentSize();
        Game(c.id, c.fields);
        Frames(3);
        EXPECT_EQ(TopBoxText(), c.text);
        // IsEnable yields an integer, so it is turned into a bool before it is compared with the
        // flag.
        EXPECT_EQ(login->IsEnable() != 0, c.enables);
        EXPECT_EQ(g_pDlgCharSelExit->IsEnable() != 0, c.enables);
        EXPECT_EQ(Focused(login->GetAccountEdit()), c.accountFocus);
        EXPECT_EQ(noticeShown, c.notice);
        EXPECT_EQ(SentWith(DlgLogin::kMsgReturnToLogin, mark).size(), c.endsSession ? 1u : 0u);
        EXPECT_EQ(logouts.count, c.endsSession ? 1 : 0);
        // Leaves no box behind, or the next case would read this one's text; with no box up it
        // just runs a frame.
        CloseTopBox();
    }
    DataLayer_Instance().Unsubscribe(4, &logouts);
    Frames(1);
}

TEST_F(LoginDialogTest, CloseNoticesSendTheReturnOnOk) {
    ShowLogin();
    // A null name marks a reason that shows no box and sends nothing.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {1, "IDS_CLOSE_CONFIRM_EXPIRED"}, {10, "IDS_CLOSE_CONFIRM_ANOTHER_LOGIN"}, {3, nullptr}, {9, nullptr}};
    for (const auto& c : cases) {
        const std::size_t mark = SentSize();
        Game(32, {"u32:" + std::to_string(c.first)});
        Frames(1);
        EXPECT_EQ(TopBoxText(), c.second ? GetHUDString(c.second) : std::wstring()) << c.first;
        CloseTopBox();
        // The mark was taken before the notice came in, so a return sent on arrival as well as on
        // OK would count as 2 and fail.
        EXPECT_EQ(SentWith(DlgLogin::kMsgReturnToLogin, mark).size(), c.second ? 1u : 0u) << c.first;
    }
}

TEST_F(LoginDialogTest, LostConnectionAsksThenReturnsAndTheLoginScreenComesBack) {
    ShowLogin();
    ASSERT_NE(g_pDlgLogin, nullptr);
    // The leading bit tells whether a 32-bit code follows. With 0 the plain text is expected; with
    // 1 the 77 is formatted into the other text.
    const std::pair<std::vector<std::string>, std::wstring> cases[] = {
        {{"bits1:0"}, GetHUDString("IDS_DLG_LOGIN_LOST_CONNECTION")},
        {{"bits1:1", "u32:77"}, platform::FormatWide(GetHUDString("IDS_DLG_LOGIN_LOST_CONNECTION_FMT"), 77)}};
    for (const auto& c : cases) {
        std::vector<std::wstring> asked;
        // Has to be set up before the message goes in, since the question is modal and is answered
        // from within the frames that run while it is up.
        AnswerModals(&asked);
        const std::size_t mark = SentSize();
        Game(13, c.first);
        Frames(3);
        // Comparing the whole list also proves that the question was asked exactly once.
        EXPECT_EQ(asked, std::vector<std::wstring>{c.second});
        EXPECT_EQ(SentWith(DlgLogin::kMsgReturnToLogin, mark).size(), 1u);
    }
    // The server's answer brings the login dialog back on the login screen, alone.
    g_pDlgLogin->Show(0);
    // The dialog was hidden just before, so its being visible afterwards is the work of this
    // message.
    Game(28);
    Frames(1);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetScreenId(), 1);
    EXPECT_TRUE(g_pDlgLogin->IsVisible());
    EXPECT_FALSE(g_pDlgServerList->IsVisible());
}

TEST_F(LoginDialogTest, RememberedAccountIsStoredOnHideAndFilledOnShow) {
    DlgLogin* login = ShowLogin();
    ASSERT_NE(login, nullptr);
    Fill(L"player_01", L"secret");
    login->GetSaveAccountCheck()->SetCheck(1);
    login->Show(0);
    login->Show(1);
    Frames(1);
    EXPECT_EQ(login->GetAccountEdit()->GetText(), L"player_01");
    EXPECT_TRUE(login->GetPasswordEdit()->GetText().empty());
    // With the account already filled in, the focus goes to the password, unlike the first show
    // with an empty account.
    EXPECT_TRUE(Focused(login->GetPasswordEdit()));
    EXPECT_EQ(login->GetSaveAccountCheck()->GetCheck(), 1);
    // The password is not remembered, and a length of 0 is below the minimum, so the button stays
    // off.
    EXPECT_FALSE(login->GetLoginButton()->IsEnable());

    // Hiding with the box unticked must also drop the account stored by the earlier hide, not just
    // skip storing a new one.
    login->GetSaveAccountCheck()->SetCheck(0);
    login->Show(0);
    login->Show(1);
    Frames(1);
    EXPECT_TRUE(login->GetAccountEdit()->GetText().empty());
    EXPECT_EQ(login->GetSaveAccountCheck()->GetCheck(), 0);
}

TEST_F(LoginDialogTest, EnterMovesThroughTheFieldsBeforeItLogsIn) {
    DlgLogin* login = ShowLogin();
    ASSERT_NE(login, nullptr);
    // Key 13 is Enter. On an empty account it leaves the focus where it is; the second press, with
    // the account typed, moves on to the password, and the third sends the request.
    Press(13);
    EXPECT_TRUE(Focused(login->GetAccountEdit()));
    Type("player_01");
    Press(13);
    EXPECT_TRUE(Focused(login->GetPasswordEdit()));
    Type("secret");
    const std::size_t mark = SentSize();
    Press(13);
    EXPECT_EQ(SentWith(DlgLogin::kMsgConnectToServer, mark).size(), 1u);
}

TEST_F(LoginDialogTest, LogoutSendsTheDisconnect) {
    ShowLogin();
    const std::size_t mark = SentSize();
    // Called without any login before it in this test: the disconnect goes out all the same.
    EXPECT_EQ(LogoutFromServerImpl(), 1);
    EXPECT_EQ(SentWith(DlgLogin::kMsgDisconnectFromServer, mark).size(), 1u);
}

} // namespace
} // namespace shelltest
