// The clan and gang pages of the sociality window in the shell: buttons by post and rights, the member
// limit, free joining, the bulletin and member deletion, the leave count-downs, titles with the person's
// text, the clan's text request and the gang's name request, the gang's post menus, the mute request, the
// trump ranking, the notice prompt and the battle sprites of message 689.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/gang/DlgGangActivity.h"
#include "GuiInterfaces/gang/DlgGangAppoint.h"
#include "GuiInterfaces/gang/DlgGangDispatch.h"
#include "GuiInterfaces/gang/DlgGangManage.h"
#include "GuiInterfaces/social/PanelGang.h"
#include "GuiInterfaces/social/PanelSocialityClan.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CGangSpec.h"
#include "platform/Format.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDTips.h"
#include "social/SocialityFixture.h"

namespace {

using socialtest::Answer;
using socialtest::Person;
using socialtest::PutPerson;
using socialtest::SocialityFixture;
using socialtest::SocietyAction;
using socialtest::ToServer;

// Adds to the shared fixture the senders of whole clan and gang states and a second way of
// answering boxes. AnswerOk() and the fixture's AnswerModals() both install the engine's frame
// hook, so a test works with one of them at a time, and passing an empty hook stops the answering.
class SocialityClanGangTest : public SocialityFixture {
protected:
    // Both accessors go through g_pDlgSociality, so they can be used only while that window
    // exists; one test below destroys it.
    PanelSocialityClan* Clan() const { return g_pDlgSociality->GetClanPage(); }
    PanelGang* Gang() const { return g_pDlgSociality->GetGangPage(); }

