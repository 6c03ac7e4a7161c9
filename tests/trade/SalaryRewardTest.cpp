// The salary dialog (buttons and explanations at their thresholds, claims and their refusals), the online
// reward (count-down on the stepped clock, collect requests, the reward-over phase) and the experience
// recoup offer and its results.
#include <string>
#include <vector>

#include "GuiInterfaces/guides/DlgGrowAssist.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/trade/DlgExpRecoup.h"
#include "GuiInterfaces/trade/DlgLaborage.h"
#include "GuiInterfaces/trade/DlgOLReward.h"
#include "GuiInterfaces/trade/MiniMapRewardButtons.h"
#include "TradeFixture.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CLaborageSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

// Drives the salary, online reward and experience recoup dialogs with hand-built server messages,
// then checks what they show and what they send back. Figures is one full set of values for
// message 755: a test changes the fields it cares about and SendSalary writes them all out in the
// message's order. Level, noble rank and life state come separately, through Attributes.
// StartPlayer or StartWithBag has to run before anything touches the dialogs. Checks on sent
// messages take SentSize() as a mark first and look only at what follows it, so a new check needs
// a fresh mark or must count the earlier messages too.
struct Figures {
    std::uint32_t lastWeek = 3200;
    std::uint32_t thisWeek = 1500;
    std::uint32_t today = 250;
    std::uint32_t pool = 52000;
    // With 0 the week button is off and shows its finished caption, even with 3000 points or more.
    std::uint32_t claimable = 1;
    // The switches are texts because SendSalary puts them behind "f32:" as they stand; "0" means
    // switched off.
    const char* dailySwitch = "1";
    const char* weeklySwitch = "1";
    // The weekly status text names the sum of both parts: 30000 + 20000 = 50000.
    std::int64_t weekly1 = 30000;
    std::int64_t weekly2 = 20000;
    // Below noble rank 2 the daily text names this amount alone; at rank 2 it names nextDaily
    // beside it.
    std::int64_t daily = 8000;
    std::int64_t nextDaily = 12000;
    // With 3 both claim buttons ask Yes or No before sending; the refusal checks use 0 so that no
    // question comes in between.
    int confirm = 0;
};

class SalaryRewardTest : public TradeFixture {
public:
    void Key(std::uint32_t key) { Press(key); }

protected:
    // lifeState 0 is the state in which claims go out; 2 is refused as dead.
    void StartPlayer(int level, int noble, int lifeState = 0) {
        StartWithBag(4, {});
        Attributes(level, noble, lifeState);
    }
    // Message 776 is a count followed by pairs of attribute id and value: 34 is the level, 179 the
    // noble rank, 48 the life state. The leading 3 has to follow the number of pairs when one is
    // added. The frame afterwards lets the client work through the message before the caller
    // checks anything.
    void Attributes(int level, int noble, int lifeState) {
        Game(776, {"u16:3", "u16:34", "u32:" + std::to_string(level), "u16:179", "u32:" + std::to_string(noble),
                   "u16:48", "u32:" + std::to_string(lifeState)});
        Frames(1);
    }
    // The order of the fields is the layout the client reads, so a field can't be moved here
    // alone. open is a single bit: with 0 the figures are taken over without showing the dialog.
    void SendSalary(const Figures& f, int open = 1) {
        Game(755, {"bits1:" + std::to_string(open), "u32:" + std::to_string(f.lastWeek),
                   "u32:" + std::to_string(f.thisWeek), "u32:" + std::to_string(f.today),
                   "u32:" + std::to_string(f.pool), "u32:" + std::to_string(f.claimable),
                   std::string("f32:") + f.dailySwitch, std::string("f32:") + f.weeklySwitch,
                   "i64:" + std::to_string(f.weekly1), "i64:" + std::to_string(f.weekly2),
                   "i64:" + std::to_string(f.daily), "i64:" + std::to_string(f.nextDaily),
                   "u8:" + std::to_string(f.confirm)});
        Frames(1);
    }
    // The String element of the key's text formatted with the arguments, in the colour of the style.
    template <typename... Args>
    static std::string Element(int colorStyle, int font, const char* key, const Args&... args) {
        // The expected text includes the whole opening tag, so a wrong colour or font fails the
        // search just as wrong words do. The arguments must fit the placeholders in the key's
        // text.
        return platform::FormatNarrow("<String color = \"0x%08x\" fontstyle= \"%d\">",
                                      CHUDRes_Instance().GetColor(colorStyle), font) +
               platform::FormatNarrow(hints::KeyTextA(key), args...);
    }
    // Amounts go through the client's own FormatMoney instead of being spelled out, so the tests
    // don't depend on how money is written. The result becomes UTF-8 because the explanations are
    // narrow strings.
    static std::string Money(std::int64_t amount) {
        CHUDString text;
        return hints::Utf8(FormatMoney(text, amount, false, kCurrencyGoldTicket));
    }
    // Looked up again on each call, so no test holds a record pointer across messages that change
    // the player.
    static const PlayerRecord* Player() { return g_pServerObjectMgr->GetLocalPlayerRecord(); }
    // Gives one inner list of field values for each claim sent since the mark: {{1}} is a single
    // weekly claim, {{2}} a single daily one.
    std::vector<std::vector<std::int32_t>> Claims(std::size_t mark) const {
        return SentFields(DlgLaborage::kMsgClaimRequest, mark);
    }
};

