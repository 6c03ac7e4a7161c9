// Invitations: the automatic answers, the dialogs per type and inviter stacked beside the trackers, their
// texts, the answers they send, the outcomes the server reports and the reminder of hidden activities.
#include <gtest/gtest.h>

#include "GuiInterfaces/screens/DlgInvite.h"
#include "GuiInterfaces/screens/DlgInviteTussle.h"
#include "InviteFixture.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "game/team/MakeItemIconsMarkup.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CTeamManage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDLabel.h"
#include "platform/Encoding.h"
#include "platform/VirtualKeys.h"
#include "services/system/ShellHelpers.h"

namespace {

using invitetest::InviteFixture;

// The fields of message 190 in the order Invite sends them. The defaults let a test name only the
// leading fields it cares about, so the order of the members must stay that of the message. How
// the numbers in the middle are used depends on the type.
struct Invitation {
    std::uint32_t type = 1;
    std::string inviter = "甲";
    std::uint32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::uint32_t d = 0;
    std::string text1{};
    std::string text2{};
    std::uint32_t activity = 0;
    std::uint32_t activityKind = 0;
};

// Counts taskbar flashes and starts each test with the automatic answers switched off. The manager
// is one shared instance, so an option left on by an earlier test would answer an invitation that
// should open a dialog.
class InvitationsTest : public InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        SetTaskbarFlashHandler([this](void*, unsigned, unsigned, unsigned) {
            ++flashes;
            return 1;
        });
        InviteManager_Instance().SetRefuseTeam(false);
        InviteManager_Instance().SetRefuseTrade(false);
        InviteManager_Instance().SetAutoAcceptTeam(false);
    }
    void TearDown() override {
        // The handler captured this fixture, so it is replaced before the fixture is destroyed; a
        // later flash would otherwise count into a dead object.
        SetTaskbarFlashHandler({});
        InviteFixture::TearDown();
    }

    // Delivers one invitation and runs a frame, so that a test can look at the dialogs and their
    // positions right after the call.
    void Invite(const Invitation& i) {
        Game(190, {"u32:" + std::to_string(i.type), "estr:" + i.inviter, "u32:" + std::to_string(i.a),
                   "i32:" + std::to_string(i.b), "i32:" + std::to_string(i.c), "u32:" + std::to_string(i.d),
                   "str:" + i.text1, "str:" + i.text2, "u32:" + std::to_string(i.activity),
                   "u32:" + std::to_string(i.activityKind)});
        Frames(1);
    }
    // Unlike Invite, this runs no frame. Callers run Frames or PromptsAfter themselves before they
    // look at the result.
    void Outcome(std::uint32_t type, std::uint32_t result, const std::string& responder, const std::string& inviter) {
        Game(191, {"u32:" + std::to_string(type), "u32:" + std::to_string(result), "estr:" + responder,
                   "estr:" + inviter});
    }
    const std::vector<DlgInvite*>& Dialogs() const { return InviteManager_Instance().Dialogs(); }
    static std::wstring Text(const DlgInvite* d) { return d->GetMessageLabel()->GetCaption(); }
    // 193 as a dialog sends it (with the name) or as the manager answers by itself (without).
    static std::vector<std::uint8_t> Answer(std::uint8_t answer, std::uint8_t type, const char* name) {
        // Builds the expected message bit for bit: class and id as 32 bits each, then the answer
        // and the type as one byte each. In the answer, 1 accepts and 2 refuses. A null name
        // leaves the text out altogether instead of writing an empty one.
        return invitetest::Bytes([&](engine::MessageWriter& w) {
            w.PutBits(6, 32);
            w.PutBits(193, 32);
            w.PutBits(answer, 8);
            w.PutBits(type, 8);
            if (name) w.PutText(name);
        });
    }

    int flashes = 0;
};