    // The clan record and its members: the local character with `ownPost` and `others` more members.
    void SendClan(std::int32_t ownPost, int others, std::uint32_t clanId = 77, std::uint32_t level = 3) {
        // The numbers after the name start with the level. The third, 80, is the value the boom
        // label shows. The text at the end is the bulletin, which the bulletin box later opens
        // with.
        Deliver(548, [&](engine::MessageWriter& w) {
            w.PutBits(clanId, 32);
            w.PutText("逍遥");
            for (std::uint32_t v : {level, 12345u, 80u, 0u, 0u}) w.PutBits(v, 32);
            w.PutText("家族公告");
        });
        // The 16-bit count has to match the persons written after it: with `others` 2 it is 3, the
        // local character first, then 成员0 and 成员1 with the ids 9100 and 9101.
        Deliver(547, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(others + 1), 16);
            SocialityPerson own = Person(invitetest::kLocalId, "本人");
            own.clanPost = ownPost;
            PutPerson(w, own);
            for (int i = 0; i < others; ++i) PutPerson(w, Person(9100 + i, "成员" + std::to_string(i), i % 2 == 0));
        });
    }
    // Puts the player in a gang: the post in the player record, the gang record (552), the rights
    // (809), then the members (553). `rights` is a bit mask; the tests use 1 << 1 for the leader,
    // 1 << 2 for the vice leader and 0 for a plain member.
    void SendGang(std::uint32_t rights, const std::string& notice = "") {
        SetAttr(PlayerRecord::kGangPost, 1);
        Deliver(552, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            w.PutBits(5, 32);
            w.PutText("天下会");
            for (std::uint32_t v : {2u, 100000u, 50u, 9u}) w.PutBits(v, 32);
            w.PutText(notice.c_str());
            w.PutBits(3, 32);
        });
        Deliver(809, [&](engine::MessageWriter& w) { w.PutBits(rights, 32); });
        // The two other members differ on purpose: 聂风 (9201) carries the muted flag, which changes
        // the mute entry of the menu, and 步惊云 (9202) does not. Tests refer to them by these names
        // and ids.
        Deliver(553, [](engine::MessageWriter& w) {
            w.PutBits(3, 16);
            PutPerson(w, Person(invitetest::kLocalId, "本人"));
            SocialityPerson muted = Person(9201, "聂风");
            muted.flags = SocialityPerson::kFlagGangMuted;
            PutPerson(w, muted);
            PutPerson(w, Person(9202, "步惊云", false));
        });
    }
    // A button that cannot be found counts as disabled, so a true result proves both that the
    // button exists and that it can be pressed.
    bool Enabled(const char* name) const {
        CHUDButton* button = Clan()->FindButton(name);
        return button && button->IsEnable();
    }

    // The sociality window shown on the page of the radio button.
    void ShowPage(const char* radio) {
        // The assertion below leaves only this helper, not the test that called it. Callers
        // therefore check IsVisibleInTree() on the page they asked for before they go on.
        g_pDlgSociality->Show(1);
        auto* button = dynamic_cast<CHUDRadioButton*>(g_pDlgSociality->FindWindowByName(radio));
        ASSERT_NE(button, nullptr);
        button->SetCheck(1);
        g_pDlgSociality->SwitchTab();
    }

    // A game message from the server handled at the next frame, without running one now.
    void Queue(std::uint32_t id) {
        // The leading 7 stands where ToServer() writes 6 for messages going the other way. Writer
        // and reader are both released here once the reader is queued. AnswerOk() callbacks use
        // this from inside a frame, where the message has to wait for the next one.
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    }

    // Answers each modal box to come OK with "12" typed in it, two frames after its first one; `atFirstFrame` runs
    // in the first frame of each box.
    void AnswerOk(std::function<void()> atFirstFrame = {}) {
        // Only the topmost visible box is counted, and the count is kept on the box itself, so
        // each new box starts from its own first frame. A message queued by `atFirstFrame` is
        // handled in the second frame, before the answer in the third; a box which that message
        // closes is never answered.
        engine_->SetFrameHook([this, atFirstFrame](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (!screen || screen->GetModalStack().empty()) return;
            CHUDWindow* top = screen->GetModalStack().back();
            std::int32_t frames = 0;
            if (!top || !top->IsVisible()) return;
            // `frames` starts at 0 and relies on staying so when the box has no count yet; the
            // first visit then stores 1.
            top->GetPropDynamic().GetInt("TestFrames", frames);
            top->GetPropDynamic().SetInt("TestFrames", ++frames);
            if (frames == 1 && atFirstFrame) atFirstFrame();
            // Acting on exactly the third frame gives one answer per box, even if the box stays
            // open for more frames.
            if (frames != 3) return;
            // The money box has its own fields and OK button. Its first field counts in units of
            // ten thousand: the typed 12 leaves the clan page as 120000 in the donation test
            // below.
            if (auto* money = dynamic_cast<DlgMoneyInputBox*>(top)) {
                money->GetField(0)->SetText(L"12");
                Click(money->GetOkButton());
            } else if (auto* input = dynamic_cast<CHUDInputBox*>(top)) {
                input->GetActiveEdit()->SetText(L"12");
                Click(input->GetOKButton());
            } else if (auto* multiline = dynamic_cast<CHUDMultilineInputBox*>(top)) {
                multiline->SetText(L"12");
                Click(multiline->FindChildByName("DlgMultilineInputBox_BtnOK"));
            } else {
                // A box without a text field, such as a question, is confirmed by the Return key.
                Press(platform::VK_RETURN);
            }
        });
    }

    // The shown and enabled buttons of a window, its pages' included.
    static void PressableButtons(CHUDWindow* window, std::vector<CHUDButton*>& out) {
        // Walks the tree depth first. A hidden child is skipped with everything under it, so
        // buttons on a page that is not shown are left out, while a disabled child is still
        // searched. The window passed in is not itself added.
        auto* container = dynamic_cast<CHUDContainer*>(window);
        if (!container) return;
        for (CHUDWindow* child : container->GetChildren()) {
            if (!child->IsVisible()) continue;
            if (auto* button = dynamic_cast<CHUDButton*>(child); button && button->IsEnable()) out.push_back(button);
            PressableButtons(child, out);
        }
    }
};