// The first case meets all three conditions exactly: level 30, 3000 points last week, a claim
// still open. Each later case breaks one of them, and 2999 points or level 29 sit just below the
// threshold.
TEST_F(SalaryRewardTest, WeeklyButtonAndStatusAtTheThresholds) {
    StartPlayer(30, 1);
    DlgLaborage* dialog = g_pDlgLaborage;
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetWeekButton(), nullptr);
    const struct {
        int level;
        std::uint32_t lastWeek;
        std::uint32_t claimable;
        bool enabled;
        const char* caption;
        const char* status;
        int statusColor;
        int statusFont;
    } cases[] = {
        {30, 3000, 1, true, "IDS_DLGLABORAGE_BTN", "IDS_DLGLABORAGE_FILL", 10111, 1029},
        {30, 2999, 1, false, "IDS_DLGLABORAGE_BTN", "IDS_DLGLABORAGE_LACk", 10112, 1034},
        {30, 3000, 0, false, "IDS_DLGLABORAGE_BTN_FINISH", "IDS_DLGLABORAGE_FILL_NEXT", 10111, 1029},
        {29, 5000, 1, false, "IDS_DLGLABORAGE_BTN", "IDS_DLGLABORAGE_LEVEL", 10112, 1034},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.lastWeek) + "/" + std::to_string(c.claimable));
        // The level is set before the figures are sent, so the refresh they cause already sees it.
        Attributes(c.level, 1, 0);
        Figures f;
        f.lastWeek = c.lastWeek;
        f.claimable = c.claimable;
        SendSalary(f);
        ASSERT_TRUE(dialog->IsVisible());
        EXPECT_EQ(dialog->GetWeekButton()->IsEnable(), c.enabled);
        EXPECT_EQ(dialog->GetWeekButton()->GetCaption(), GetHUDString(c.caption));
        const std::string text = DlgLaborage::WeeklyExplanation(*g_pLaborageSpec, Player());
        // Only the two FILL texts take an amount. The comparison goes through std::string because
        // comparing two char pointers would compare addresses, not words.
        const std::string status = c.status == std::string("IDS_DLGLABORAGE_FILL") ||
                                           c.status == std::string("IDS_DLGLABORAGE_FILL_NEXT")
                                       ? Element(c.statusColor, c.statusFont, c.status, Money(50000))
                                       : Element(c.statusColor, c.statusFont, c.status);
        EXPECT_NE(text.find(status), std::string::npos) << text;
        // The colour of the points depends on the points alone: at level 29 with 5000 points the
        // claim is refused, yet they keep colour 10110. Only the 2999 case gets 10112.
        EXPECT_NE(text.find(Element(c.lastWeek < 3000 ? 10112 : 10110, 1029, "IDS_DLGLABORAGE_WEEK_FRONT",
                                    c.lastWeek)),
                  std::string::npos);
    }
}