TEST_F(InvitationsTest, OptionsAndTheTeamAnswerAtOnce) {
    struct Case {
        std::uint32_t type;
        const char* inviter;
        bool inTeam, freeJoin, refuseTeam, refuseTrade, autoAccept;
        int answer; // 0: a dialog shows
    };
    // The rows fix which rule wins. Refusing teams beats accepting them automatically, but when
    // the player is in a team open to free joining, a type 2 invitation is accepted even with
    // refusal on. Automatic acceptance does not apply to a player already in a team, nor to the
    // inviter given relation 1 below; both get a dialog.
    const Case cases[] = {
        {1, "甲", false, false, false, true, false, 2},
        {1, "甲", false, false, false, false, false, 0},
        {2, "甲", false, false, true, false, true, 2},
        {61, "甲", false, false, true, false, false, 2},
        {2, "甲", false, false, false, false, true, 1},
        {61, "甲", false, false, false, false, true, 1},
        {2, "黑名单", false, false, false, false, true, 0},
        {2, "甲", true, false, false, false, true, 0},
        {2, "甲", true, true, true, false, false, 1},
        {71, "甲", true, true, false, false, false, 1},
        {101, "甲", true, true, false, false, false, 1},
        {71, "甲", true, false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.inviter);
        // Each case ends with a logout, which forgets the relations.
        g_pSocialitySpec->SetPerson({8101, "黑名单"});
        g_pSocialitySpec->SetRelationById(8101, 1);
        g_pTeamManage->ClearTeam();
        // One arbitrary member is enough to make the player count as being in a team.
        if (c.inTeam) g_pTeamManage->AddMember(9999);
        g_pTeamManage->SetFreeJoinOpen(c.freeJoin);
        InviteManager_Instance().SetRefuseTeam(c.refuseTeam);
        InviteManager_Instance().SetRefuseTrade(c.refuseTrade);
        InviteManager_Instance().SetAutoAcceptTeam(c.autoAccept);
        // The sent list and the flash counter run on through all cases, so each case compares
        // against their values from just before its invitation.
        const std::size_t before = SentSize();
        const int flashed = flashes;
        Invite({c.type, c.inviter});
        const auto sent = SentFrom(before);
        // An automatic answer leaves out the inviter's name, is sent with flags 0 and does not
        // flash the taskbar. An answer clicked in a dialog carries the name and flags 1.
        if (c.answer) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].bytes, Answer(std::uint8_t(c.answer), std::uint8_t(c.type), nullptr));
            EXPECT_EQ(sent[0].flags, 0u);
            EXPECT_EQ(flashes, flashed);
        } else {
            EXPECT_TRUE(sent.empty());
            DlgInvite* dialog = InviteManager_Instance().FindDialog(std::int32_t(c.type), c.inviter);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->IsVisible());
            EXPECT_EQ(flashes, flashed + 1);
        }
        Game(4); // logout drops every invitation dialog
        Frames(1);
        EXPECT_TRUE(Dialogs().empty());
        // The logout ended the session, so the next case has to start from a new login.
        Login();
    }
    g_pTeamManage->ClearTeam();
}