TEST_F(SocialityClanGangTest, ClanButtonsFollowThePlayersPost) {
    struct Case {
        std::int32_t post;
        int others;
        bool add, donate, bulletin, history, quit;
    };
    // Adding members needs a post above the plain 0, and the bulletin needs the leader's post 1.
    // Quitting depends on the member count as well, which is why the leader appears twice.
    const Case cases[] = {
        {1, 2, true, true, true, true, false}, // a leader with members cannot quit
        {1, 0, true, true, true, true, true},  // a lone leader can
        {3, 2, true, true, false, true, true},
        {0, 2, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        // The trace number joins both inputs: post 3 with 2 others prints 32, the lone leader
        // prints 10.
        SCOPED_TRACE(c.post * 10 + c.others);
        // The record and the member list are sent anew for each case, so the buttons must follow a
        // change of post in a clan already shown.
        SendClan(c.post, c.others);
        EXPECT_EQ(Enabled("DlgSocial_Clan_BtnAdd"), c.add);
        EXPECT_EQ(Enabled("DlgSocial_Clan_BtnDonate"), c.donate);
        EXPECT_EQ(Enabled("DlgSocial_Clan_BtnPossieList"), c.donate);
        EXPECT_EQ(Enabled("DlgSocial_Clan_BtnUpdateBulletin"), c.bulletin);
        EXPECT_EQ(Enabled("DlgSocial_Clan_BtnHistory"), c.history);
        EXPECT_EQ(Enabled("DlgSocial_Clan_BtnQuit"), c.quit);
        EXPECT_FALSE(Enabled("DlgSocial_Clan_BtnDelete")) << "no member selected";
    }
    // Outside a clan every button is off.
    Deliver(550, [](engine::MessageWriter& w) { w.PutBits(1000, 32); });
    for (const char* name : {"DlgSocial_Clan_BtnAdd", "DlgSocial_Clan_BtnDonate", "DlgSocial_Clan_BtnHistory",
                             "DlgSocial_Clan_BtnQuit"})
        EXPECT_FALSE(Enabled(name)) << name;
}

TEST_F(SocialityClanGangTest, ASixteenthMemberIsRefusedAndAQuestionGuardsLeaving) {
    // Fourteen others and the player make fifteen members, so the next one would be the sixteenth.
    SendClan(1, 14);
    AnswerModals({{'Y'}});
    std::size_t before = SentSize();
    // The click must end in the message box alone: the refusal is decided in the client, and no
    // request reaches the server.
    Click(Clan()->FindButton("DlgSocial_Clan_BtnAdd"));
    EXPECT_EQ(boxTexts, (std::vector<std::wstring>{L"家族成员已满。"}));
    EXPECT_TRUE(SentFrom(before).empty());

    // The clan is cut down to the lone leader, because the quit button is disabled for a leader
    // who still has members.
    SendClan(1, 0);
    // No comes first: it must send nothing and leave the button usable for the second round, where
    // Yes sends action 771 with neither target nor text.
    for (std::uint32_t key : {'N', 'Y'}) {
        AnswerModals({{key}});
        before = SentSize();
        Click(Clan()->FindButton("DlgSocial_Clan_BtnQuit"));
        std::vector<std::vector<std::uint8_t>> sent;
        for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
        EXPECT_EQ(sent, key == 'Y' ? std::vector<std::vector<std::uint8_t>>{SocietyAction("", 771, 0, "")}
                                   : std::vector<std::vector<std::uint8_t>>{});
    }
}

// The leader's free-join box, bulletin and member deletion: each request goes out only as the player
// answered its box.
TEST_F(SocialityClanGangTest, FreeJoinBulletinAndMemberDeletionSendAsAnswered) {
    SetAttr(PlayerRecord::kClanPost, 1); // the player record says leader, as the member list does
    SendClan(1, 2);
    CHUDCheckBox* freeJoin = dynamic_cast<CHUDCheckBox*>(Clan()->FindChildByName("DlgSocial_Clan_ChkFreeInto"));
    ASSERT_NE(freeJoin, nullptr);
    EXPECT_TRUE(freeJoin->IsEnable()) << "the leader's box";
    // For a multiline box the fixture records the caption, a bar and the text it opened with. This
    // expectation therefore also proves that the box starts with the current bulletin from
    // SendClan().
    const std::wstring bulletinBox = GetHUDString("IDS_DLG_SOCIAL_UPDATENOTICE_LABEL") + L"|家族公告";
    // Sets the state first and fires the Checked event after it, the order in which a handler can
    // read the new state. The expected value of action 776 is that state, 1 or 0.
    auto tick = [freeJoin](int check) {
        return [freeJoin, check] {
            freeJoin->SetCheck(check);
            Check(freeJoin);
        };
    };
    auto bulletin = [this] { Click(Clan()->FindButton("DlgSocial_Clan_BtnUpdateBulletin")); };
    // Selects the row again on each run, so a case does not depend on a selection left by an
    // earlier one. The button is off without a selection, as the first test shows, and must be on
    // here.
    auto remove = [this] {
        ASSERT_TRUE(SelectRow(Clan()->GetListView(), 0, L"成员0"));
        ASSERT_TRUE(Enabled("DlgSocial_Clan_BtnDelete"));
        Click(Clan()->FindButton("DlgSocial_Clan_BtnDelete"));
    };
    const std::wstring removeText =
        platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_CLAN_CONFIRMDELETE"), std::wstring(L"成员0"));
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<Answer> answers;
        std::vector<std::wstring> texts;
        std::vector<std::vector<std::uint8_t>> sent;
    };
    // An empty answer list goes with an empty text list: the free-join box has to send without
    // asking. Key 0 cancels the modal boxes from outside, which must count as no answer. Deletion
    // with Yes comes before No on the same member, which works because the request alone does not
    // take the row out of the list.
    const Case cases[] = {
        {"free join on", tick(1), {}, {}, {SocietyAction("", 776, 1, "")}},
        {"free join off", tick(0), {}, {}, {SocietyAction("", 776, 0, "")}},
        {"bulletin, OK", bulletin, {{'Y', L"今晚八点集合"}}, {bulletinBox},
         {SocietyAction("", 773, 0, "今晚八点集合")}},
        {"bulletin, cancelled", bulletin, {{'N', L"今晚八点集合"}}, {bulletinBox}, {}},
        {"bulletin, closed from outside", bulletin, {{0}}, {bulletinBox}, {}},
        {"delete member, yes", remove, {{'Y'}}, {removeText}, {SocietyAction("", 772, 0, "成员0")}},
        {"delete member, no", remove, {{'N'}}, {removeText}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the action: it clears boxTexts and installs the hook that will answer
        // a box opened by the click.
        AnswerModals(c.answers);
        const std::size_t before = SentSize();
        c.act();
        EXPECT_EQ(boxTexts, c.texts);
        std::vector<std::vector<std::uint8_t>> sent;
        for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(SocialityClanGangTest, ClanTextRequestIsAnsweredOrClosedByDeath) {
    // 546 asks for a text; OK answers with 769.
    AnswerModals({{'Y', L"口令"}});
    std::size_t before = SentSize();
    // The box is opened by the message, not by a click. The frames run afterwards give the hook
    // time to type the text and press OK before the sent messages are read.
    Deliver(546, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(3, 32);
        w.PutBits64(500);
    });
    Frames(3);
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint8_t>>{SocietyAction("", 769, 0, "口令")}));

    // Death (71) while the box is open ends it without a request.
    engine_->SetFrameHook({});
    before = SentSize();
    // The answering hook was cleared just above, so nothing presses OK and the box is still open
    // when the script delivers 71.
    Script({{2, [this] { Game(71); }}});
    Deliver(546, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(3, 32);
        w.PutBits64(500);
    });
    Frames(3);
    EXPECT_TRUE(SentFrom(before).empty());
}

