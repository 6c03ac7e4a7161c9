// The quit reminders and the friend presents in the running shell: the system menu's quit answered by
// the common reminder (lists, continue, resume, Escape), the reminder's filters and layout (levels,
// duplicates, the surprise section, the salary lines), the first-quit reminder's services, and the
// present button with its dialogs (order, worth, silver, sending, answers, the present action).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiInterfaces/guides/DlgQuitCommon.h"
#include "GuiInterfaces/guides/DlgQuitFirst.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/social/DlgFriendLargess.h"
#include "GuiInterfaces/social/DlgFriendPresentBtn.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CDAOFriendPresent.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/RuleEntry.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "dialogs/BagFixture.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "platform/Format.h"
#include "host/BitMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"

namespace shelltest {
namespace {

constexpr std::uint32_t kLogoutRequest = 98;

class QuitRemindersTest : public BagFixture {
protected:
    // Logged in as a race-1 character of that level, alive or dead.
    void Start(int level, bool dead = false) {
        StartWithBag(4, {});
        Attributes(level, dead);
    }
    void Attributes(int level, bool dead) {
        Game(776, {"u16:3", "u16:20", "u32:1", "u16:34", "u32:" + std::to_string(level), "u16:48",
                   std::string("u32:") + (dead ? "2" : "0")});
        Frames(1);
    }
    void Activities(const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::string> fields = {"u16:" + std::to_string(rows.size())};
        for (const auto& row : rows) fields.insert(fields.end(), row.begin(), row.end());
        Game(522, fields);
    }
    // An activity entry of template `id`, open for an hour from the server's clock start.
    static std::vector<std::string> Entry(int id, int used, int allowed, const std::string& remark = "") {
        return {"u32:" + std::to_string(100 + id), "u16:1", "u32:0", "u32:0", "i32:" + std::to_string(used),
                "i32:" + std::to_string(allowed), "u32:" + std::to_string(id), "u32:3600", "u32:0", "u32:0", "u32:0",
                "str:" + remark, "u8:0"};
    }
    void Salary(std::uint32_t week, std::uint32_t day, std::uint32_t claimable) {
        Game(755, {"bits1:1", "u32:0", "u32:" + std::to_string(week), "u32:" + std::to_string(day), "u32:0",
                   "u32:" + std::to_string(claimable), "f32:1", "f32:1", "i64:30000", "i64:20000", "i64:8000",
                   "i64:12000", "u8:0"});
    }
    void OpenCommon(bool desktop = true) {
        g_pGuideManage->OnGuideEvent(0, 1); // the system menu's leave question
        Game(363, {"u8:1", std::string("bits1:") + (desktop ? "1" : "0")});
        Frames(1);
    }
    static std::vector<std::wstring> Names(CHUDListView* list) {
        std::vector<std::wstring> out;
        for (int row = 0; row < list->GetRowCount(); ++row) {
            CHUDListViewItem* cell = list->GetCell(row, 1);
            auto* label = cell ? dynamic_cast<CHUDLabel*>(cell->GetControl()) : nullptr;
            out.push_back(label ? label->GetCaption() : L"?");
        }
        return out;
    }
    // The op of the last window control message (213) sent from the index on: 1 shown, 2 closed.
    std::uint32_t LastGuiControl(std::size_t from) const {
        std::uint32_t op = 0;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != 213) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes.data(), sent[i].bits);
            r->TakeBits(32);
            r->TakeBits(32);
            EXPECT_EQ(r->TakeBits64(64), 1u);
            op = r->TakeBits(8);
            r->Release();
        }
        return op;
    }
    static std::wstring Upcoming(const char* name, int level) {
        return hints::Wide(name) + platform::FormatWide(GetHUDString("IDS_DLGCOMMONQUIT_NEED_LEVEL_FMT"), level);
    }
};

