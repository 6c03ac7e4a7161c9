// The login road's answers cut short. Each handler reads its whole message before it acts: a payload that is
// empty or lacks its last field is refused with one line in the log, and nothing changes: no request goes
// out, no window opens, closes or is enabled, no box is asked and the play-time notice stays shut. The
// whole message, delivered after the cut ones, still acts.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GuiInterfaces/login/DlgHarrierLogin.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/login/DlgVemuLogin.h"
#include "GuiInterfaces/screens/DlgMessage_IDLink.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "login/LoginFixture.h"
#include "services/cmdline/CommandLine.h"
#include "services/text/TextConversion.h"

namespace shelltest {
namespace {

std::string AskedText(const std::wstring& text) {
    std::string out;
    WideToString(text, out, true);
    return out;
}

struct LoginCutRow {
    const char* name;
    std::uint32_t id;
    std::vector<std::string> whole;
    std::vector<const char*> refusers; // the handlers that must refuse the cut forms
    std::function<void()> setup = {};  // before the cut forms
};

// What one delivery did.
struct LoginCutOutcome {
    std::string before, after;        // the shown state (CutLoginMessagesTest::Shown)
    std::vector<std::uint32_t> sent;  // game messages sent
    std::vector<std::wstring> asked;  // modal boxes that came up
    bool notice = false;              // the play-time notice came up
    std::vector<std::string> log;     // lines logged
    bool Acted() const { return before != after || !sent.empty() || !asked.empty() || notice; }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log) n += l == line ? 1 : 0;
        return n;
    }
};

class CutLoginMessagesTest : public LoginFixture {
protected:
    void TearDown() override {
        DlgHarrierLogin::SetLibraryFolder("");
        const char* const program[] = {"zorhost"};
        CommandLine::Instance().SetWords(1, program);
        LoginFixture::TearDown();
    }

    // Every screen's top-level windows, shown and enabled (in name order: activating a dialog reorders
    // them), the active screen and the modal runs.
    static std::string Shown() {
        CHUDInput& input = CHUDInput_Instance();
        std::string out =
            "active " + std::to_string(input.GetActiveScreen() ? input.GetActiveScreen()->GetScreenId() : -1);
        for (CHUDDesktop* screen : input.GetScreens()) {
            out += "\n[" + screen->GetName() + "] modal " + std::to_string(screen->GetModalStack().size());
            std::multiset<std::string> lines;
            for (CHUDWindow* dialog : screen->GetDialogs())
                lines.insert(dialog->GetWindowName() + (dialog->IsVisible() ? " shown" : " hidden") +
                             (dialog->IsEnable() ? "" : " disabled"));
            for (const std::string& line : lines) out += "\n" + line;
        }
        return out;
    }

    LoginCutOutcome Deliver(std::uint32_t id, const std::vector<std::string>& fields) {
        LoginCutOutcome o;
        o.before = Shown();
        const std::size_t sentMark = SentSize();
        const std::size_t logMark = engine_->LogLines().size();
        std::map<std::uint64_t, std::function<void()>> steps;
        for (std::uint64_t f = 1; f <= 8; ++f)
            steps[f] = [&o] {
                if (CHUDMessageBox* box = ModalBox()) {
                    o.asked.push_back(box->GetLabel()->GetCaption());
                    box->GetButton(0)->Click();
                }
                if (g_pDlgMessageIDLink && g_pDlgMessageIDLink->IsVisible()) {
                    o.notice = true;
                    g_pDlgMessageIDLink->GetCloseButton()->Click();
                }
            };
        Script(std::move(steps));
        Game(id, fields);
        Frames(3);
        engine_->SetFrameHook({});
        o.after = Shown();
        o.sent = SentIds(sentMark);
        const auto lines = engine_->LogLines();
        o.log.assign(lines.begin() + static_cast<std::ptrdiff_t>(logMark), lines.end());
        return o;
    }

    // Each row: the empty payload and the payload without its last field change nothing and are refused by
    // each named handler once; then the whole payload acts and is refused by none.
    void Check(const std::vector<LoginCutRow>& rows) {
        for (const LoginCutRow& row : rows) {
            SCOPED_TRACE(row.name);
            if (row.setup) row.setup();
            Frames(2);
            std::vector<std::vector<std::string>> cuts{{}};
            if (row.whole.size() > 1) cuts.emplace_back(row.whole.begin(), row.whole.end() - 1);
            for (const auto& cut : cuts) {
                SCOPED_TRACE(std::to_string(cut.size()) + " of " + std::to_string(row.whole.size()) + " fields");
                const LoginCutOutcome o = Deliver(row.id, cut);
                EXPECT_EQ(o.after, o.before);
                EXPECT_TRUE(o.sent.empty()) << o.sent.front();
                EXPECT_TRUE(o.asked.empty()) << AskedText(o.asked.front());
                EXPECT_FALSE(o.notice);
                for (const char* handler : row.refusers)
                    EXPECT_EQ(o.Count(std::string(handler) + ": message " + std::to_string(row.id) +
                                      " cut short was refused"),
                              1)
                        << handler;
            }
            const LoginCutOutcome o = Deliver(row.id, row.whole);
            EXPECT_TRUE(o.Acted()) << "the whole message";
            for (const std::string& line : o.log) EXPECT_EQ(line.find("cut short was refused"), std::string::npos) << line;
            CloseTopBox();
            Frames(2);
        }
    }

    static void Fill() {
        g_pDlgLogin->GetAccountEdit()->SetText(std::wstring(L"player_01"));
        g_pDlgLogin->GetPasswordEdit()->SetText(std::wstring(L"secret"));
        g_pDlgLogin->UpdateLoginButton();
    }
};