TEST_F(SocialityClanGangTest, GangNameRequestIsAnsweredAndDroppedWhenTheWindowGoes) {
    // 551 asks for the gang's name; OK answers with 513.
    AnswerModals({{'Y', L"天下会"}});
    std::size_t before = SentSize();
    Deliver(551);
    Frames(3);
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint8_t>>{SocietyAction("", 513, 0, "天下会")}));

    // The window destroyed while the box is open: the answer goes nowhere and the page that asked is not
    // written to after it has gone.
    engine_->SetFrameHook({});
    before = SentSize();
    bool answered = false;
    // The step runs while the box is open. It types a valid name, destroys the sociality window,
    // then presses OK, so the answer arrives when the page that asked no longer exists.
    Script({{2, [this, &answered] {
                 CHUDDesktop* screen = Active();
                 auto* box = screen && !screen->GetModalStack().empty()
                                 ? dynamic_cast<CHUDInputBox*>(screen->GetModalStack().back())
                                 : nullptr;
                 if (!box) return;
                 box->GetActiveEdit()->SetText(L"天下会");
                 // Removing the window has to come before the click; the other way round the name
                 // would be sent as in the first half. The box is used after this line, so it must
                 // outlive the window.
                 screen->RemoveDialog(g_pDlgSociality, true);
                 Click(box->GetOKButton());
                 answered = true;
             }}});
    Deliver(551);
    Frames(3);
    // Without this check the test would pass even if no box had opened, since nothing would be
    // sent in that case either.
    EXPECT_TRUE(answered);
    // From here on Clan() and Gang() must not be called, as they go through this pointer.
    EXPECT_EQ(g_pDlgSociality, nullptr);
    EXPECT_TRUE(SentFrom(before).empty());
}

