// The team frames: which members get frames, the near and far look, offline members, buffs in their rows,
// the leader menu and its requests, and the team-channel bubbles.
#include <gtest/gtest.h>

#include "game/slots/BuffSlotObject.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/team/DlgTeamPop.h"
#include "GuiInterfaces/team/TeamMemberNamePanel.h"
#include "TeamFixture.h"
#include "datalayer/GameDataAll.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRuleHooks.h"
#include "scene/ActionRules.h"
#include "social/SocialityFixture.h"

namespace teamtest {
namespace {

class TeamFramesTest : public TeamFixture {
protected:
    // Clears the active action rules before the base tears down, so that none carry over into the
    // next test.
    void TearDown() override {
        ClearActiveRules();
        TeamFixture::TearDown();
    }

    // An item that is missing from the menu counts as hidden, just like one that is there but
    // invisible.
    bool MenuItemShown(int id) const {
        CHUDMenuItem* item = proxy_->GetMenu()->FindItemByID(id);
        return item && item->IsVisible();
    }
    std::vector<int> ShownMenuItems() const {
        std::vector<int> ids;
        for (int id = 1; id <= 13; ++id)
            if (MenuItemShown(id)) ids.push_back(id);
        return ids;
    }
    // The far look has two parts, the tint of the icon and the style of the member panel, and both
    // have to be set for a frame to count as far.
    bool Far(int frame) const {
        return proxy_->GetFrame(frame).icon->GetTint() == proxy_->GetFarColor() &&
               proxy_->GetFrame(frame).member->GetSplitStyle() == CHUDRes_Instance().GetSplitStyle(100162);
    }
    // Lists the buff ids in one row from left to right. Hidden slots are skipped, while a visible
    // slot without a buff gives -1, so that it shows up as a mismatch instead of going unnoticed.
    std::vector<std::int32_t> Row(int frame, bool debuffs) const {
        std::vector<std::int32_t> ids;
        const TeamGuiProxy::Frame& f = proxy_->GetFrame(frame);
        for (HUDSlot* slot : debuffs ? f.debuffs : f.buffs) {
            if (!slot->IsVisible()) continue;
            const SlotObject* object = slot->GetObject();
            ids.push_back(object && object->GetKind() == SlotObject::kBuff
                              ? static_cast<const BuffSlotObject*>(object)->GetBuffId()
                              : -1);
        }
        return ids;
    }
};

TEST_F(TeamFramesTest, FramesFollowTheListAndTheDialogShowsWhileThereAreMembers) {
    SendTeam({{11, "甲"}, {12, "乙"}, {13, "丙"}});
    EXPECT_TRUE(proxy_->IsVisible());
    EXPECT_EQ(FrameIds(), (std::vector<std::uint32_t>{11, 12, 13, 0, 0}));
    EXPECT_TRUE(proxy_->GetFrame(2).hp->IsVisible());
    // Three members fill frames 0 to 2, so frame 3 is the first that has to be empty.
    EXPECT_FALSE(proxy_->GetFrame(3).hp->IsVisible());
    EXPECT_EQ(proxy_->GetFrame(1).name->GetNameLabel()->GetCaption(), std::wstring(L"乙"));
    EXPECT_EQ(proxy_->GetFrame(0).level->GetCaption(), std::wstring(L"lv30"));
    EXPECT_EQ(proxy_->GetFrame(0).hp->GetProgress(), 100);
    // Not the leader: the flag marks the first frame with its name.
    EXPECT_TRUE(proxy_->GetLeaderFlag()->IsVisible());

    // Seven records (more than a team list carries) still give five frames.
    std::vector<TeamMemberRecord> seven(7);
    for (int i = 0; i < 7; ++i) seven[i].id = 21 + i;
    // Puts the records in place directly, without a message from the server, so the frames have to
    // be rebuilt by hand on the next line.
    g_pTeamManage->SetMembers(seven);
    proxy_->Rebuild();
    EXPECT_EQ(FrameIds(), (std::vector<std::uint32_t>{21, 22, 23, 24, 25}));
    EXPECT_TRUE(proxy_->IsVisible());

    SendTeam({}, true);
    // An empty list hides the dialog even when the leader byte is set.
    EXPECT_FALSE(proxy_->IsVisible());
    EXPECT_EQ(FrameIds(), (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
}

// The player's line is attribute 42; attribute 43 holds the player's map code, which on an open map is the
// template id alone and in an instance the whole instance code.
TEST_F(TeamFramesTest, AMemberIsFarFromFiveThousandUnitsOrInAnotherPlace) {
    struct Case {
        const char* what;
        float x, z;
        std::uint32_t memberCode;
        std::int32_t playerLine, playerCode;
        bool far;
    };
    // The limit itself counts as far: 3000 and 4000 along the axes make exactly 5000. A member on
    // another open map of the same line is not far by that alone, while in an instance the whole
    // code has to agree, so 1001002 is far from 1001001.
    const Case cases[] = {
        {"exactly 5000 away", 3000, 4000, 1000101, 1, 101, true},
        {"4999 away, same line", 4999, 0, 1000101, 1, 101, false},
        {"same line, other map", 10, 0, 1000202, 1, 101, false},
        {"line 2, same line", 10, 0, 2000101, 2, 101, false},
        {"other line", 10, 0, 2000101, 1, 101, true},
        {"the same instance", 10, 0, 1001001, 1, 1001001, false},
        {"another instance on the line", 10, 0, 1001002, 1, 1001001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both attributes are set before the list arrives, because the look is worked out from
        // them when the frames are filled.
        SetAttr(PlayerRecord::kServerLine, c.playerLine);
        SetAttr(PlayerRecord::kMapCode, c.playerCode);
        SendTeam({{11, "甲", c.x, c.z, c.memberCode}});
        EXPECT_EQ(Far(0), c.far);
        // The player walks up to the member: the look follows the player's own moves.
        PlacePlayer(c.x, c.z);
        proxy_->UpdateAllLooks();
        // With the distance gone only the place decides. The code divided by 1000000 is the line,
        // and a remainder above 1000 means an instance. For 1001002 the line is 1 and the
        // remainder 1002, so the whole code is compared with the player's 1001001 and the member
        // stays far; the member first seen 5000 away becomes near.
        EXPECT_EQ(Far(0), static_cast<std::int32_t>(c.memberCode / 1000000) != c.playerLine ||
                              (c.memberCode % 1000000 > 1000 && static_cast<std::int32_t>(c.memberCode) != c.playerCode));
        // Back to the origin, from which the next case measures its distance.
        PlacePlayer(0, 0);
    }
}

TEST_F(TeamFramesTest, OfflineMembersShowThePictureAndNoBuffsOrQueueMark) {
    // Both members are marked as queued, and the first is offline as well. Being offline wins:
    // that frame shows the offline picture and hides the queue mark.
    SendTeam({{11, "甲", 0, 0, 1000101, 1, 1}, {12, "乙", 0, 0, 1000101, 0, 1}}, true);
    const TeamGuiProxy::Frame& off = proxy_->GetFrame(0);
    EXPECT_TRUE(off.offline->IsVisible());
    EXPECT_FALSE(off.queue->IsVisible());
    EXPECT_TRUE(proxy_->GetFrame(1).queue->IsVisible());
    EXPECT_FALSE(proxy_->GetFrame(1).offline->IsVisible());
    // The leader does not carry the flag.
    EXPECT_FALSE(proxy_->GetLeaderFlag()->IsVisible());

    // Buffs that arrive for an offline member are not shown.
    SendBuffs(11, {300101});
    EXPECT_TRUE(Row(0, false).empty());

    proxy_->SetMenuFrame(0);
    proxy_->PrepareMenu();
    // Even the leader gets a single item for an offline member, number 2; the other entries are
    // gone.
    EXPECT_EQ(ShownMenuItems(), (std::vector<int>{2}));

    // The member comes online (726 with the record changed): the picture goes.
    Deliver(726, [](engine::MessageWriter& w) {
        w.PutBits(11, 32);
        w.PutBits(0, 8);
    });
    Frames(1);
    EXPECT_FALSE(off.offline->IsVisible());
}

TEST_F(TeamFramesTest, BuffsFillTheirRowsAndTheThirteenthIsLogged) {
    SendTeam({{11, "甲"}});
    // Sent mixed on purpose: the two kinds are sorted into their own rows, each filled from the
    // left without gaps.
    SendBuffs(11, {300106, 300101, 300107, 300105});
    EXPECT_EQ(Row(0, false), (std::vector<std::int32_t>{300101, 300105}));
    EXPECT_EQ(Row(0, true), (std::vector<std::int32_t>{300106, 300107}));
    // A replaceable buff (order 0 or less) carries the replace mark, 300104 (order 1) does not.
    SendBuffs(11, {300101, 300104});
    // The slot's window data holds the replace mark, 1 for a buff that may be replaced and 0 for
    // one that may not.
    EXPECT_EQ(proxy_->GetFrame(0).buffs[0]->GetWindowData(), 1);
    EXPECT_EQ(proxy_->GetFrame(0).buffs[1]->GetWindowData(), 0);

    // Thirteen buffs that may not be replaced: twelve shown, the line logged.
    engine_->ClearLog();
    // The same id thirteen times: equal buffs are not merged, each takes a slot of its own until
    // the twelve are used up.
    SendBuffs(11, std::vector<std::int32_t>(13, 300104));
    EXPECT_EQ(Row(0, false).size(), 12u);
    const auto& log = engine_->LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Team Slot Valid"), log.end());
}

TEST_F(TeamFramesTest, LeaderMenuItemsFollowTheMemberAndTheLeadership) {
    struct Case {
        const char* what;
        bool leader;
        std::uint32_t mapCode;
        std::vector<int> shown;
        bool lineEnabled;
    };
    // Items 1 and 2 belong to the leader. Items 12 and 13 go away when the member is in an
    // instance. Item 12 is shown for a member on the player's own line too, but can be chosen only
    // when the lines differ.
    const Case cases[] = {
        {"leader, same line", true, 1000101, {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13}, false},
        {"member, other line", false, 2000101, {3, 4, 6, 7, 8, 9, 10, 12, 13}, true},
        {"member in an instance", false, 1001001, {3, 4, 6, 7, 8, 9, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendTeam({{11, "甲", 0, 0, c.mapCode}}, c.leader);
        // Chooses the member the menu is about, which has to come before PrepareMenu decides on
        // the items.
        proxy_->SetMenuFrame(0);
        proxy_->PrepareMenu();
        EXPECT_EQ(ShownMenuItems(), c.shown);
        EXPECT_EQ(proxy_->GetMenu()->IsItemEnabled(proxy_->GetMenu()->FindItemByID(12)), c.lineEnabled);
        EXPECT_EQ(proxy_->GetMenu()->GetItem(0)->GetCaption(), std::wstring(L"甲"));
    }
}

TEST_F(TeamFramesTest, MenuCommandsAskAndSendTheirRequests) {
    SendTeam({{11, "甲"}}, true);
    proxy_->SetMenuFrame(0);
    struct Case {
        int item;
        std::uint32_t answer;
        std::vector<std::vector<std::uint8_t>> sent;
    };
    // Each command asks first. A yes to item 1 sends society action 8 and to item 2 action 7, both
    // with the member's name; a no sends nothing.
    const Case cases[] = {
        {1, 'Y', {socialtest::SocietyAction("甲", 8, 0, "")}},
        {2, 'Y', {socialtest::SocietyAction("甲", 7, 0, "")}},
        {2, 'N', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const std::size_t from = engine_->Sent().size();
        // The answer has to be ready before the command runs, because the command itself brings up
        // the question.
        AnswerBoxes({c.answer});
        proxy_->OnMenuCommand(c.item);
        Frames(3);
        std::vector<std::vector<std::uint8_t>> sent;
        for (const host::SentMessage& m : SentFrom(from)) sent.push_back(m.bytes);
        // Compares the full list of messages, so a second message or a stray one fails the case
        // too.
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(boxTexts.size(), 1u);
    }
    // The teleport question is the game's own OK/Cancel box: Enter agrees.
    const std::size_t from = engine_->Sent().size();
    proxy_->OnMenuCommand(TeamGuiProxy::kItemTeleport);
    Frames(1);
    Press(platform::VK_RETURN);
    Frames(1);
    ASSERT_EQ(SentFrom(from).size(), 1u);
    EXPECT_EQ(SentFrom(from)[0].bytes, socialtest::ToServer(629, [](engine::MessageWriter& w) { w.PutBits(11, 32); }));
}

TEST_F(TeamFramesTest, LineAndTeleportRefusalsShowTheirErrors) {
    // The code 1001001 puts the member in an instance, which refuses the change of line with an
    // error prompt.
    SendTeam({{11, "甲", 0, 0, 1001001}});
    proxy_->SetMenuFrame(0);
    proxy_->OnMenuCommand(TeamGuiProxy::kItemGoToLine);
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"转换分线失败，目标正在副本中"}));

    // Teleporting (action 127) is blocked while a friend present dialog shows.
    SendTeam({{11, "甲"}});
    ActionRuleHooks& hooks = GetActionRuleHooks();
    // The hooks are shared by the whole process, so a copy is kept to put them back.
    const ActionRuleHooks saved = hooks;
    hooks.hasGiftDialog = [] { return true; };
    hooks.isGiftWindowVisible = [] { return true; };
    const std::size_t from = engine_->Sent().size();
    proxy_->OnMenuCommand(TeamGuiProxy::kItemTeleport);
    // Collected while the changed hooks are still in force. They are restored before the checks,
    // so a failure can't leave them behind for other tests.
    const std::vector<std::string> prompts = PromptsAfter(2);
    hooks = saved;
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "当前状态无法传送到队友身边"), prompts.end())
        << ::testing::PrintToString(prompts);
    // The refusal comes before the question and the request, so nothing reaches the server.
    EXPECT_TRUE(SentFrom(from).empty());
}

TEST_F(TeamFramesTest, OnlyTeamLinesMakeBubblesWhichShowAgainAfterARebuild) {
    SendTeam({{11, "甲"}, {12, "乙"}});
    // The team channel is flag 0x8 with neither of the other bits tried here: 0x2 alone, 0x8 with
    // 0x100000 and 0x8 with 0x1 all make no bubble.
    for (std::uint32_t flags : {0x2u, 0x8u | 0x100000u, 0x9u}) {
        SendChat(flags, 11, "嗨");
        EXPECT_EQ(proxy_->GetFrame(0).bubble, nullptr) << flags;
    }
    SendChat(0x8, 99, "嗨"); // not a member
    EXPECT_EQ(proxy_->GetFrame(0).bubble, nullptr);

    SendChat(0x8, 12, "走");
    DlgTeamPop* bubble = proxy_->GetFrame(1).bubble;
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->IsVisible());
    ASSERT_NE(proxy_->FindChatEntry(12), nullptr);

    // Three seconds later the team is rebuilt: the bubble shows again for the remaining two seconds.
    engine_->StepClock(3000);
    Frames(1);
    SendTeam({{11, "甲"}, {12, "乙"}});
    EXPECT_TRUE(bubble->IsVisible());
    engine_->StepClock(1500);
    Frames(1);
    EXPECT_TRUE(bubble->IsVisible());
    engine_->StepClock(600);
    Frames(1);
    EXPECT_FALSE(bubble->IsVisible());
    // Past the five seconds a rebuild leaves it hidden; with the switch off no bubble comes.
    SendTeam({{11, "甲"}, {12, "乙"}});
    EXPECT_FALSE(bubble->IsVisible());
    proxy_->SetBubbleSwitch(false);
    // The bubble object is still there from before; a new line must not bring it back while the
    // switch is off.
    SendChat(0x8, 12, "再见");
    EXPECT_FALSE(bubble->IsVisible());
}

TEST_F(TeamFramesTest, FieldUpdatesChangeKnownMembersOnlyAndNewMembersWaitForTheList) {
    SendTeam({{11, "甲"}});
    // Sends a member's changed fields (151) without a name, so the name known from the list has to
    // survive the update. The last byte is the queue mark.
    const auto field = [this](std::uint32_t id, std::uint32_t hp) {
        Deliver(151, [&](engine::MessageWriter& w) {
            w.PutBits(id, 32);
            for (std::uint32_t v : {hp, 200u, 10u, 100u}) w.PutBits(v, 32);
            w.PutBits(31, 16);
            w.PutBits(1, 16);
            w.PutBits(1000101, 32);
            for (int i = 0; i < 3; ++i) w.PutBits(0, 32);
            w.PutBits(0, 8);
            w.PutBits(0, 32);
            w.PutBits(0, 32);
            w.PutBits(1, 8);
        });
        Frames(1);
    };
    field(11, 20);
    const TeamGuiProxy::Frame& f = proxy_->GetFrame(0);
    EXPECT_EQ(f.hp->GetProgress(), 20);
    EXPECT_EQ(f.level->GetCaption(), std::wstring(L"lv31"));
    EXPECT_TRUE(f.queue->IsVisible());
    EXPECT_EQ(g_pTeamManage->GetMember(11)->name, "甲");
    // An update for an unknown id is dropped: it makes no record and leaves the frame of member 11
    // as it was.
    field(99, 150);
    EXPECT_EQ(g_pTeamManage->GetMember(99), nullptr);
    EXPECT_EQ(f.hp->GetProgress(), 20);

    // A member added (728) joins the records; the frames follow at the next list.
    Deliver(728, [](engine::MessageWriter& w) {
        // The shared part of the record, followed by the two VIP marks and the queue mark.
        PutMember(w, {13, "丙"});
        w.PutBits(0, 32);
        w.PutBits(0, 32);
        w.PutBits(0, 8);
    });
    Frames(1);
    ASSERT_NE(g_pTeamManage->GetMember(13), nullptr);
    // The record is already there, but the frames still show the old list and keep 0 in the second
    // place.
    EXPECT_EQ(FrameIds(), (std::vector<std::uint32_t>{11, 0, 0, 0, 0}));
}

} // namespace
} // namespace teamtest