TEST_F(InvitationsTest, DialogsAreReusedPerInviterAndStackBesideTheTrackers) {
    Invite({1, "甲"});
    Invite({1, "甲"});
    ASSERT_EQ(Dialogs().size(), 1u);
    Invite({1, "乙"});
    Invite({41, "甲", 0, -1, 0, 0, "古墓"});
    Invite({41, "乙", 0, -1, 0, 0, "古墓"});
    // Five invitations give three dialogs: the repeated one from 甲 reuses its dialog, 乙 gets a
    // second one of type 1, and both invitations of type 41 share the third.
    ASSERT_EQ(Dialogs().size(), 3u); // one instance dialog for every inviter
    DlgInvite* first = InviteManager_Instance().FindDialog(1, "甲");
    DlgInvite* second = InviteManager_Instance().FindDialog(1, "乙");
    DlgInvite* instance = InviteManager_Instance().FindDialog(41, "");
    ASSERT_TRUE(first && second && instance);
    const int width = first->GetSize().width, height = first->GetSize().height;
    // The stack keeps to the left of the mission tracker at the right edge and stands on the system prompt
    // window.
    CHUDWindow* tracker = FindWorldScreenDialog("DlgMissionTrack");
    CHUDWindow* prompts = FindWorldScreenDialog("DlgSystem_Prompt");
    CHUDWindow* bar = FindWorldScreenDialog("DlgShortcutBar");
    ASSERT_TRUE(tracker && tracker->IsVisible() && prompts && prompts->IsVisible() && bar && bar->IsVisible());
    // Makes sure the tracker reaches into the column a dialog would take at the right edge of the
    // 1024 wide screen. If it did not, the shift to the left checked below would prove nothing.
    ASSERT_GT(tracker->GetPos().x + tracker->GetSize().width, 1024 - width);
    const int x = tracker->GetPos().x - width;
    int bottom = prompts->GetPos().y;
    // The prompt window has to reach under the dialog column, or its top edge would not be the
    // floor of the stack.
    ASSERT_LT(prompts->GetPos().x, x + width);
    // The newest dialog stands lowest and the older ones are pushed up. Were the floor at 600, the
    // instance dialog 120 high and the others 100, their tops would be at 480, 380 and 280.
    EXPECT_EQ(instance->GetPos(), HUD_POSITION(x, bottom - instance->GetSize().height));
    EXPECT_EQ(second->GetPos(), HUD_POSITION(x, bottom - instance->GetSize().height - height));
    EXPECT_EQ(first->GetPos(), HUD_POSITION(x, bottom - instance->GetSize().height - 2 * height));

    // The newest outcome closes its own dialog; the others close up.
    Outcome(1, 2, "乙", "乙");
    // Outcome runs no frame, and the remaining dialogs have to move before their positions are
    // compared: the first one drops by the height of the one that closed.
    Frames(1);
    EXPECT_FALSE(second->IsVisible());
    EXPECT_EQ(first->GetPos(), HUD_POSITION(x, bottom - instance->GetSize().height - height));

    // Without the trackers and the prompt window the stack goes to the right edge onto the shortcut bar, which
    // runs along the screen's bottom edge; without the bar down to that edge.
    CHUDWindow* activities = FindWorldScreenDialog("DlgActivityTrack");
    ASSERT_NE(activities, nullptr);
    // This tracker may be hidden to begin with, so its state is kept and put back at the end; the
    // other three windows were asserted visible above.
    const bool activitiesShown = activities->IsVisible();
    tracker->Show(0);
    activities->Show(0);
    prompts->Show(0);
    bottom = bar->GetPos().y;
    ASSERT_EQ(bottom, 768 - bar->GetSize().height);
    // The new dialog enters at the bottom, so the older instance dialog is expected one dialog
    // height above the bar. The next invitation makes that two heights, counted from the screen's
    // lower edge because the bar is hidden by then.
    Invite({1, "丙"});
    EXPECT_EQ(instance->GetPos(), HUD_POSITION(1024 - width, bottom - instance->GetSize().height - height));
    bar->Show(0);
    Invite({1, "丁"});
    EXPECT_EQ(instance->GetPos(), HUD_POSITION(1024 - width, 768 - instance->GetSize().height - 2 * height));
    bar->Show(1);
    prompts->Show(1);
    activities->Show(activitiesShown ? 1 : 0);
    tracker->Show(1);
}