TEST_F(CutLoginMessagesTest, LoginScreenAnswersCutShortAreRefused) {
    StartAtLogin();
    ASSERT_NE(g_pDlgLogin, nullptr);
    g_pDlgLogin->Show(1);
    MakeWorldDialogs(); // the notice and the picture dialog
    ASSERT_NE(g_pDlgMessageIDLink, nullptr);
    Frames(1);
    const std::vector<LoginCutRow> rows = {
        // Refused before, but with no line in the log.
        {"17 connection stage", 17, {"u32:0", "u32:0"}, {"DlgLogin"}},
        // Cut, the refusal would close the progress box and enable the dialog as a whole one does.
        {"20 login refused", 20, {"u32:26", "u32:42"}, {"DlgLogin"},
         [] {
             Fill();
             g_pDlgLogin->GetLoginButton()->Click();
         }},
        // Cut, the notice would read "no time played" and open from inside the handler.
        {"22 play time", 22, {"u32:1", "u32:600"}, {"DlgLogin"}, {}},
        {"32 session closed", 32, {"u32:1"}, {"DlgLogin"}, {}},
        // Empty, the answer would read as code 0 and ask about an invalid name.
        {"126 creation failed", 126, {"u32:1"}, {"DlgCharCreate"}, {}},
        // Empty, the request would read as kind 0, the code's, and open the code dialog.
        {"702 code asked", 702, {"u32:0", "u32:55", "u32:60", "u32:3"}, {"DlgVerifyCode", "DlgVerifyPic"}, {}},
        // Empty or cut after the kind, the result would read "passed" and send the pick again.
        {"703 code passed", 703, {"u32:0", "u32:0"}, {"DlgVerifyCode", "DlgVerifyPic"},
         [this] { Game(89, {"u16:1", "u32:11", "str:甲", "u32:1", "u32:25", "u32:101", "u32:0"}); }},
        {"702 picture asked", 702, {"u32:1", "u32:56", "u32:60", "u32:3"}, {"DlgVerifyCode", "DlgVerifyPic"}, {}},
        // Cut after the kind, the result would read "passed" and close the picture dialog the row above opened.
        {"703 picture passed", 703, {"u32:1", "u32:0"}, {"DlgVerifyCode", "DlgVerifyPic"}, {}},
        // Empty or without its reason, the kick-out would end the session; the whole one does, so it comes last.
        {"23 kicked out", 23, {"u64:5", "u32:6", "str:服务器维护"}, {"DlgLogin"}, {}},
    };
    Check(rows);
}

TEST_F(CutLoginMessagesTest, CharacterRoadAnswersCutShortAreRefused) {
    StartAtLogin();
    ASSERT_NE(g_pDlgLogin, nullptr);
    g_pDlgLogin->Show(1);
    MakeWorldDialogs();
    Frames(1);
    Check({
        // Cut, the line dialog would come up with the lines of before (none here).
        {"29 line list", 29, {"u32:3", "u16:1", "u32:3", "u32:2", "u8:1"}, {"IntroAndThreadDlg"}, {}},
        // Cut, the character selection would come up over the login dialog with the list of before.
        {"89 character list", 89,
         {"u16:2", "u32:11", "str:甲", "u32:1", "u32:25", "u32:101", "u32:0", "u32:12", "str:乙", "u32:2", "u32:30",
          "u32:101", "u32:0"},
         {"DlgCharSel"}, {}},
        // Empty, the selection would select its first character again and tell the server so.
        {"140 character deleted", 140, {"u32:11"}, {"DlgCharSel"}, {}},
        // Empty, or with its detail flag set and no detail, the connection would be given up: the box comes up
        // and the login dialog is asked back. The whole one does that, so it comes last.
        {"13 connection lost", 13, {"bits1:1", "u32:7"}, {"DlgLogin"}, {}},
    });
}

TEST_F(CutLoginMessagesTest, PartnerLoginRefusalCutShortIsRefused) {
    DlgHarrierLogin::SetLibraryFolder("/nonexistent");
    StartAtLogin({"HarrierLogin 1"});
    ASSERT_NE(g_pDlgHarrierLogin, nullptr);
    MakeWorldDialogs();
    g_pDlgHarrierLogin->Show(1);
    g_pDlgServerList->Show(0);
    Frames(1);
    Check({
        // Cut before its value, a wrong password would give up to the server list.
        {"20 wrong password", 20, {"u32:3", "u32:0"}, {"DlgHarrierLogin"}, {}},
        // Empty, the partner refusal would read as code 0 and its box give up to the server list.
        {"680 partner refused", 680, {"u32:4"}, {"DlgHarrierLogin"}, [] {
             g_pDlgHarrierLogin->Show(1);
             g_pDlgServerList->Show(0);
         }},
    });
}

TEST_F(CutLoginMessagesTest, OperatorLoginRefusalCutShortIsRefused) {
    StartAtLogin({"HarrierLogin 2"});
    ASSERT_NE(g_pDlgVemuLogin, nullptr);
    MakeWorldDialogs();
    const char* const words[] = {"zorhost", "-acc", "vemu_user", "-token", "tok-1234"};
    CommandLine::Instance().SetWords(5, words);
    g_pDlgVemuLogin->ReadLaunchOptions();
    g_pDlgVemuLogin->Show(1);
    Frames(1);
    // Cut before the new token, the operator's message would be shown and the token kept.
    Check({{"20 operator message", 20, {"u32:29", "u32:0", "estr:busy", "estr:tok-5678"}, {"DlgVemuLogin"}, {}}});
    EXPECT_EQ(g_pDlgVemuLogin->GetToken(), "tok-5678");
}

} // namespace
} // namespace shelltest