TEST_F(SalaryRewardTest, DailyExplanationAndButton) {
    StartPlayer(45, 0);
    DlgLaborage* dialog = g_pDlgLaborage;
    // missing is the distance to the next full hundred: 250 points lack 50, while 300 lack 100 and
    // not 0, because a hundred just reached counts towards the next one. An empty pool turns the
    // button off but leaves the explanation as it is. At 2000 points the text reports the activity
    // as full and the button stays on.
    const struct {
        int noble;
        std::uint32_t today;
        std::uint32_t pool;
        int missing; // the points to the next hundred, 0: another status
        bool enabled;
    } cases[] = {
        {0, 250, 52000, 50, true},
        {2, 300, 52000, 100, true},
        {0, 250, 0, 50, false},
        {1, 2000, 52000, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.noble) + "/" + std::to_string(c.today) + "/" + std::to_string(c.pool));
        Attributes(45, c.noble, 0);
        Figures f;
        f.today = c.today;
        f.pool = c.pool;
        SendSalary(f);
        EXPECT_EQ(dialog->GetDayButton()->IsEnable(), c.enabled);
        const std::string daily = DlgLaborage::DailyExplanation(*g_pLaborageSpec, Player());
        if (c.missing) {
            EXPECT_NE(daily.find(Element(10112, 1029, "IDS_DLGLABORAGE_DAY_KEEP_2", c.missing)), std::string::npos);
            // The rank's name is itself a text from the table, passed in as an argument. Rank 0 is
            // treated like rank 1 here and names NOBLE1.
            const std::string get =
                c.noble < 2 ? Element(10111, 1029, "IDS_DLGLABORAGE_DAY_KEEP_GET_1", Money(8000),
                                      hints::KeyTextA("IDS_DLGLABORAGE_NOBLE1"))
                            : Element(10111, 1029, "IDS_DLGLABORAGE_DAY_KEEP_GET", Money(8000), Money(12000),
                                      hints::KeyTextA("IDS_DLGLABORAGE_NOBLE2"));
            EXPECT_NE(daily.find(get), std::string::npos) << daily;
        } else {
            EXPECT_NE(daily.find(Element(10112, 1034, "IDS_DLGLABORAGE_ACTIVITY_FULL")), std::string::npos);
        }
        const std::string weekly = DlgLaborage::WeeklyExplanation(*g_pLaborageSpec, Player());
        // The player's own rank is picked out with colour 10111 and the other gets 10109. Rank 0
        // lights up the first rank as well.
        EXPECT_NE(weekly.find(Element(c.noble <= 1 ? 10111 : 10109, 1029, "IDS_DLGLABORAGE_NOBLE1")),
                  std::string::npos);
        EXPECT_NE(weekly.find(Element(c.noble == 2 ? 10111 : 10109, 1029, "IDS_DLGLABORAGE_NOBLE2")),
                  std::string::npos);
    }
}

TEST_F(SalaryRewardTest, AnswersShowAndHide) {
    StartPlayer(45, 1);
    DlgLaborage* dialog = g_pDlgLaborage;
    SendSalary(Figures(), 0);
    EXPECT_FALSE(dialog->IsVisible()) << "an answer without the open flag only updates the figures";
    // The figures are taken over although the dialog stays hidden.
    EXPECT_EQ(g_pLaborageSpec->GetLastWeekPoints(), 3200u);
    SendSalary(Figures());
    EXPECT_TRUE(dialog->IsVisible());
    // The open flag is still 1 in this message, so the switch outweighs it.
    Figures off;
    off.dailySwitch = "0";
    SendSalary(off);
    EXPECT_FALSE(dialog->IsVisible()) << "a switch off hides the dialog";

    // Figures cut short change nothing.
    Game(755, {"bits1:1", "u32:10", "u32:20"});
    Frames(1);
    // The cut message carried 10 as last week's points, yet 3200 stays, and the daily switch keeps
    // the 0 of the message before. The values are taken over only once the whole message could be
    // read.
    EXPECT_EQ(g_pLaborageSpec->GetLastWeekPoints(), 3200u);
    EXPECT_EQ(g_pLaborageSpec->GetDailySwitch(), 0.0f);

    // The switch has to come on again first, or there would be no shown dialog for Escape to
    // close.
    SendSalary(Figures());
    ASSERT_TRUE(dialog->IsVisible());
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(dialog->IsVisible());
    // Shown once more so that the login has something to hide.
    SendSalary(Figures());
    Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible()) << "a login hides it";
}