TEST_F(InvitationsTest, OutcomesShowTheirTextsAndCloseTheDialog) {
    struct Case {
        std::uint32_t result;
        const char* responder;
        std::string prompt;
        bool stays;
    };
    // "本人" stands for the player, so most results come twice, once answered by the player and once
    // by somebody else. Results 11 to 13 show no text. Result 12 from the player is the one case
    // that leaves the dialog open.
    const Case cases[] = {
        {1, "本人", "你接受了邀请", false},       {1, "乙", "[乙]接受了你的邀请", false},
        {2, "本人", "你拒绝邀请", false},         {2, "乙", "[乙]拒绝邀请", false},
        {3, "乙", "邀请超时", false},             {4, "本人", "[本人]取消邀请", false},
        {4, "乙", "您取消了邀请", false},         {5, "乙", "您正处于邀请状态", false},
        {6, "乙", "对方下线，邀请中断", false},   {7, "本人", "您正处于死亡状态邀请中断", false},
        {7, "乙", "[甲]正处于死亡状态邀请中断", false}, {8, "乙", "超出距离，邀请中断", false},
        {9, "乙", "切换场景，邀请中断", false},   {10, "本人", "[本人]忙碌邀请失败", false},
        {10, "乙", "[甲]忙碌邀请失败", false},    {11, "乙", "", false},
        {12, "本人", "", true},                   {12, "乙", "", false},
        {13, "乙", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + c.responder);
        Invite({5, "甲"});
        // Drops the prompts collected so far, so that the comparison below sees only the text of
        // this outcome.
        PromptsAfter();
        Outcome(5, c.result, c.responder, "甲");
        EXPECT_EQ(PromptsAfter(2), c.prompt.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.prompt});
        // A closed dialog is hidden, not removed: the lookup still finds it, and the next case's
        // invitation shows it again.
        DlgInvite* dialog = InviteManager_Instance().FindDialog(5, "甲");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsVisible(), c.stays);
    }
}

TEST_F(InvitationsTest, TextsPerTypeUseOnlyTheirArguments) {
    SetAttr(PlayerRecord::kSex, 1);
    struct Case {
        Invitation invitation;
        std::wstring text;
        bool observe;
    };
    // Each row checks which arguments its type puts into the text. Type 61 names the person from
    // the first text, 丙, not the inviter. For type 41 the number 3 fills the %d and the leftover
    // %s disappears, while -1 leaves the text as it came, with its %d. Types 34 and 51 show their
    // conversions literally. A cost of 0 reads as free of charge. Type 13 still opens a dialog,
    // with an empty text.
    const Case cases[] = {
        {{1, "甲"}, L"[甲]邀请你进行交易", false},
        {{2, "甲", 1, 30}, L"[甲]（" + GetHUDString("IDS_PROFESSION_NAME_1") + L" 30级）邀请你加入队伍", true},
        {{5, "甲"}, L"[甲]想加你为好友", false},
        {{15, "甲"}, L"帮会战即将开始，是否进入战场？", false},
        {{16, "甲"}, L"你的丈夫[甲]想把你传送到他身边", false},
        // The server's formats get the cost text alone; conversions without an argument print nothing.
        {{31, "甲", 0, 0, 250, 3, "", "夜探古墓%s%d%n", 31, 1}, L"夜探古墓需要花费" + [] {
             CHUDString money;
             FormatMoney(money, 250, false, 3);
             return money;
         }(),
         false},
        {{32, "甲", 0, 0, 0, 0, "", "灵山论道：%s", 32, 1}, L"灵山论道：免费参加", false},
        {{34, "甲", 0, 0, 0, 0, "", "百分之百%s%d"}, L"百分之百%s%d", false},
        {{41, "甲", 0, 3, 0, 0, "古墓第%d层%s"}, L"队长邀请你进入副本：古墓第3层", false},
        {{41, "乙", 0, -1, 0, 0, "古墓%d"}, L"队长邀请你进入副本：古墓%d", false},
        {{51, "甲", 0, 0, 0, 0, "传送至%s"}, L"传送至%s", false},
        {{61, "甲", 2, 45, 0, 0, "丙"}, L"[丙]（" + GetHUDString("IDS_PROFESSION_NAME_2") + L" 45级）邀请你加入队伍", true},
        {{13, "甲"}, L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invitation.type);
        Invite(c.invitation);
        // The inviter can be passed for type 41 too: its one dialog is found under whatever name
        // is given, here 甲 and then 乙.
        DlgInvite* dialog = InviteManager_Instance().FindDialog(std::int32_t(c.invitation.type), c.invitation.inviter);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(dialog), c.text);
        // A dialog may have no observe button at all, so a null pointer counts as not shown.
        EXPECT_EQ(dialog->GetObserveButton() && dialog->GetObserveButton()->IsVisible(), c.observe);
    }
    // The dialogs from the loop are still there. The activity given for type 31 shows its rewards;
    // the one for type 32 has the label but keeps it hidden, and the next test gets no icon markup
    // for that same activity.
    DlgInvite* activity = InviteManager_Instance().FindDialog(31, "甲");
    ASSERT_NE(activity->GetRewardLabel(), nullptr);
    EXPECT_TRUE(activity->GetRewardLabel()->IsVisible());
    EXPECT_FALSE(InviteManager_Instance().FindDialog(32, "甲")->GetRewardLabel()->IsVisible());
}

