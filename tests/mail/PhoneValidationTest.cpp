// The phone validation dialog in the world: the two buttons and their cooldowns on the stepped clock, the
// texts it sends in the system code page, and the call-back notices answered with the fetched body.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "GuiInterfaces/mail/DlgMobileTelephoneMail.h"
#include "game/slots/HUDSlot.h"
#include "common/LocalWebServer.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "invites/InviteFixture.h"
#include "platform/Encoding.h"
#include "platform/Format.h"

namespace {

// One decoded message. For 618, op is 1 for a code request and 2 for a submit. For 619 the same
// fields are reused: op holds the notice's id, first holds the body, and second stays empty.
struct Sent618 {
    std::uint32_t op = 0;
    std::string first, second;
};

// The tests drive the dialog's controls directly and judge it by the messages the engine records.
// Each test notes SentSize() before acting, so Sent() decodes just what came after that point.
class PhoneValidationTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        dlg = g_pDlgMobileTelephoneMail;
        ASSERT_NE(dlg, nullptr);
        dlg->Show(1);
        Frames(1);
    }
    void Type(CHUDEditBox* box, const wchar_t* text) {
        box->SetText(CHUDString(text));
        // The buttons are re-evaluated here by hand, so a test can check their state straight
        // after typing without running a frame.
        dlg->UpdateButtons();
    }
    // The payloads of the sent messages of that id: a u32 and two texts (618), or a u32 and one text (619).
    std::vector<Sent618> Sent(std::uint32_t id, std::size_t from, bool twoTexts = true) const {
        std::vector<Sent618> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != id) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            // The payload starts 64 bits into the message, so two words are skipped before the
            // first field.
            r->TakeBits(32);
            r->TakeBits(32);
            Sent618 s;
            s.op = r->TakeBits(32);
            s.first = r->TakeString();
            // A 619 ends after its first text; asking for a second would read beyond its payload.
            if (twoTexts) s.second = r->TakeString();
            r->Release();
            out.push_back(s);
        }
        return out;
    }
    bool RequestEnabled() const { return dlg->m_ui.m_pBtnRequest->IsEnable(); }
    bool SubmitEnabled() const { return dlg->m_ui.m_pBtnSubmit->IsEnable(); }
    void Notice(std::uint32_t id, const std::string& url) {
        Deliver(622, [&](engine::MessageWriter& w) {
            w.PutBits(id, 32);
            w.PutText(url.c_str());
        });
    }
    // Runs frames until no call-back is pending (at most about ten seconds).
    void Settle() {
        for (int i = 0; i < 500 && dlg->PendingCalls() > 0; ++i) {
            Frames(1);
            // The fetch runs in real time, not on the stepped clock, so the loop has to sleep. The
            // bound of 500 turns makes a lost answer fail the test instead of hanging it.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(1);
    }

    DlgMobileTelephoneMail* dlg = nullptr;
};

TEST_F(PhoneValidationTest, RequestAndSubmitHaveTheirOwnCooldowns) {
    ASSERT_NE(dlg->m_pSlotReward->GetObject(), nullptr) << "the reward item 82100 shows";
    Type(dlg->m_ui.m_pEdtPhone, L"1380013800");
    EXPECT_FALSE(RequestEnabled()) << "ten digits";
    Type(dlg->m_ui.m_pEdtPhone, L"13800138000");
    EXPECT_TRUE(RequestEnabled());
    EXPECT_FALSE(SubmitEnabled()) << "no code yet";
    Type(dlg->m_ui.m_pEdtCode, L"A1B2C3");
    EXPECT_TRUE(SubmitEnabled());
    Type(dlg->m_ui.m_pEdtExtra, L"张三");

    const std::size_t from = SentSize();
    dlg->RequestCode();
    Frames(1);
    EXPECT_FALSE(RequestEnabled());
    EXPECT_TRUE(SubmitEnabled()) << "the submit button has its own cooldown";
    // The clock has not been stepped since the request, so the caption still shows the full 60
    // seconds.
    EXPECT_EQ(dlg->m_ui.m_pBtnRequest->GetCaption(), platform::FormatWide(GetHUDString("IDS_DLGVALIDATE_TIME"), 60));
    dlg->SubmitCode();
    Frames(1);
    EXPECT_FALSE(SubmitEnabled());
    const auto sent = Sent(618, from);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].op, 1u);
    EXPECT_EQ(sent[0].first, "13800138000");
    EXPECT_EQ(sent[0].second, platform::WideToGbk(L"张三")) << "texts go in the system code page";
    // A submit puts the code first and the phone number second, whereas a request has the phone
    // number first.
    EXPECT_EQ(sent[1].op, 2u);
    EXPECT_EQ(sent[1].first, "A1B2C3");
    EXPECT_EQ(sent[1].second, "13800138000");

    // Both cooldowns started at the same clock time. At 9000 ms both still run, at 9000 + 1100 =
    // 10100 the submit button is back, and at 10100 + 50000 = 60100 the request button is too.
    engine_->StepClock(9000);
    Frames(1);
    EXPECT_FALSE(SubmitEnabled());
    engine_->StepClock(1100);
    Frames(1);
    EXPECT_TRUE(SubmitEnabled());
    EXPECT_EQ(dlg->m_ui.m_pBtnSubmit->GetCaption(), GetHUDString("IDS_DLGVALIDATE_WORDS_13"));
    EXPECT_FALSE(RequestEnabled()) << "whatever the number, 60 s";
    engine_->StepClock(50000);
    Frames(1);
    EXPECT_TRUE(RequestEnabled());
    EXPECT_EQ(dlg->m_ui.m_pBtnRequest->GetCaption(), GetHUDString("IDS_DLGVALIDATE_WORDS_12"));
}