TEST_F(SalaryRewardTest, ClaimsAndTheirRefusals) {
    StartPlayer(45, 1);
    DlgLaborage* dialog = g_pDlgLaborage;
    Figures f;
    f.confirm = 3;
    SendSalary(f);
    // Called for its effect alone: prompts that came up before are dropped, so later comparisons
    // hold only new ones.
    PromptsAfter();

    // Confirmation: only Yes sends.
    const struct {
        const char* name;
        std::uint32_t key;
        bool sent;
    } answers[] = {{"Yes", 'Y', true}, {"No", 'N', false}, {"Escape", platform::VK_ESCAPE, false}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        const std::size_t mark = SentSize();
        // The key press is laid down before the click. The claims are checked as soon as Click
        // returns, so the question has to be answered while Click is still running. The key is
        // copied into the lambda and doesn't depend on the loop variable.
        Script({{2, [this, key = a.key] { Key(key); }}});
        dialog->GetWeekButton()->Click();
        EXPECT_EQ(Claims(mark), a.sent ? std::vector<std::vector<std::int32_t>>{{1}}
                                       : std::vector<std::vector<std::int32_t>>{});
    }
    std::size_t mark = SentSize();
    Script({{2, [this] { Key('Y'); }}});
    dialog->GetDayButton()->Click();
    EXPECT_EQ(Claims(mark), (std::vector<std::vector<std::int32_t>>{{2}}));

    // Dead: error 18952 and nothing sent.
    f.confirm = 0;
    SendSalary(f);
    Attributes(45, 1, 2);
    // The mark is moved past the claims already sent, or the daily claim from above would count as
    // one sent while dead.
    mark = SentSize();
    dialog->GetDayButton()->Click();
    EXPECT_TRUE(Claims(mark).empty());
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"死亡状态下无法领取工资"}));

    // Switched off: error 18950 on either button.
    Attributes(45, 1, 0);
    // The player is back in life state 0 by now, so the refusal below comes from the switch and
    // not from the death check.
    Figures off;
    off.weeklySwitch = "0";
    SendSalary(off);
    mark = SentSize();
    dialog->GetWeekButton()->Click();
    EXPECT_TRUE(Claims(mark).empty());
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"该系统暂时关闭"}));
}

class OnlineRewardTest : public SalaryRewardTest {
protected:
    // Builds the whole expected caption, so comparing with Tick(88) checks the remaining seconds
    // without taking the label's text apart.
    std::wstring Tick(std::int64_t seconds) const {
        return platform::FormatWide(GetHUDString("IDS_DLG_ONLINEREWARD_TICK"), FormatDurationLargest(seconds, 10));
    }
    // The clock moves before the frame runs, so that frame already sees the new time.
    void Step(std::uint32_t ms) {
        engine_->StepClock(ms);
        Frames(1);
    }
};

// The caption is redrawn when a second has passed and then shows the whole seconds left. After
// 1110 ms 88.89 s remain, shown as 88, so 89 never appears; after 2120 ms 87.88 s remain, shown as
// 87.
TEST_F(OnlineRewardTest, CountsDownOnTheFirstFrameAfterEachSecond) {
    StartWithBag(4, {});
    DlgOLReward* dialog = g_pDlgOLReward;
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetTextLabel(), nullptr);
    Game(DlgOLReward::kMsgNotify, {"u8:0", "u32:90"});
    Frames(1);
    EXPECT_TRUE(dialog->IsVisible());
    // Kind 0 is the count-down, during which there is nothing to collect yet.
    EXPECT_FALSE(dialog->GetCollectButton()->IsVisible());
    EXPECT_EQ(dialog->GetTextLabel()->GetCaption(), Tick(90));
    Step(500);
    EXPECT_EQ(dialog->GetTextLabel()->GetCaption(), Tick(90));
    Step(600); // just over one second: the next frame shows 88
    // The short extra step supplies the following frame: the new caption is expected one frame
    // after the second is passed.
    Step(10);
    EXPECT_EQ(dialog->GetTextLabel()->GetCaption(), Tick(88));
    Step(1000);
    Step(10);
    EXPECT_EQ(dialog->GetTextLabel()->GetCaption(), Tick(87));
}