TEST_F(InvitationsTest, RewardIconsShowTheActivitysItemTemplates) {
    // The ten fields are item template ids (the Icon kind 2), one of each, each icon window named by the
    // item's icon id.
    EXPECT_EQ(MakeItemIconsMarkup(g_pDataTemplate->GetActivityTemplate(1, 2)),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content><Paragraph>"
              "<Icon id=\"3001\" type=\"2\" item=\"10001\" sum=\"1\"></Icon>"
              "<Icon id=\"3201\" type=\"2\" item=\"30001\" sum=\"1\"></Icon>"
              "<Icon id=\"3101\" type=\"2\" item=\"20001\" sum=\"1\"></Icon>"
              "</Paragraph></Content>");
    // With nothing to show, the result is an empty string and not a document with an empty
    // paragraph.
    EXPECT_EQ(MakeItemIconsMarkup(g_pDataTemplate->GetActivityTemplate(32, 1)), "");
    EXPECT_EQ(MakeItemIconsMarkup(nullptr), "");
}

TEST_F(InvitationsTest, AnswersCarryTheInviterAndRallyTypesWaitOutCombat) {
    Invite({5, "甲"});
    DlgInvite* friendDialog = InviteManager_Instance().FindDialog(5, "甲");
    std::size_t before = SentSize();
    friendDialog->GetAcceptButton()->Click();
    auto sent = SentFrom(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Answer(1, 5, "甲"));
    EXPECT_EQ(sent[0].flags, 1u);
    EXPECT_TRUE(friendDialog->IsVisible()); // the outcome closes it

    // Accepting left the dialog open, so the same dialog can be answered a second time. Escape
    // sends the refusal and hides the dialog at once, without waiting for an outcome.
    before = SentSize();
    CHUDKeyMsg escape;
    escape.virtualKey = platform::VK_ESCAPE;
    friendDialog->OnKeyDown(escape); // Escape is the second button
    EXPECT_EQ(escape.handledBy, friendDialog);
    sent = SentFrom(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Answer(2, 5, "甲"));
    EXPECT_FALSE(friendDialog->IsVisible());

    SetAttr(332, 1); // in combat
    Invite({11, "甲"});
    before = SentSize();
    // The click is stopped on the client: nothing is sent and the player gets a prompt instead.
    // The attribute has to be set before the click.
    InviteManager_Instance().FindDialog(11, "甲")->GetAcceptButton()->Click();
    EXPECT_TRUE(SentFrom(before).empty());
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"战斗状态下无法接受集结"});
}