TEST_F(SocialityClanGangTest, BattleSpritesFollow689AndACutOneChangesNothing) {
    // The gang tab, the gang page's battle button and the shortcut bar's sociality button.
    ASSERT_NE(g_pPanelShortcutFunc, nullptr);
    // These three sprites belong to three separate handlers of the same message, so each window
    // has to be checked by itself.
    const std::vector<CHUDWindow*> marked = {g_pDlgSociality->GetGangRadio(), Gang()->GetBattleButton(),
                                             g_pPanelShortcutFunc->GetButton(PanelShortcutFunc::ST_SOCIALITY)};
    for (CHUDWindow* window : marked) ASSERT_NE(window->GetSprite(), nullptr);
    struct Case {
        const char* what;
        std::function<void(engine::MessageWriter&)> payload;
        bool shown;
    };
    // An empty payload lacks the single bit the handlers read. Both empty cases follow a show, so
    // a missing bit taken as 0 would hide the sprites and fail the case.
    const Case cases[] = {
        {"show", [](engine::MessageWriter& w) { w.PutBits(1, 1); }, true},
        {"empty", {}, true},
        {"hide", [](engine::MessageWriter& w) { w.PutBits(0, 1); }, false},
        {"show again", [](engine::MessageWriter& w) { w.PutBits(1, 1); }, true},
        {"empty again", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(689, c.payload);
        for (CHUDWindow* window : marked) EXPECT_EQ(window->GetSprite()->IsVisible(), c.shown);
    }
    // Each of the three handlers has to log its own refusal; one log line for the message would
    // not be enough.
    for (const char* handler : {"DlgSociality", "PanelGang", "PanelShortcutFunc"})
        EXPECT_TRUE(Logged(std::string(handler) + ": message 689 cut short was refused")) << handler;
}

TEST_F(SocialityClanGangTest, TheBoomLabelTellsTheLimitOfTheClansLevel) {
    struct Case {
        std::uint32_t level;
        const wchar_t* tips; // null: no tips
    };
    // The sample data has levels 1 to 5; level 3 keeps 6000, level 5 keeps 15000.
    const Case cases[] = {{3, L"繁荣度上限：6000"}, {9, nullptr}, {5, L"繁荣度上限：15000"}, {0, nullptr}};
    // Levels with and without data alternate. Level 9 must remove the tips left by level 3, level
    // 5 must set new ones, and level 0 must remove them again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SendClan(1, 1, 77, c.level);
        CHUDLabel* boom = dynamic_cast<CHUDLabel*>(Clan()->FindChildByName("DlgSocial_Clan_LblBoom"));
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(boom->GetCaption(), L"繁荣度：80");
        auto* tips = dynamic_cast<CHUDTips*>(boom->GetTipsText());
        if (!c.tips) {
            // Tests the raw pointer, not the cast one, so tips of another class would not pass as
            // no tips.
            EXPECT_EQ(boom->GetTipsText(), nullptr);
            continue;
        }
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->GetText(), c.tips);
    }
}

TEST_F(SocialityClanGangTest, ClanTitlesAndTheLeaveCountDown) {
    SocialityPerson married = Person(invitetest::kLocalId, "本人");
    married.titleId = 100;
    married.titleText = "赵灵儿";
    married.clanPost = 1;
    SocialityPerson plain = Person(9101, "成员");
    plain.titleId = 21;
    SocialityPerson none = Person(9102, "无名");
    Deliver(547, [&](engine::MessageWriter& w) {
        w.PutBits(3, 16);
        for (const SocialityPerson& p : {married, plain, none}) PutPerson(w, p);
    });
    // Three ways to a title: title 100 builds its name around the person's own titleText, title 21
    // has a fixed name and needs no text, and a person without a title gets 无.
    EXPECT_EQ(PanelSocialityClan::TitleText(married), L"赵灵儿的夫君");
    EXPECT_EQ(PanelSocialityClan::TitleText(plain), L"江湖侠客");
    EXPECT_EQ(PanelSocialityClan::TitleText(none), L"无");
    EXPECT_EQ(Clan()->GetListView()->GetRowCount(), 3);

    // Left a clan an hour ago: the label counts the remaining 23 hours down; a new clan hides it.
    SetAttr(PlayerRecord::kClanLeaveTime, 1700000000);
    // Carries the same leave time as the attribute set just before. The count-down needs the
    // server's time too, which follows in 344.
    Deliver(550, [](engine::MessageWriter& w) { w.PutBits(1700000000, 32); });
    // The second number is the server's time: 1700003600 - 1700000000 = 3600 seconds, one hour
    // gone of the 24, which leaves 23.
    Deliver(344, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(1700003600, 32);
    });
    EXPECT_TRUE(Clan()->GetTimerLabel()->IsVisible());
    EXPECT_NE(Clan()->GetTimerLabel()->GetCaption().find(L"23"), std::wstring::npos);
    SendClan(0, 1);
    // The label is brought up to date by a direct call, so its visibility can be read at once.
    Clan()->UpdateLeaveTimer();
    EXPECT_FALSE(Clan()->GetTimerLabel()->IsVisible());
}