TEST_F(QuitRemindersTest, TheQuitAnsweredWithTheReminderGoesOnOnlyByContinue) {
    Start(20);
    ASSERT_NE(g_pDlgQuitCommon, nullptr);
    ASSERT_TRUE(g_pDlgQuitCommon->IsLoaded());
    struct Case {
        const char* name;
        int how; // 0 continue, 1 resume, 2 Escape
        bool desktop;
    } cases[] = {{"resume", 1, true}, {"escape", 2, true}, {"continue to the desktop", 0, true},
                 {"continue to the characters", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dynamic_cast<CHUDButton*>(g_pDlgSystem->FindWindowByName("DlgSystem_BtnQuit"))->Click();
        OpenCommon(c.desktop);
        ASSERT_TRUE(g_pDlgQuitCommon->IsVisible());
        EXPECT_TRUE(g_pDlgQuitCommon->IsExclusive());
        EXPECT_NE(std::find(GetActiveRules().begin(), GetActiveRules().end(), 1038), GetActiveRules().end());
        EXPECT_GT(g_pDlgQuitCommon->GetUpcomingList()->GetRowCount(), 0);
        const std::size_t mark = SentSize();
        if (c.how == 0)
            g_pDlgQuitCommon->GetContinueButton()->Click();
        else if (c.how == 1)
            g_pDlgQuitCommon->GetResumeButton()->Click();
        else
            Press(27);
        Frames(1);
        EXPECT_FALSE(g_pDlgQuitCommon->IsVisible());
        EXPECT_EQ(std::find(GetActiveRules().begin(), GetActiveRules().end(), 1038), GetActiveRules().end());
        const std::vector<std::uint32_t> ids = SentIds(mark);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kLogoutRequest), c.how == 0 ? 1 : 0);
        // Hiding tells the server the window closed: value 2 for window 1.
        EXPECT_EQ(LastGuiControl(mark), 2u);
        if (c.how == 0) {
            g_pDlgSystem->OnMessage(4, nullptr); // leave the leave state for the next case
            EXPECT_EQ(g_pDlgQuitCommon->IsQuitToDesktop(), c.desktop);
        }
    }
}

// The reminders answer the system menu's leave question: an answer nobody asked for, or a second answer to
// one question, opens nothing.
TEST_F(QuitRemindersTest, AnswersNobodyAskedForOpenNoReminder) {
    Start(20);
    ASSERT_NE(g_pDlgQuitFirst, nullptr);
    for (const std::vector<std::string>& answer :
         {std::vector<std::string>{"u8:1", "bits1:1"}, std::vector<std::string>{"u8:0", "u32:3"}}) {
        Game(363, answer);
        Frames(1);
    }
    EXPECT_FALSE(g_pDlgQuitCommon->IsVisible());
    EXPECT_FALSE(g_pDlgQuitFirst->IsVisible());
    EXPECT_TRUE(Logged("DlgQuitCommon: a quit reminder nobody asked for was refused"));
    EXPECT_TRUE(Logged("DlgQuitFirst: a quit reminder nobody asked for was refused"));

    g_pGuideManage->OnGuideEvent(0, 1);
    Game(363, {"u8:0", "u32:3"});
    Frames(1);
    ASSERT_TRUE(g_pDlgQuitFirst->IsVisible());
    g_pDlgQuitFirst->GetResumeButton()->Click();
    Frames(1);
    Game(363, {"u8:1", "bits1:1"});
    Frames(1);
    EXPECT_FALSE(g_pDlgQuitCommon->IsVisible()) << "the one question was answered";
}

// A reminder answer without its choice of desktop or characters, or the first-quit one without its reward,
// opens no reminder (continue there would follow the choice of an earlier answer; the first-quit reminder
// would offer a reward of 0), and the leave question ends with it: the whole answer after it opens none.
TEST_F(QuitRemindersTest, AReminderCutShortOpensNone) {
    const struct {
        const char* name;
        std::vector<std::string> cut, whole;
        const char* refuser;
    } cases[] = {
        {"common, no choice", {"u8:1"}, {"u8:1", "bits1:0"}, "DlgQuitCommon"},
        {"common by level, no choice", {"u8:2"}, {"u8:2", "bits1:0"}, "DlgQuitCommon"},
        {"first quit, no reward", {"u8:0"}, {"u8:0", "u32:3"}, "DlgQuitFirst"},
        {"first quit, reward cut", {"u8:0", "u16:3"}, {"u8:0", "u32:3"}, "DlgQuitFirst"},
    };
    Start(20);
    OpenCommon(true);
    ASSERT_TRUE(g_pDlgQuitCommon->IsQuitToDesktop());
    g_pDlgQuitCommon->GetResumeButton()->Click();
    Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_pGuideManage->OnGuideEvent(0, 0); // back to the characters this time
        const std::size_t logMark = engine_->LogLines().size();
        Game(363, c.cut);
        Frames(1);
        EXPECT_FALSE(g_pDlgQuitCommon->IsVisible());
        EXPECT_FALSE(g_pDlgQuitFirst->IsVisible());
        const auto& log = engine_->LogLines();
        EXPECT_EQ(std::count(log.begin() + std::ptrdiff_t(logMark), log.end(),
                             std::string(c.refuser) + ": message 363 cut short was refused"),
                  1);
        Game(363, c.whole);
        Frames(1);
        EXPECT_FALSE(g_pDlgQuitCommon->IsVisible()) << "the question ended with the cut answer";
        EXPECT_FALSE(g_pDlgQuitFirst->IsVisible()) << "the question ended with the cut answer";
    }
}