TEST_F(OnlineRewardTest, CollectAndRewardOver) {
    StartWithBag(4, {});
    DlgOLReward* dialog = g_pDlgOLReward;

    // Kind 2 without a click: the state changes, nothing shows.
    const std::size_t lines = SystemLines();
    Game(DlgOLReward::kMsgNotify, {"u8:2", "u32:0"});
    Frames(1);
    // The state is taken over even though no reward was asked for.
    EXPECT_EQ(dialog->GetState(), DlgOLReward::kOver);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(SystemLines(), lines);

    // A click outside state 1 sends nothing; two in state 1 send two requests.
    std::size_t mark = SentSize();
    dialog->GetCollectButton()->Click();
    EXPECT_TRUE(SentIds(mark).empty());
    Game(DlgOLReward::kMsgNotify, {"u8:1", "u32:0"});
    Frames(1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->GetCollectButton()->IsVisible());
    dialog->GetCollectButton()->Click();
    dialog->GetCollectButton()->Click();
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgOLReward::kMsgGainRequest, DlgOLReward::kMsgGainRequest}));

    // The answer shows the note, and five seconds later the dialog goes away.
    Game(DlgOLReward::kMsgNotify, {"u8:2", "u32:0"});
    Frames(1);
    // The same message showed nothing at the start of this test. The difference is the collect
    // request still open from the clicks, which this answer also clears.
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_FALSE(dialog->IsCollectRequested());
    EXPECT_EQ(SystemLines(), lines + 1);
    // Six steps for a five second wait leave a frame to spare for the hiding.
    for (int i = 0; i < 6; ++i) Step(1000);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetState(), DlgOLReward::kNone);

    // Switched off: the note shows.
    Game(DlgOLReward::kMsgNotify, {"u8:3", "u32:0"});
    Frames(1);
    EXPECT_EQ(dialog->GetState(), DlgOLReward::kDisabled);
    EXPECT_EQ(dialog->GetTextLabel()->GetCaption(), GetHUDString("IDS_DLG_ONLINEREWARD_SYSDISABLE"));
    // Message 4, the logout, hides the dialog in the switched-off state too.
    Game(4);
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(SalaryRewardTest, RecoupOfferAndResults) {
    StartWithBag(4, {});
    DlgExpRecoup* dialog = g_pDlgExpRecoup;
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetTimeLabel(), nullptr);
    // 90061 s is 86400 + 3600 + 60 + 1, one of each unit. 7200 s shows that units of zero are left
    // out, and 0 s gives an empty text, not a zero.
    const struct {
        std::uint32_t seconds;
        const wchar_t* duration;
    } offers[] = {{90061, L"1天1小时1分1秒"}, {7200, L"2小时"}, {0, L""}};
    for (const auto& o : offers) {
        SCOPED_TRACE(o.seconds);
        Game(DlgExpRecoup::kMsgOffer, {"u32:" + std::to_string(o.seconds), "u32:125000", "u32:48000"});
        Frames(1);
        EXPECT_TRUE(dialog->IsVisible());
        // The duration is checked by itself first, so a failure shows whether the formatter or the
        // label is wrong.
        EXPECT_EQ(FormatDurationLargest(o.seconds, 10), o.duration);
        EXPECT_EQ(dialog->GetTimeLabel()->GetCaption(),
                  platform::FormatWide(GetHUDString("IDS_EXP_RECOUP_OFFLINE_TIME_FMT"), o.duration));
        EXPECT_EQ(dialog->GetGainLabel()->GetCaption(),
                  platform::FormatWide(GetHUDString("IDS_EXP_RECOUP_GAIN_FMT"), 125000));
        EXPECT_EQ(dialog->GetRecoupLabel()->GetCaption(),
                  platform::FormatWide(GetHUDString("IDS_EXP_RECOUP_EXP_FMT"), 48000));
    }
    const std::size_t mark = SentSize();
    // The button is not locked after a request: each click sends one.
    dialog->GetRequestButton()->Click();
    dialog->GetRequestButton()->Click();
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgExpRecoup::kMsgRequest, DlgExpRecoup::kMsgRequest}));

    PromptsAfter();
    Game(DlgExpRecoup::kMsgResult, {"u32:1"});
    Frames(1);
    EXPECT_TRUE(dialog->IsVisible()) << "result 1 changes nothing";
    Game(DlgExpRecoup::kMsgResult, {"u32:2"});
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"经验找回失败"}));
    EXPECT_FALSE(dialog->IsVisible());
    // The failure before hid the dialog, so a new offer opens it again and result 0 has something
    // to hide.
    Game(DlgExpRecoup::kMsgOffer, {"u32:60", "u32:1", "u32:1"});
    Game(DlgExpRecoup::kMsgResult, {"u32:0"});
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(SalaryRewardTest, TheGuideButtonOpensTheAssistantAtItsLink) {
    StartPlayer(45, 1);
    SendSalary(Figures());
    ASSERT_TRUE(g_pDlgLaborage->IsVisible());
    ASSERT_NE(g_pDlgGrowAssist, nullptr);
    // Hidden first, so its being visible later is the work of the click.
    g_pDlgGrowAssist->Show(0);
    // The sample's link 201 names theme 1 at its entry 102 (the daily bounties), not growth entry 201.
    const GrowAssistLink* link = g_pDataTemplate->GetGrowAssistLink(DlgLaborage::kGrowAssistLink);
    // These checks pin the sample data, so a changed link fails here and not as a puzzling failure
    // of the dialog below.
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->theme, 1);
    ASSERT_EQ(link->entryId, 102);
    g_pDlgLaborage->GetGuideButton()->Click();
    EXPECT_TRUE(g_pDlgGrowAssist->IsVisible());
    EXPECT_EQ(g_pDlgGrowAssist->GetCurrentTheme(), 1);
    const auto& shown = g_pDlgGrowAssist->GetShownEntries();
    // The assistant shows the linked entry alone, not the whole theme.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->id, 102);
}