TEST_F(SocialityClanGangTest, GangPostMenuFollowsLeaderAndViceLeader) {
    SendGang(1 << 1);
    CHUDListView* view = Gang()->GetListView();
    ASSERT_TRUE(SelectRow(view, 0, L"聂风"));
    // The same menu object is looked at before and after the change of rights, so the test sees
    // the menu being trimmed in place.
    CHUDMenu* posts = Gang()->GetPostMenu();
    EXPECT_EQ(posts->GetItem(0)->GetCaption(), L"帮主");
    EXPECT_EQ(posts->GetItem(1)->GetCaption(), L"副帮主");
    EXPECT_EQ(Gang()->GetMongerMenu()->GetItemCount(), 5);
    EXPECT_EQ(Gang()->GetEliteMenu()->GetItemCount(), 4);
    // Muted member: the entry frees them.
    EXPECT_EQ(Gang()->GetMemberMenu()->FindItemByID(PanelGang::kMute)->GetCaption(), L"解除禁言");
    EXPECT_TRUE(Gang()->GetMemberMenu()->FindItemByID(PanelGang::kExpel)->IsVisible());

    // The leader turns vice leader: the first two posts leave the menu.
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(1 << 2, 32); });
    ASSERT_TRUE(SelectRow(view, 0, L"聂风"));
    // GetItem() goes by position and FindItemByID() by id. Once the two top posts are gone,
    // position 0 holds another post, while the remaining entries keep their ids.
    EXPECT_NE(posts->GetItem(0)->GetCaption(), L"帮主");
    EXPECT_EQ(posts->FindItemByID(0), nullptr);
    EXPECT_EQ(posts->FindItemByID(1), nullptr);
    // Preparing the menu a second time must not trim it again. Removing the first two positions on
    // every call would also take the entry with id 2, which is checked below.
    Gang()->PrepareMemberMenu();
    EXPECT_EQ(posts->FindItemByID(0), nullptr) << "trimmed once";
    EXPECT_NE(posts->FindItemByID(2), nullptr);

    // No expel on the own row, nor for a plain member.
    ASSERT_TRUE(SelectRow(view, 0, L"本人"));
    EXPECT_FALSE(Gang()->GetMemberMenu()->FindItemByID(PanelGang::kExpel)->IsVisible());
    EXPECT_FALSE(Gang()->GetMemberMenu()->FindItemByID(PanelGang::kView)->IsVisible());
    // Rights 0 make the player a plain member. The row is selected again afterwards, so that the
    // menu is checked as it stands under the new rights.
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    ASSERT_TRUE(SelectRow(view, 0, L"聂风"));
    EXPECT_FALSE(Gang()->GetMemberMenu()->FindItemByID(PanelGang::kExpel)->IsVisible());
    // Unlike the ids above, kPostsIndex is a position, hence GetItem(). The whole posts entry has
    // to be hidden, not just its contents.
    EXPECT_FALSE(Gang()->GetMemberMenu()->GetItem(PanelGang::kPostsIndex)->IsVisible());
}

TEST_F(SocialityClanGangTest, GangRequestsMuteAndMemberPosts) {
    SendGang(1 << 1);
    ASSERT_TRUE(SelectRow(Gang()->GetListView(), 0, L"聂风"));
    std::size_t before = SentSize();
    // Key 13 is Return. One answer is enough for the three calls below, since only the appointment
    // through the post menu asks; the box count checked later confirms it.
    AnswerModals({{13}}); // the appointment's question
    Gang()->RunMemberMenuItem(PanelGang::kMute);
    Gang()->RunPostMenuItem(Gang()->GetMemberPostMenu(), 2);
    Gang()->RunPostMenuItem(Gang()->GetPostMenu(), 3);
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
    // Muting travels as its own message, 304, and not as a society action like the two
    // appointments.
    const auto mute = ToServer(304, [](engine::MessageWriter& w) {
        w.PutText("聂风");
        w.PutBits(16, 32);
        w.PutBits(1, 1);
    });
    // The member holds the plain post 0: no vacating first.
    // The post menu appoints through the appointments window, after its question.
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint8_t>>{mute, SocietyAction("聂风", 520, 16, ""),
                                                            SocietyAction("聂风", 520, 4, "")}));
    EXPECT_EQ(boxTexts.size(), 1u);

    // Expel asks for a typed confirmation; an empty one sends nothing.
    for (const std::wstring& typed : {std::wstring(L""), std::wstring(L"确定")}) {
        // Both rounds press OK, so only the typed text decides. The empty one sends nothing, while
        // 确定 goes out with the member's name and id 9201.
        AnswerModals({{'Y', typed}});
        before = SentSize();
        Gang()->RunMemberMenuItem(PanelGang::kExpel);
        sent.clear();
        for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
        EXPECT_EQ(sent, typed.empty() ? std::vector<std::vector<std::uint8_t>>{}
                                      : std::vector<std::vector<std::uint8_t>>{SocietyAction("聂风", 518, 9201, "确定")});
    }
}