TEST_F(QuitRemindersTest, ListsFollowTheLevelWindowAndShowEachNameOnce) {
    std::int32_t first = 0, last = 0;
    DlgQuitCommon::UpcomingLevels(19, first, last);
    EXPECT_EQ(first, 20);
    EXPECT_EQ(last, 39);
    DlgQuitCommon::UpcomingLevels(20, first, last);
    EXPECT_EQ(first, 21);
    EXPECT_EQ(last, 30);

    Start(20);
    // Twice the same template, an unlimited one, a used-up one, an instance with uses left.
    Activities({Entry(42, 0, 3, "三次"), Entry(42, 1, 3), Entry(41, 5, -1), Entry(1, 2, 2)});
    Game(528, {"u16:2", "u32:3", "u32:0", "u32:1", "u32:0", "u32:1", "u32:3", "u32:3", "u32:0"});
    OpenCommon();
    EXPECT_EQ(Names(g_pDlgQuitCommon->GetRecommendedList()), std::vector<std::wstring>{L"帮派运镖"});
    EXPECT_EQ(Names(g_pDlgQuitCommon->GetTodayList()),
              (std::vector<std::wstring>{L"幽冥地宫\uFF1A击败地宫守将", L"江湖悬赏\uFF1A三次"}));
    EXPECT_EQ(Names(g_pDlgQuitCommon->GetUpcomingList()),
              (std::vector<std::wstring>{Upcoming("落霞秘境", 30), Upcoming("天梯争霸", 30), Upcoming("门派试炼", 25)}));

    Attributes(19, false);
    OpenCommon();
    std::vector<std::wstring> upcoming = Names(g_pDlgQuitCommon->GetUpcomingList());
    EXPECT_EQ(upcoming, (std::vector<std::wstring>{Upcoming("青石古墓", 20), Upcoming("落霞秘境", 30),
                                                    Upcoming("天梯争霸", 30), Upcoming("蓬莱仙境", 39),
                                                    Upcoming("门派试炼", 25), Upcoming("护送商队", 20),
                                                    Upcoming("月夜寻宝", 20), Upcoming("帮派夺宝", 20)}));
}