TEST_F(SalaryRewardTest, MiniMapButtons) {
    StartPlayer(45, 1);
    ASSERT_NE(g_pDlgMiniMap, nullptr);
    MiniMapRewardButtons* buttons = g_pDlgMiniMap->GetRewardButtons();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->GetSalaryButton(), nullptr);
    ASSERT_NE(buttons->GetOnlinePrizeButton(), nullptr);

    // Salary: a hidden dialog is asked for (753 with the open flag), a shown one hides.
    std::size_t mark = SentSize();
    buttons->GetSalaryButton()->Click();
    ASSERT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgLaborage::kMsgInfoRequest}));
    // The payload starts at byte 8, behind the message header, and its lowest bit is the open
    // flag.
    EXPECT_EQ(engine_->Sent().back().bytes.at(8) & 1, 1);
    // The click only asks. The dialog appears once the answer arrives, which the test has to
    // supply itself.
    SendSalary(Figures());
    ASSERT_TRUE(g_pDlgLaborage->IsVisible());
    mark = SentSize();
    buttons->GetSalaryButton()->Click();
    EXPECT_FALSE(g_pDlgLaborage->IsVisible());
    EXPECT_TRUE(SentIds(mark).empty());

    // Online reward: toggles only once the server opened the online prize; a logout closes it again.
    buttons->GetOnlinePrizeButton()->Click();
    EXPECT_FALSE(g_pDlgOLReward->IsVisible());
    // This message opens the online prize; the same click had no effect before it.
    Game(MiniMapRewardButtons::kMsgTyroRewardEnd);
    Frames(1);
    buttons->GetOnlinePrizeButton()->Click();
    EXPECT_TRUE(g_pDlgOLReward->IsVisible());
    buttons->GetOnlinePrizeButton()->Click();
    EXPECT_FALSE(g_pDlgOLReward->IsVisible());
    // The dialog is already hidden here, so the click after the logout shows that the opening
    // itself was taken back.
    Game(4);
    Frames(1);
    buttons->GetOnlinePrizeButton()->Click();
    EXPECT_FALSE(g_pDlgOLReward->IsVisible());
}

} // namespace
} // namespace shelltest
