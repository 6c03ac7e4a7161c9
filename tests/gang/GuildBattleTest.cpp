// The guild battle dialog under a fixed time zone and server time: the day and hour radios by weekday and
// bookings, the rule that enables the declare button, the refusals, the confirmation and the bytes of the
// challenge; the pooled battle rows, the scoreboard following a fought battle, the start reminders and the
// notices in the gang chat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/pvp/DlgGangBattle_Choose.h"
#include "GuiInterfaces/pvp/DlgGangBattle_Scoreboard.h"
#include "GuiInterfaces/pvp/DlgGuildBattle.h"
#include "GuiInterfaces/pvp/PnlGangBattleItem.h"
#include "datalayer/CGuildBattleSpec.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDRadioButton.h"

namespace {

using gangtest::GangFixture;
using gangtest::ToServer;

constexpr std::uint32_t kOwnGang = gangtest::kGangId;
constexpr std::uint32_t kOtherGang = 30;
// The base of each date in these tests, 1798934400. A time is built as kSunday + n * kDay + h *
// kHourSeconds, so n = 3 is Wednesday, n = 6 Saturday and n = 7 the Sunday that ends the week,
// 2027-01-10.
constexpr std::uint32_t kSunday = 1798934400; // Sunday 2027-01-03 00:00 UTC
constexpr std::uint32_t kDay = 86400;
constexpr std::uint32_t kHourSeconds = 3600;

// Filled by position in the tests, so the order of the fields matters. A list that stops after the
// state takes the default name.
struct Battle {
    std::uint32_t challenger, challenged, declared, start;
    std::int32_t mode;
    std::uint32_t defender;
    std::int32_t state;
    std::string name = "白虎堂";
};

// Runs each test with TZ set to UTC, the player in the own gang with rights 2, funds 200000 and
// prosperity 500, and the server clock at Wednesday 10:00. Tests change this state by delivering
// server messages and then read the dialog's controls, the chat lines or the bytes sent.
class GuildBattleTest : public GangFixture {
protected:
    void SetUp() override {
        // The value is copied into a string at once, because the pointer from getenv may no longer
        // be valid after setenv. hadTz_ keeps an unset TZ apart from an empty one, which oldTz_
        // alone could not do.
        oldTz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
        hadTz_ = std::getenv("TZ") != nullptr;
        // The zone is set before the fixture starts, so the dialogs' local weekdays and hours
        // agree with the UTC arithmetic of the constants on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        GangFixture::SetUp();
        ASSERT_NE(g_pDlgGuildBattle, nullptr);
        ASSERT_NE(g_pDlgGangBattle_Scoreboard, nullptr);
        SetNow(kSunday + 3 * kDay + 10 * kHourSeconds); // Wednesday 10:00
        SendGangWith(2, 200000, 500);
    }
    void TearDown() override {
        // The fixture is taken down while UTC still holds; only then does the old zone return for
        // the tests that follow in this process.
        GangFixture::TearDown();
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    DlgGuildBattle* Dlg() const { return g_pDlgGuildBattle; }
    // Sets the server time through message 344, whose second word carries the seconds. The tests'
    // expected days depend on this value, not on the machine's clock.
    void SetNow(std::uint32_t seconds) {
        Deliver(344, [&](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(seconds, 32);
        });
    }
    // The own gang with its funds and prosperity; `rights` bit 1 the leader, bit 2 a deputy.
    void SendGangWith(std::uint32_t rights, std::uint32_t funds, std::uint32_t prosperity) {
        // Membership takes three steps: the gang id as a player attribute, the gang's own data in
        // 552, and the rights in 809. The id must be the same in the first two.
        SetAttr(PlayerRecord::kGangId, static_cast<std::int32_t>(kOwnGang));
        Deliver(552, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            w.PutBits(kOwnGang, 32);
            w.PutText("天下会");
            for (std::uint32_t v : {3u, funds, prosperity}) w.PutBits(v, 32);
        });
        Deliver(809, [&](engine::MessageWriter& w) { w.PutBits(rights, 32); });
    }
    // Writes eight 32-bit words and then the name, in the order the client reads them. Messages
    // 683 and 684 share this record, so a change to the layout belongs here alone.
    static void PutBattle(engine::MessageWriter& w, const Battle& b) {
        for (std::uint32_t v : {b.challenger, b.challenged, b.declared, b.start, static_cast<std::uint32_t>(b.mode),
                                b.defender, static_cast<std::uint32_t>(b.state), 0u})
            w.PutBits(v, 32);
        w.PutText(b.name.c_str());
    }
    // 684: one battle, with the booked weekdays (bit 0 Sunday) when given.
    void SendBattle(const Battle& b, int bookedDays = -1) {
        Deliver(684, [&](engine::MessageWriter& w) {
            PutBattle(w, b);
            if (bookedDays >= 0) w.PutBits(static_cast<std::uint32_t>(bookedDays), 8);
        });
    }
    // Does what a click on a radio would: it must be enabled, it is checked, and the Checked event
    // is raised for the dialog to react to. A failed ASSERT leaves only this helper, so the test
    // itself goes on after it.
    static void Pick(CHUDRadioButton* radio) {
        ASSERT_TRUE(radio->IsEnable());
        radio->SetCheck(1);
        CHUDCheckEventArgs args(radio, radio->GetID(), HUDEvent::Checked);
        args.checked = 1;
        radio->FireEvent(HUDEvent::Checked, args);
    }
    // The result follows the order of the radios: Friday, Saturday, Sunday.
    std::vector<bool> DaysEnabled() const {
        std::vector<bool> out;
        for (CHUDRadioButton* r : Dlg()->m_ui.m_pRadDay) out.push_back(r->IsEnable() != 0);
        return out;
    }
    bool OkEnabled() const { return Dlg()->m_ui.m_pBtnOK->IsEnable() != 0; }
    // Makes a complete declaration: Saturday 20:00, the first battle kind, the other gang
    // defending. The day comes before the hour because the hours are disabled until a day is
    // picked.
    void FillForm() {
        Dlg()->SetEnemyGang(L"白虎堂", kOtherGang);
        Pick(Dlg()->m_ui.m_pRadDay[1]);
        Pick(Dlg()->m_ui.m_pRadTime[1]);
        Pick(Dlg()->m_ui.m_pRadMode[0]);
        Pick(Dlg()->m_ui.m_pRadSide[0]);
    }
    // The declaration's question: its text, then the button pressed (kMessageBoxOk or kMessageBoxCancel).
    std::wstring Answer(std::int32_t button) {
        TZorMessageBox* box = Dlg()->GetConfirmBox();
        // A missing box gives a text of its own, so a check on the question fails with a readable
        // message instead of a null access.
        if (!box) return L"<no box>";
        const std::wstring text = box->GetLabel()->GetCaption();
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == button) {
                // The click handler gets a copy, so it does not hold a reference into the box's
                // own list while the box reacts. The loop ends right after for the same reason.
                const TZorMessageBox::ButtonRecord copy = record;
                box->OnButtonClicked(copy);
                break;
            }
        Frames(1);
        return text;
    }
    // The tests compare this count before and after a step, so gang lines already in the chat do
    // not matter.
    std::size_t GangLines() const {
        std::size_t n = 0;
        for (const ChatMessage& line : ChatManager::Instance().GetLines()) n += line.flags == ChatMessage::kGang ? 1 : 0;
        return n;
    }
    // Searches from the newest line back and skips lines of other channels; with no gang line it
    // returns an empty string.
    std::string LastGangLine() const {
        const auto& lines = ChatManager::Instance().GetLines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->flags == ChatMessage::kGang) return it->text;
        return std::string();
    }