TEST_F(QuitRemindersTest, WithoutTomorrowsSurpriseTheActivitiesMoveUpAndSalaryLinesFollowTheirBounds) {
    Start(30);
    Game(361, {"u32:0"}); // day 0: tomorrow's guide 41 is for race 1
    Activities({Entry(42, 0, 3)});
    Salary(3000, 1500, 1);
    OpenCommon();
    EXPECT_TRUE(g_pDlgQuitCommon->IsSurpriseShown());
    EXPECT_TRUE(g_pDlgQuitCommon->GetSurpriseFrame()->IsVisible());
    const HUD_POSITION activityPos = g_pDlgQuitCommon->GetActivityTitle()->GetPos();
    const HUD_RECT surpriseFrame = g_pDlgQuitCommon->GetSurpriseFrame()->GetRect();
    const HUD_RECT activityFrame = g_pDlgQuitCommon->GetActivityFrame()->GetRect();
    EXPECT_FALSE(g_pDlgQuitCommon->GetDayLine()->GetCaption().empty());
    EXPECT_FALSE(g_pDlgQuitCommon->GetWeekLine()->GetCaption().empty());

    Game(361, {"u32:4"}); // no guide for day 5
    OpenCommon();
    EXPECT_FALSE(g_pDlgQuitCommon->IsSurpriseShown());
    EXPECT_FALSE(g_pDlgQuitCommon->GetSurpriseFrame()->IsVisible());
    EXPECT_LT(g_pDlgQuitCommon->GetActivityTitle()->GetPos().y, activityPos.y);
    EXPECT_EQ(g_pDlgQuitCommon->GetActivityFrame()->GetPos().y, surpriseFrame.pos.y);
    EXPECT_EQ(g_pDlgQuitCommon->GetActivityFrame()->GetRect().size.height,
              activityFrame.size.height + activityFrame.pos.y - surpriseFrame.pos.y);

    // No list at all: everything hidden, nothing divided.
    Activities({});
    Attributes(200, false);
    OpenCommon();
    EXPECT_EQ(g_pDlgQuitCommon->GetUpcomingList()->GetRowCount(), 0);
    EXPECT_FALSE(g_pDlgQuitCommon->GetActivityTitle()->IsVisible());

    struct Case {
        int level;
        std::uint32_t week, day;
        bool dayLine, weekLine;
    } cases[] = {{30, 3000, 2000, false, true}, {29, 5000, 100, true, false}, {19, 5000, 100, false, false},
                 {30, 2999, 1999, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Attributes(c.level, false);
        Salary(c.week, c.day, 1);
        Frames(1);
        EXPECT_EQ(!g_pDlgQuitCommon->GetDayLine()->GetCaption().empty(), c.dayLine);
        EXPECT_EQ(!g_pDlgQuitCommon->GetWeekLine()->GetCaption().empty(), c.weekLine);
    }
}

TEST_F(QuitRemindersTest, FirstQuitServicesRefuseByStateAndGoOncePerOpening) {
    Start(20, true);
    ASSERT_NE(g_pDlgQuitFirst, nullptr);
    ASSERT_TRUE(g_pDlgQuitFirst->IsLoaded());
    g_pGuideManage->OnGuideEvent(0, 1); // the system menu's leave question
    Game(363, {"u8:0", "u32:3"});
    Frames(1);
    ASSERT_TRUE(g_pDlgQuitFirst->IsVisible());
    EXPECT_TRUE(g_pDlgQuitFirst->GetRebirthButton()->IsVisible());
    EXPECT_EQ(g_pDlgQuitFirst->GetRewardLeft(), 3);

    std::size_t mark = SentSize();
    g_pDlgQuitFirst->GetBuffButton()->Click();
    g_pDlgQuitFirst->GetTransportButton()->Click();
    // (The death notice 12000 goes to the bulletin before each.)
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"死亡状态，无法领取", "当前状态无法传送"}));
    g_pDlgQuitFirst->GetRebirthButton()->Click();
    g_pDlgQuitFirst->GetRebirthButton()->Click();
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{DlgQuitFirst::kMsgRebirth});

    // Alive again: the death message hides the revive button even while hidden; revive refuses.
    g_pDlgQuitFirst->GetResumeButton()->Click();
    Attributes(20, false);
    Game(71);
    Frames(1);
    EXPECT_FALSE(g_pDlgQuitFirst->GetRebirthButton()->IsVisible());
    g_pGuideManage->OnGuideEvent(0, 1); // the system menu's leave question
    Game(363, {"u8:0", "u32:0"});
    Frames(1);
    mark = SentSize();
    g_pDlgQuitFirst->GetRebirthButton()->Click();
    EXPECT_EQ(PromptsAfter(2), std::vector<std::string>{"你未死亡"});
    g_pDlgQuitFirst->GetBuffButton()->Click();
    g_pDlgQuitFirst->GetBuffButton()->Click();
    g_pDlgQuitFirst->GetTransportButton()->Click();
    g_pDlgQuitFirst->GetTransportButton()->Click();
    EXPECT_EQ(SentFields(DlgQuitFirst::kMsgGiveBuff, mark), std::vector<std::vector<std::int32_t>>{{402110}});
    EXPECT_EQ(SentFields(DlgQuitFirst::kMsgTransfer, mark), std::vector<std::vector<std::int32_t>>{{77}});
    EXPECT_EQ(g_pDlgQuitFirst->GetRewardLeft(), 0);
}

class PresentsTest : public QuitRemindersTest {
protected:
    void Announce(int id, int reference, int degree = 500) {
        Game(187, {"u32:" + std::to_string(id), "str:好友" + std::to_string(id), "u32:" + std::to_string(reference),
                   "u32:1", "u32:1", "u32:" + std::to_string(degree)});
        Frames(1);
    }
    void Silver(std::int64_t amount) {
        Game(322, {"i64:0", "i64:0", "i64:" + std::to_string(amount), "i64:0"});
        Frames(1);
    }
};