TEST_F(SocialityClanGangTest, TrumpRankingLeavesGapsAndRefusesALongCount) {
    SendGang(1 << 1);
    // Writes one ranking entry of four 32-bit numbers; the first is the value sorted by, the third
    // the person's id.
    auto record = [](engine::MessageWriter& w, std::int32_t value, std::uint32_t id) {
        w.PutBits(static_cast<std::uint32_t>(value), 32);
        w.PutBits(0, 32);
        w.PutBits(id, 32);
        w.PutBits(0, 32);
    };
    Deliver(559, [&](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        record(w, 50, 9201);
        record(w, 90, 4444); // unknown: rank 1 used up
        record(w, 70, 9202);
    });
    CHUDListView* rank = Gang()->GetTrumpRankList();
    // Sorted downwards the values are 90, 70 and 50. The 90 belongs to id 4444, which is not in
    // the gang, so rank 1 is not shown; 步惊云 with 70 gets rank 2 and 聂风 with 50 rank 3.
    EXPECT_EQ(Column(rank, 0), (std::vector<std::wstring>{L"2", L"3"}));
    EXPECT_EQ(Column(rank, 1), (std::vector<std::wstring>{L"步惊云", L"聂风"}));
    // Five entries would need 80 bytes, but only 16 follow the count. The message must be refused
    // before the list is cleared, or the two rows shown earlier would be lost.
    Deliver(559, [&](engine::MessageWriter& w) {
        w.PutBits(5, 32); // claims five, carries one
        record(w, 10, 9201);
    });
    EXPECT_EQ(rank->GetRowCount(), 2) << "the list keeps what it showed";
}

TEST_F(SocialityClanGangTest, ANewNoticeIsPromptedOnceAsTyped) {
    // The percent sign matters: a notice passed on as a format string would not come out as it was
    // typed.
    SendGang(1 << 1, "今晚8点 攻城 100%到场");
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"今晚8点 攻城 100%到场"}));
    // Repeats the gang record of SendGang() with the same notice, so the prompt must depend on the
    // notice having changed, not on a record having arrived.
    Deliver(552, [](engine::MessageWriter& w) {
        w.PutBits(1, 8);
        w.PutBits(5, 32);
        w.PutText("天下会");
        for (std::uint32_t v : {2u, 100000u, 50u, 9u}) w.PutBits(v, 32);
        w.PutText("今晚8点 攻城 100%到场");
        w.PutBits(3, 32);
    });
    EXPECT_TRUE(PromptsAfter().empty());
}

TEST_F(SocialityClanGangTest, GangLeaveCountDownAndButtonsByRights) {
    SendGang(1 << 1);
    CHUDButton* leave = dynamic_cast<CHUDButton*>(Gang()->FindWindowByName("DlgSocial_Gang_BtnLeave"));
    CHUDButton* dismiss = dynamic_cast<CHUDButton*>(Gang()->FindWindowByName("DlgSocial_Gang_BtnDismiss"));
    CHUDButton* apply = dynamic_cast<CHUDButton*>(Gang()->FindWindowByName("DlgSocial_Gang_BtnApply"));
    // All three pointers are used without further checks below, so a missing button has to stop
    // the test here.
    ASSERT_TRUE(leave && dismiss && apply);
    EXPECT_FALSE(leave->IsEnable()) << "the leader only dismisses";
    EXPECT_TRUE(dismiss->IsEnable());
    EXPECT_FALSE(apply->IsVisible());
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_TRUE(leave->IsEnable());
    EXPECT_FALSE(dismiss->IsEnable());

    // Left the gang two hours ago.
    SetAttr(PlayerRecord::kGangPost, 0);
    SetAttr(PlayerRecord::kGangLeaveTime, 1700000000);
    Deliver(554);
    EXPECT_FALSE(Gang()->GetLeaveCoolDown()->IsVisible()) << "no server time yet";
    // 1700007200 - 1700000000 = 7200 seconds, the two hours since leaving. The label was hidden
    // until this message because the time passed cannot be worked out without the server's time.
    Deliver(344, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(1700007200, 32);
    });
    EXPECT_TRUE(Gang()->GetLeaveCoolDown()->IsVisible());
    // The rights are sent once more before the application button is checked; it was hidden as
    // long as the player had a gang.
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_TRUE(apply->IsVisible());
}