private:
    std::string oldTz_;
    bool hadTz_ = false;
};

// Each case sets the time first, then sends the booked days, then reopens the dialog. Bit n of the
// mask is weekday n with Sunday as 0: 1 << 6 closes Saturday, and (1 << 5) | 1 = 33 closes Friday
// and Sunday.
TEST_F(GuildBattleTest, DaysCloseByWeekdayAndBooking) {
    const struct {
        std::uint32_t now;
        int booked;
        std::vector<bool> days; // Friday, Saturday, Sunday
    } cases[] = {
        {kSunday + 3 * kDay + 10 * kHourSeconds, 0, {true, true, true}},    // Wednesday
        {kSunday + 10 * kHourSeconds, 0, {true, true, true}},               // Sunday: the week has just begun
        {kSunday + 5 * kDay + 18 * kHourSeconds, 0, {false, true, true}},   // Friday
        {kSunday + 6 * kDay + 9 * kHourSeconds, 0, {false, false, true}},   // Saturday
        {kSunday + 3 * kDay, 1 << 6, {true, false, true}},           // Saturday booked
        {kSunday + 3 * kDay, 1 << 0, {true, true, false}},           // Sunday booked (bit 0)
        {kSunday + 3 * kDay, (1 << 5) | 1, {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        SetNow(c.now);
        SendBattle({kOwnGang, kOtherGang, c.now, c.now + kDay, 1, kOtherGang, 1}, c.booked);
        // Hiding and showing makes the form start afresh. The case before left a day picked and
        // the hours enabled, and the checks below expect neither.
        Dlg()->Show(0);
        Dlg()->Show(1);
        EXPECT_EQ(DaysEnabled(), c.days);
        EXPECT_FALSE(OkEnabled());
        for (CHUDRadioButton* r : Dlg()->m_ui.m_pRadTime) EXPECT_FALSE(r->IsEnable());
        // Only an open day can be picked, since Pick asserts that the radio is enabled. Picking
        // one is what opens the hours.
        for (int i = 0; i < 3; ++i)
            if (c.days[i]) {
                Pick(Dlg()->m_ui.m_pRadDay[i]);
                for (CHUDRadioButton* r : Dlg()->m_ui.m_pRadTime) EXPECT_TRUE(r->IsEnable());
            }
    }
    // Still holds the bookings of the last case, Friday and Sunday. Sunday must answer to both 7
    // and 0, while the message has only bit 0 for it.
    EXPECT_EQ(g_pGuildBattleSpec->IsBattleDayBooked(5), 1);
    EXPECT_EQ(g_pGuildBattleSpec->IsBattleDayBooked(7), 1);
    EXPECT_EQ(g_pGuildBattleSpec->IsBattleDayBooked(0), 1) << "Sunday also as 0";
    EXPECT_EQ(g_pGuildBattleSpec->IsBattleDayBooked(6), 0);
}

TEST_F(GuildBattleTest, DeclareButtonNeedsEveryChoiceAndTheChallengeIsSent) {
    // The gang page's challenge button toggles the dialog.
    CHUDWindow* social = Active()->FindDialog("DlgSocial");
    CHUDWindow* challenge = social ? social->FindWindowByName("DlgSocial_Gang_BtnChallenge") : nullptr;
    ASSERT_NE(challenge, nullptr);
    Click(challenge);
    EXPECT_TRUE(Dlg()->IsVisible());
    Click(challenge);
    EXPECT_FALSE(Dlg()->IsVisible());
    Click(challenge);
    ASSERT_TRUE(Dlg()->IsVisible());
    EXPECT_TRUE(Dlg()->m_ui.m_pBtnChooseGang->IsEnable());
    EXPECT_NE(Dlg()->m_ui.m_pLblBail->GetCaption().find(L"繁荣度100"), std::wstring::npos) << "template 1's prosperity";

    // Each choice alone leaves the button off; all four turn it on.
    Pick(Dlg()->m_ui.m_pRadMode[0]);
    EXPECT_FALSE(OkEnabled());
    Dlg()->SetEnemyGang(L"白虎堂", kOtherGang);
    EXPECT_FALSE(OkEnabled());
    Pick(Dlg()->m_ui.m_pRadDay[1]);
    Pick(Dlg()->m_ui.m_pRadTime[1]);
    EXPECT_FALSE(OkEnabled());
    Pick(Dlg()->m_ui.m_pRadSide[0]);
    EXPECT_TRUE(OkEnabled());
    // Day radio 1 is Saturday and hour radio 1 is 20:00, so the start is 1798934400 + 518400 +
    // 72000 = 1799524800.
    const std::uint32_t saturday20 = kSunday + 6 * kDay + 20 * kHourSeconds;
    EXPECT_EQ(Dlg()->GetRequest().startTime, saturday20);
    EXPECT_EQ(Dlg()->GetRequest().defenderId, kOtherGang);

    // Another day takes the hour back: the start time is cleared and the button goes off again.
    Pick(Dlg()->m_ui.m_pRadDay[2]);
    EXPECT_EQ(Dlg()->GetRequest().startTime, 0u);
    EXPECT_FALSE(OkEnabled());
    Pick(Dlg()->m_ui.m_pRadTime[2]);
    // Sunday is the one ahead, day 7, and not kSunday, which already lies in the past: 1798934400
    // + 604800 + 75600 = 1799614800.
    EXPECT_EQ(Dlg()->GetRequest().startTime, kSunday + 7 * kDay + 21 * kHourSeconds);
    Pick(Dlg()->m_ui.m_pRadSide[1]);
    EXPECT_EQ(Dlg()->GetRequest().defenderId, kOwnGang);

    // Declaring asks first; OK sends the challenge and the form starts afresh.
    const std::size_t from = SentSize();
    Dlg()->OnOk(nullptr);
    EXPECT_TRUE(SentFrom(from).empty()) << "nothing before the answer";
    const std::wstring question = Answer(kMessageBoxOk);
    EXPECT_NE(question.find(L"据点战"), std::wstring::npos) << question;
    EXPECT_NE(question.find(L"白虎堂"), std::wstring::npos);
    EXPECT_NE(question.find(L"星期日 21:00"), std::wstring::npos);
    EXPECT_NE(question.find(L"我方防守"), std::wstring::npos);
    const std::uint32_t start = kSunday + 7 * kDay + 21 * kHourSeconds;
    // The challenge carries a zero byte, the challenged gang, the start, the battle kind in 16
    // bits and the defender. The first kind radio is sent as 1, and the defender is the own gang
    // because side radio 1 was picked last.
    const std::vector<std::vector<std::uint8_t>> expected = {ToServer(691, [&](engine::MessageWriter& w) {
        w.PutBits(0, 8);
        w.PutBits(kOtherGang, 32);
        w.PutBits(start, 32);
        w.PutBits(1, 16);
        w.PutBits(kOwnGang, 32);
    })};
    EXPECT_EQ(SentBytes(from), expected);
    EXPECT_FALSE(OkEnabled());
    EXPECT_EQ(Dlg()->m_ui.m_pLblEnemyGang->GetWindowData(), 0);

    // Cancel sends nothing.
    FillForm();
    const std::size_t later = SentSize();
    Dlg()->OnOk(nullptr);
    Answer(kMessageBoxCancel);
    EXPECT_TRUE(SentFrom(later).empty());
}

// OnOk is called directly with an empty form, where the button itself would be off, so the checks
// inside it are what answers. Missing funds and missing prosperity are both reported, funds first.
TEST_F(GuildBattleTest, RefusalsNameWhatIsMissing) {
    Dlg()->Show(1);
    const struct {
        std::uint32_t rights, funds, prosperity;
        std::vector<std::string> prompts;
    } cases[] = {
        {2, 10000, 50, {"帮会资金不足，宣战需要5锭的保证金", "帮会繁荣度不足，宣战需要100点繁荣度"}},
        {2, 10000, 500, {"帮会资金不足，宣战需要5锭的保证金"}},
        {2, 200000, 50, {"帮会繁荣度不足，宣战需要100点繁荣度"}},
        {0, 200000, 500, {"只有帮主或副帮主才能这样做"}},
    };
    for (const auto& c : cases) {
        // The sum serves as the label of a failing case; the four sums 10052, 10502, 200052 and
        // 200500 all differ.
        SCOPED_TRACE(c.funds + c.prosperity + c.rights);
        SendGangWith(c.rights, c.funds, c.prosperity);
        // Takes away prompts left from before, so that the comparison below sees only those raised
        // by OnOk.
        PromptsAfter();
        const std::size_t from = SentSize();
        Dlg()->OnOk(nullptr);
        EXPECT_EQ(PromptsAfter(2), c.prompts);
        EXPECT_TRUE(SentFrom(from).empty());
    }
    // A single zero byte in 552 means no gang. The other tests use the same message to clear the
    // battles.
    Deliver(552, [](engine::MessageWriter& w) { w.PutBits(0, 8); });
    PromptsAfter();
    Dlg()->OnOk(nullptr);
    EXPECT_EQ(PromptsAfter(2), std::vector<std::string>{"你还没有加入帮会"});
}

TEST_F(GuildBattleTest, RowsArePooledAndTheScoreboardFollowsTheFight) {
    // 683 brings the whole list, with the number of battles in 16 bits ahead of the records. 684
    // then adds one battle or updates a known one: sending gang 41 twice leaves two rows.
    Deliver(683, [&](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(0, 8);
        w.PutBits(2, 16);
        PutBattle(w, {kOtherGang, kOwnGang, kSunday, kSunday + 5 * kDay, 1, kOwnGang, 0});
        PutBattle(w, {kOwnGang, 40, kSunday, kSunday + 6 * kDay, 2, 40, 9, "朱雀门"});
    });
    SendBattle({kOwnGang, 41, kSunday, kSunday + 7 * kDay, 1, 41, 1, "玄武会"});
    CHUDListView* list = Dlg()->m_ui.m_pLstv;
    EXPECT_EQ(list->GetRowCount(), 2) << "a battle in state 9 is not listed";
    EXPECT_EQ(Dlg()->GetPanelCount(), 2u);
    SendBattle({kOwnGang, 41, kSunday, kSunday + 7 * kDay, 1, 41, 1, "玄武会"});
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(Dlg()->GetPanelCount(), 2u) << "a rebuild reuses the panels";
    EXPECT_FALSE(g_pDlgGangBattle_Scoreboard->IsVisible());

    // A battle being fought: the board shows within a second (33 ms frames) and locks the form.
    SendBattle({kOwnGang, 42, kSunday, kSunday + 3 * kDay, 1, 42, 6, "青龙帮"});
    // 31 frames of 33 ms make 1023 ms, just over the second within which the board must react; 30
    // frames would give only 990 ms.
    Frames(31);
    EXPECT_TRUE(g_pDlgGangBattle_Scoreboard->IsVisible());
    EXPECT_FALSE(Dlg()->m_ui.m_pBtnChooseGang->IsEnable());
    for (CHUDRadioButton* kind : Dlg()->m_ui.m_pRadMode) EXPECT_FALSE(kind->IsEnable()) << "the battle kinds lock too";
    EXPECT_EQ(Dlg()->GetPanelCount(), 3u);
    Deliver(685, [](engine::MessageWriter& w) {
        w.PutBits(120, 32);
        // The score is signed: -5 travels as its 32-bit two's complement and must come back as -5
        // in the label. The limits 1000 and 800 are not part of this message.
        w.PutBits(static_cast<std::uint32_t>(-5), 32);
        w.PutText("天下会");
        w.PutText("青龙帮");
    });
    EXPECT_EQ(g_pDlgGangBattle_Scoreboard->m_ui.m_pLbl[0]->GetCaption(), L"【天下会】:120/1000");
    EXPECT_EQ(g_pDlgGangBattle_Scoreboard->m_ui.m_pLbl[1]->GetCaption(), L"【青龙帮】:-5/800");
    const std::size_t from = SentSize();
    Click(g_pDlgGangBattle_Scoreboard->m_ui.m_pBtnJoin);
    EXPECT_EQ(SentBytes(from), std::vector<std::vector<std::uint8_t>>{ToServer(692)});

    SendBattle({kOwnGang, 42, kSunday, kSunday + 3 * kDay, 1, 42, 1, "青龙帮"});
    Frames(31);
    EXPECT_FALSE(g_pDlgGangBattle_Scoreboard->IsVisible());

    // Fewer rows keep the spare panel hidden on the list, and it serves the next row.
    auto* third = dynamic_cast<PnlGangBattleItem*>(list->GetCell(2, 0)->GetControl());
    ASSERT_NE(third, nullptr);
    // State 9 takes the battle out of the list, so the rows drop to two while the panel count
    // stays at three.
    SendBattle({kOwnGang, 42, kSunday, kSunday + 3 * kDay, 1, 42, 9, "青龙帮"});
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(Dlg()->GetPanelCount(), 3u);
    EXPECT_EQ(third->GetParent(), list->GetLVWindow());
    EXPECT_FALSE(third->IsVisible());
    SendBattle({kOwnGang, 42, kSunday, kSunday + 3 * kDay, 1, 42, 1, "青龙帮"});
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(Dlg()->GetPanelCount(), 3u);
    EXPECT_EQ(list->GetCell(2, 0)->GetControl(), third);
    EXPECT_TRUE(third->IsVisible());

    // Leaving the gang clears everything: rows, panels, the dialog.
    Dlg()->Show(1);
    Deliver(552, [](engine::MessageWriter& w) { w.PutBits(0, 8); });
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(Dlg()->GetPanelCount(), 0u);
    EXPECT_FALSE(Dlg()->IsVisible());
    EXPECT_TRUE(g_pGuildBattleSpec->GetBattleList().empty());
}

TEST_F(GuildBattleTest, RemindersAtTheListedSecondsAndNoticesOncePerClear) {
    const std::uint32_t now = kSunday + 5 * kDay + 18 * kHourSeconds;
    const struct {
        std::int32_t left;
        bool reminded;
    } cases[] = {{3600, true}, {3599, false}, {2700, true}, {300, true}, {60, true}, {59, false}, {0, false}, {-60, false}};
    // A reminder needs an exact match of the seconds left: 3600 gives one line and 3599 none. A
    // start that is due or past gives none either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // A negative remainder wraps in unsigned arithmetic and still lands on the right second:
        // now + (-60) is one minute before now.
        SendBattle({kOwnGang, kOtherGang, kSunday, static_cast<std::uint32_t>(now + c.left), 1, kOtherGang, 5});
        const std::size_t before = GangLines();
        Dlg()->RunReminders(now);
        EXPECT_EQ(GangLines() - before, c.reminded ? 1u : 0u);
        Deliver(552, [](engine::MessageWriter& w) { w.PutBits(0, 8); }); // forget the battle
        SendGangWith(2, 200000, 500);
    }

    // The process notice: once after each clear.
    std::size_t before = GangLines();
    Deliver(686);
    Deliver(686);
    EXPECT_EQ(GangLines() - before, 1u);
    // Leaving the gang also resets the memory of the notice, so the next 686 writes a line again.
    Deliver(552, [](engine::MessageWriter& w) { w.PutBits(0, 8); });
    before = GangLines();
    Deliver(686);
    EXPECT_EQ(GangLines() - before, 1u);

    // The accept notice keeps 35 bytes of the name, never half a character, and no markup of it.
    Deliver(687, [](engine::MessageWriter& w) {
        w.PutBits(1, 1);
        w.PutText("<b>一二三四五六七八九十甲乙");
    });
    const std::string line = LastGangLine();
    EXPECT_NE(line.find("&lt;b&gt;一二三四五六七八九十"), std::string::npos) << line;
    EXPECT_EQ(line.find("甲"), std::string::npos) << line;
    EXPECT_NE(line.find("接受了本帮的宣战"), std::string::npos) << line;
}

} // namespace