TEST_F(PresentsTest, DegreesScaleTheWorth) {
    struct Case {
        std::int32_t degree;
        double factor;
    } cases[] = {{0, 0.1}, {1000, 1.0}, {5000, 1.0}, {-100000, 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        EXPECT_NEAR(DlgFriendLargess::DegreeFactor(c.degree), c.factor, 1e-9);
    }
    EXPECT_EQ(DlgFriendLargess::Worth(2000.0, 1.5f, 0), 300);
    // The base is taken as unsigned.
    EXPECT_EQ(DlgFriendLargess::Worth(-1.0, 1.0f, 1000), 4294967295LL);
    // A product beyond the 32-bit range is held at its edge; a formula without a value is worth nothing.
    EXPECT_EQ(DlgFriendLargess::Worth(1e12, 1.0f, 1000), 2147483647LL);
    EXPECT_EQ(DlgFriendLargess::Worth(std::nan(""), 1.0f, 1000), 0);
}

TEST_F(PresentsTest, PresentsOpenOldestFirstEachInItsOwnDialog) {
    Start(20);
    ASSERT_NE(g_pDlgFriendPresentBtn, nullptr);
    Announce(7, 70);
    Announce(8, 80);
    Announce(9, 90);
    Game(187, {"u32:99"}); // cut: not known, not queued
    Frames(1);
    EXPECT_EQ(g_pDlgFriendPresentBtn->GetPending(), (std::deque<std::uint32_t>{7, 8, 9}));
    EXPECT_TRUE(g_pDlgFriendPresentBtn->IsVisible());
    EXPECT_FALSE(IsActionBlocked(127, false));
    for (int i = 0; i < 3; ++i) g_pDlgFriendPresentBtn->GetButton()->Click();
    const auto& dialogs = g_pDlgFriendPresentBtn->GetDialogs();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0]->GetPresent().reference, 70);
    EXPECT_EQ(dialogs[2]->GetPresent().reference, 90);
    EXPECT_FALSE(g_pDlgFriendPresentBtn->IsVisible());
    EXPECT_TRUE(IsActionBlocked(127, false));

    // 617 for another reference leaves the dialog open; its own closes it.
    Game(617, {"u32:9", "u32:1", "str:71"});
    Frames(1);
    EXPECT_TRUE(dialogs[0]->IsVisible());
    Game(617, {"u32:9", "u32:1", "str:70"});
    Frames(1);
    EXPECT_FALSE(dialogs[0]->IsVisible());

    // A quit reminder shown from the server's answer closes every present dialog.
    g_pGuideManage->OnGuideEvent(0, 1); // the system menu's leave question
    Game(363, {"u8:2", "bits1:1"});
    Frames(1);
    EXPECT_TRUE(g_pDlgFriendPresentBtn->GetDialogs().empty());
    EXPECT_FALSE(IsActionBlocked(127, false));
}

// Where a map rule bars giving presents (action 128), the button says why and opens nothing; the present
// waits for the rule to end.
TEST_F(PresentsTest, ABarredPresentActionOpensNothingAndSaysWhy) {
    Start(20);
    Announce(7, 70);
    RuleEntry bar;
    bar.actionKey = 128;
    bar.text = "此地不能赠送礼物";
    g_pDataTemplate->SetRuleEntries(9128, {bar});
    EnterRule(9128);
    RichDocument* prompts = g_pDlgSystemPrompt->GetView();
    const std::size_t lines = prompts->GetParagraphs().size();
    g_pDlgFriendPresentBtn->GetButton()->Click();
    EXPECT_TRUE(g_pDlgFriendPresentBtn->GetDialogs().empty());
    EXPECT_EQ(g_pDlgFriendPresentBtn->GetPending(), std::deque<std::uint32_t>{7});
    EXPECT_NE(g_pDaoFriendPresent->GetPresent(7), nullptr);
    EXPECT_TRUE(g_pDlgFriendPresentBtn->IsVisible());
    ASSERT_EQ(prompts->GetParagraphs().size(), lines + 1);
    std::wstring notice;
    for (RichElement* e : prompts->GetParagraphs().back()->GetElements()) notice += e->GetText();
    EXPECT_EQ(notice, L"此地不能赠送礼物");

    LeaveRule(9128);
    g_pDlgFriendPresentBtn->GetButton()->Click();
    ASSERT_EQ(g_pDlgFriendPresentBtn->GetDialogs().size(), 1u);
    EXPECT_EQ(g_pDlgFriendPresentBtn->GetDialogs()[0]->GetPresent().reference, 70);
    EXPECT_TRUE(g_pDlgFriendPresentBtn->GetPending().empty());
}