// Leaving the gang (554) ends what the gang's windows and page asked, and nothing else: a donation typed on the clan
// page (whose window also shows the gang's tab) is still sent. The gang's windows close, and the gang page is that
// of a player without a gang: nothing of the gang shown, and of its buttons only the application still asks.
TEST_F(SocialityClanGangTest, LeavingTheGangEndsOnlyTheGangsOwnQuestions) {
    SendClan(3, 2);
    SendGang(1 << 1, "帮会公告");
    ShowPage("DlgSocial_RadClan");
    ASSERT_TRUE(Clan()->IsVisibleInTree());
    // The leave message is queued in the first frame of the donation box and handled while that
    // box is open, two frames before its OK.
    AnswerOk([this] { Queue(554); });
    std::size_t before = SentSize();
    Click(Clan()->FindButton("DlgSocial_Clan_BtnDonate"));
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
    // The typed 12 stands for 12 x 10000 = 120000. That it is sent at all shows that leaving the
    // gang did not close the clan's box.
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint8_t>>{SocietyAction("", 775, 120000, "")}));

    // The gang's windows open, the gang page shown with a member selected and its donation box open: 554.
    SendGang(1 << 1, "帮会公告");
    for (CHUDDialog* dialog : std::initializer_list<CHUDDialog*>{g_pDlgGangManage, g_pDlgGangDispatch,
                                                                 g_pDlgGangActivity, g_pDlgGangAppoint})
        dialog->Show(1);
    ShowPage("DlgSocial_RadGang");
    ASSERT_TRUE(Gang()->IsVisibleInTree());
    ASSERT_TRUE(SelectRow(Gang()->GetListView(), 0, L"聂风"));
    // The hook from the clan's donation is still installed, so the gang's donation box also queues
    // 554 in its first frame. This time the box belongs to the gang and must end before its OK.
    before = SentSize();
    Click(Gang()->FindWindowByName("DlgSocial_Gang_BtnDonate"));
    EXPECT_TRUE(SentFrom(before).empty()) << "the gang's donation is for no one once the gang is left";
    for (CHUDDialog* dialog : std::initializer_list<CHUDDialog*>{g_pDlgGangManage, g_pDlgGangDispatch,
                                                                 g_pDlgGangActivity, g_pDlgGangAppoint})
        EXPECT_FALSE(dialog->IsVisible()) << dialog->GetWindowName();
    // Only the separate gang windows close; the page stays in view and has to show the state
    // without a gang.
    EXPECT_TRUE(Gang()->IsVisibleInTree());
    auto caption = [this](const char* name) {
        auto* label = dynamic_cast<CHUDLabel*>(Gang()->FindWindowByName(name));
        return label ? label->GetCaption() : std::wstring(L"<none>");
    };
    EXPECT_EQ(caption("DlgSocial_Gang_LblName").find(L"天下会"), std::wstring::npos);
    EXPECT_EQ(caption("DlgSocial_Gang_LblTest"), L"");
    EXPECT_EQ(Gang()->GetListView()->GetRowCount(), 0);

    // Every button still pressable, each box answered OK with a name typed, and the member menu: only the
    // application goes out.
    std::vector<CHUDButton*> buttons;
    // The buttons are gathered before the first click, so the set is that of the page just after
    // leaving, whatever the clicks change later.
    PressableButtons(Gang(), buttons);
    // Replaces the earlier hook by one without a callback: the boxes are still answered, but no
    // further 554 is queued.
    AnswerOk();
    before = SentSize();
    for (CHUDButton* button : buttons) Click(button);
    // The entries are run directly, without a selected member or an open menu, so the page itself
    // has to refuse them when there is no gang.
    Gang()->RunMemberMenuItem(PanelGang::kMute);
    Gang()->RunMemberMenuItem(PanelGang::kExpel);
    Gang()->RunPostMenuItem(Gang()->GetPostMenu(), 3);
    sent.clear();
    for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
    // The "12" typed into the application's box serves as the gang's name and becomes the target
    // of action 516. The exact comparison also rules out a second request from another button or
    // menu entry.
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint8_t>>{SocietyAction("12", 516, 0, "")}));
    for (CHUDDialog* dialog : std::initializer_list<CHUDDialog*>{g_pDlgGangManage, g_pDlgGangDispatch,
                                                                 g_pDlgGangActivity, g_pDlgGangAppoint})
        EXPECT_FALSE(dialog->IsVisible()) << dialog->GetWindowName() << " opened again without a gang";
}

} // namespace