TEST_F(InvitationsTest, AHiddenActivityComesBackAfterTwoMinutesAndThenRefuses) {
    Invite({31, "甲", 0, 0, 0, 0, "", "夜探古墓%s", 31, 1});
    DlgInvite* dialog = InviteManager_Instance().FindDialog(31, "甲");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWindowName(), "DlgInviteReward");
    EXPECT_EQ(dialog->GetSecondButton()->GetWindowName(), "DlgInviteReward_BtnCancel");
    EXPECT_EQ(Dialogs().size(), 1u);
    // The second button has two roles. Until the reminder it only hides the dialog and sends
    // nothing; once the dialog has timed out, it refuses.
    EXPECT_EQ(dialog->GetSecondButton()->GetCaption(), GetHUDString("IDS_HIDE"));
    std::size_t before = SentSize();
    dialog->GetSecondButton()->Click();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(SentFrom(before).empty());

    // 119000 ms is just short of the two minutes. The next step brings the total to 120100 ms, and
    // the frame after it shows the dialog again.
    engine_->StepClock(119000);
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
    engine_->StepClock(1100);
    Frames(1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->IsTimedOut());

    dialog->GetSecondButton()->Click();
    // The starting point was taken before the first click, so finding a single message here also
    // shows that hiding the dialog and bringing it back sent nothing.
    const auto sent = SentFrom(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Answer(2, 31, "甲"));
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(InvitationsTest, TheTussleCountsDownIgnoresEscapeAndHidesOnItsMessages) {
    Invite({91, "乱斗"});
    // The manager hands out the base type, so the cast also checks that type 91 created the
    // special dialog.
    auto* tussle = dynamic_cast<DlgInviteTussle*>(InviteManager_Instance().FindDialog(91, "乱斗"));
    ASSERT_NE(tussle, nullptr);
    EXPECT_FALSE(tussle->GetSecondButton()->IsVisible());
    const auto left = [](int seconds) {
        return L"乱斗即将开始，请在" + std::to_wstring(seconds) + GetHUDString("IDS_TIME_SECOND") + L"内确认";
    };
    // The frame run by Invite may already have taken the count below 15 full seconds, so 14 is
    // accepted too.
    EXPECT_TRUE(Text(tussle) == left(15) || Text(tussle) == left(14)) << platform::WideToUtf8(Text(tussle));
    // 4500 ms into the 15 seconds a little under 10.5 are left, and the text shows the whole
    // seconds, 10.
    engine_->StepClock(4500);
    Frames(1);
    EXPECT_EQ(Text(tussle), left(10));
    // Far past the end, the number and its unit vanish from the text instead of going negative,
    // and the dialog stays up.
    engine_->StepClock(20000);
    Frames(1);
    EXPECT_EQ(Text(tussle), L"乱斗即将开始，请在内确认");

    std::size_t before = SentSize();
    CHUDKeyMsg escape;
    escape.virtualKey = platform::VK_ESCAPE;
    // The friend dialog above answers Escape with a refusal; this one must neither hide nor send
    // anything.
    tussle->OnKeyDown(escape);
    Frames(1);
    EXPECT_TRUE(tussle->IsVisible());
    EXPECT_TRUE(SentFrom(before).empty());

    Outcome(91, 2, "本人", "乱斗");
    Frames(2);
    EXPECT_TRUE(tussle->IsVisible()); // outcomes never close it

    // 708 carries the queue's reason: cut short, it ends no queue and keeps the invitation.
    Invite({91, "乱斗"});
    ASSERT_TRUE(tussle->IsVisible());
    Game(708);
    Frames(1);
    EXPECT_TRUE(tussle->IsVisible());
    EXPECT_TRUE(Logged("DlgInviteTussle: message 708 cut short was refused"));
    const std::pair<std::uint32_t, std::vector<std::string>> ends[] = {{708u, {"u32:1"}}, {709u, {}}, {710u, {}}};
    // Each end message has to find an open dialog, so the invitation is repeated before each one.
    // 708 needs its one field to count, while 709 and 710 work with an empty body.
    for (const auto& [id, fields] : ends) {
        Invite({91, "乱斗"});
        ASSERT_TRUE(tussle->IsVisible());
        Game(id, fields);
        Frames(1);
        EXPECT_FALSE(tussle->IsVisible()) << id;
    }
}

} // namespace