TEST_F(PresentsTest, APresentStaysQueuedWhileNoDialogCanBeMade) {
    Start(20);
    std::filesystem::remove(client_ + "/HUD/DlgFriendPresent.xml");
    Announce(7, 70);
    g_pDlgFriendPresentBtn->GetButton()->Click();
    EXPECT_TRUE(g_pDlgFriendPresentBtn->GetDialogs().empty());
    EXPECT_EQ(g_pDlgFriendPresentBtn->GetPending(), std::deque<std::uint32_t>{7});
    EXPECT_NE(g_pDaoFriendPresent->GetPresent(7), nullptr);
    EXPECT_TRUE(g_pDlgFriendPresentBtn->IsVisible());
}

TEST_F(PresentsTest, SilverDecidesTheChoiceAndTheSendCarriesIt) {
    Start(20);
    Announce(7, 70, 1000);
    g_pDlgFriendPresentBtn->GetButton()->Click();
    ASSERT_EQ(g_pDlgFriendPresentBtn->GetDialogs().size(), 1u);
    DlgFriendLargess* dialog = g_pDlgFriendPresentBtn->GetDialogs()[0];
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->GetOptionRadio(0)->GetCheck());
    EXPECT_FALSE(dialog->GetPresentRadio(0)->IsEnable()) << "no silver yet";

    // Nothing chosen: 17202.
    std::size_t mark = SentSize();
    dialog->Send();
    EXPECT_EQ(PromptsAfter(2), std::vector<std::string>{"请先选择一份礼物"});
    EXPECT_TRUE(SentIds(mark).empty());

    // Silver for the first two: both enabled; the second chosen shows its price and worth.
    Silver(6000);
    EXPECT_TRUE(dialog->GetPresentRadio(0)->IsEnable());
    EXPECT_TRUE(dialog->GetPresentRadio(1)->IsEnable());
    EXPECT_FALSE(dialog->GetPresentRadio(2)->IsEnable());
    dialog->SelectPresent(1);
    EXPECT_EQ(dialog->GetSelected(), 1);
    EXPECT_TRUE(dialog->GetPresentRadio(1)->GetCheck());
    dialog->SelectPresent(3); // unaffordable: the choice stays
    EXPECT_EQ(dialog->GetSelected(), 1);

    // Less silver: the choice goes; more again: it comes back only when chosen.
    Silver(2000);
    EXPECT_EQ(dialog->GetSelected(), -1);
    EXPECT_FALSE(dialog->GetPresentRadio(1)->IsEnable());
    Silver(6000);
    EXPECT_TRUE(dialog->GetPresentRadio(1)->IsEnable());
    dialog->SelectPresent(1);
    Silver(7000); // still affordable: chosen again
    EXPECT_EQ(dialog->GetSelected(), 1);
    EXPECT_TRUE(dialog->GetPresentRadio(1)->GetCheck());

    // The own message, sent with flag 1: message, name, kind, level, present, reference, degree.
    dialog->GetOptionRadio(4)->SetCheck(1);
    mark = SentSize();
    dialog->Send();
    const auto& sent = engine_->Sent();
    ASSERT_EQ(sent.size(), mark + 1);
    EXPECT_EQ(sent.back().gameId, DlgFriendLargess::kMsgSendPresent);
    EXPECT_EQ(sent.back().flags, 1u);
    engine::MessageReader* r = host::NewMessageReader(sent.back().bytes.data(), sent.back().bits);
    r->TakeBits(32);
    r->TakeBits(32);
    EXPECT_EQ(r->TakeString(), "祝你好运");
    EXPECT_EQ(r->TakeString(), "好友7");
    std::vector<std::uint32_t> fields;
    for (int i = 0; i < 5; ++i) fields.push_back(r->TakeBits(32));
    EXPECT_FALSE(r->Overrun());
    r->Release();
    EXPECT_EQ(fields, (std::vector<std::uint32_t>{1, 1, 1, 70, 1000}));
    EXPECT_TRUE(dialog->IsVisible()) << "open until the answer names it";
}

} // namespace
} // namespace shelltest