TEST_F(PhoneValidationTest, LoginEmptiesTheBoxesAndLogoutEndsTheCooldowns) {
    Type(dlg->m_ui.m_pEdtPhone, L"13800138000");
    dlg->RequestCode();
    Deliver(4);
    // The number is typed again so that the button depends on the cooldown alone. The clock has
    // not been stepped, so just the logout can have ended it.
    Type(dlg->m_ui.m_pEdtPhone, L"13800138000");
    EXPECT_TRUE(RequestEnabled()) << "logout ends the cooldown";
    Type(dlg->m_ui.m_pEdtCode, L"123456");
    Type(dlg->m_ui.m_pEdtExtra, L"x");
    // All three boxes hold text by now, so finding them empty afterwards shows that the login
    // cleared them.
    Login();
    Frames(1);
    for (CHUDEditBox* box : {dlg->m_ui.m_pEdtPhone, dlg->m_ui.m_pEdtCode, dlg->m_ui.m_pEdtExtra})
        EXPECT_TRUE(box->GetText().empty());
}

TEST_F(PhoneValidationTest, CallBackNoticesAreAnsweredWithTheFetchedBody) {
    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
    ASSERT_TRUE(server.Ready());
    server.SetAnswer("proof.php", {200, "token=abc&ok=1"});
    server.SetAnswer("slow.php", {200, "late", false, 300});
    server.SetAnswer("gone.php", {200, "", true});
    const std::size_t from = SentSize();
    // Each notice keeps its own id and address, even when the next arrives before the first is answered.
    Notice(41, server.Root() + "slow.php");
    Notice(42, server.Root() + "proof.php?x=1");
    Notice(43, server.Root() + "gone.php");
    // An address that is not a web address, and an empty one, still get an answer: their ids come
    // back with an empty body.
    Notice(44, "file:///etc/passwd");
    Notice(45, "");
    Settle();
    std::map<std::uint32_t, std::string> answers;
    // Answers are keyed by id because they may arrive in another order than the notices did.
    for (const Sent618& s : Sent(619, from, false)) answers[s.op] = s.first;
    EXPECT_EQ(answers, (std::map<std::uint32_t, std::string>{
                           {41, "late"}, {42, "token=abc&ok=1"}, {43, ""}, {44, ""}, {45, ""}}));
    // The query string must reach the server, although the answer is registered under the bare
    // page name.
    EXPECT_EQ(server.LastTarget("proof.php"), "/proof.php?x=1");
}

TEST_F(PhoneValidationTest, ACallStillFetchingAtShutDownIsDropped) {
    // The shell ends with a fetch in flight: the query is cancelled and joined, nothing is answered.
    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
    ASSERT_TRUE(server.Ready());
    server.SetAnswer("hang.php", {200, "never", false, 20000});
    const std::size_t from = SentSize();
    Notice(7, server.Root() + "hang.php");
    // This proves that a fetch is really in flight; otherwise the shutdown below would have
    // nothing to drop.
    EXPECT_EQ(dlg->PendingCalls(), 1u);
    engine_->Shutdown();
    EXPECT_TRUE(Sent(619, from, false).empty());
}

} // namespace
