// The daily assistant: the activity time states against a fixed server time and time zone, and the dialog
// in the running shell (offline, the sample client's activities and instances): row order, colours and
// buttons, medals by tab, the joins (asked once through the NPC, refused in combat, direct at once), the
// enrolment refusal, the options in the character profile and the invitation that follows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GuiInterfaces/activities/DlgActivityTrack.h"
#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "GuiInterfaces/activities/PanelDaylyAssistantStarLevel.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/ActivityRecord.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "dialogs/DialogFixture.h"
#include "engine/LTMessage.h"
#include "game/activities/ActivityTimeState.h"
#include "game/activities/InstanceTransportEnabled.h"
#include "game/hints/HintText.h"
#include "game/screens/UIProfiles.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"

namespace shelltest {
namespace {

// 2023-11-15 12:00:00 UTC.
constexpr std::int64_t kNoon = 1700049600;

class ActivityTimeStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "CST-8", 1); // eight hours east of UTC: noon UTC is 20:00 there
        tzset();
        saved_ = g_pSystemInfoSpec;
        g_pSystemInfoSpec = &spec_;
    }
    void TearDown() override {
        g_pSystemInfoSpec = saved_;
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void Now(std::int64_t seconds) { spec_.SetServerTime(seconds * 1000); }

    CSystemInfoSpec spec_;
    CSystemInfoSpec* saved_ = nullptr;
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(ActivityTimeStateTest, LocalTimeOfDayDecidesAndMidnightSplitsTheWindow) {
    const std::int32_t hour = 3600;
    const auto local = [](int h, int m) { return static_cast<std::int32_t>(kNoon - 20 * 3600 + h * 3600 + m * 60); };
    struct Case {
        std::int64_t now;
        std::int32_t start, duration;
        int state;
    };
    const Case cases[] = {
        {kNoon, local(21, 0), hour, 2},                     // 20:00 now, 21:00 later today
        {kNoon, local(19, 30), hour, 1},                    // running since 19:30
        {kNoon, local(19, 0), hour, 0},                     // 19:00-20:00: over at 20:00 exactly
        {kNoon, local(19, 30), -5, 0},                      // no duration: over once started
        {kNoon, local(20, 0) - 86400 * 3, 60, 1},           // another day's record: only the time of day counts
        {kNoon + 4 * hour + 1800, local(23, 0), 2 * hour, 2}, // 00:30 the next day: 23:00-01:00 ran till midnight only
        {kNoon + 3 * hour + 1800, local(23, 0), 2 * hour, 1}, // 23:30: running
        {kNoon + 2 * hour, local(23, 0), 2 * hour, 2},      // 22:00: later today
        {kNoon, -1, hour, -1},                              // a time that does not convert
        {-5, local(21, 0), hour, -1},
    };
    for (const Case& c : cases) {
        Now(c.now);
        EXPECT_EQ(GetActivityTimeState(c.start, c.duration), c.state) << c.now << " " << c.start << " " << c.duration;
    }
    EXPECT_EQ(GetLocalSecondsOfDay(kNoon + 4 * hour + 1800), 1800);
    Now(kNoon + 4 * hour + 1800);
    ActivityRecord record;
    record.startTime = local(0, 0);
    record.duration = hour;
    EXPECT_EQ(GetRecordTimeState(&record), 1);
    EXPECT_EQ(GetRecordTimeState(nullptr), -1);
}

// One record of the activity lists in the wire form of 522 and 562.
std::vector<std::string> Record(std::int32_t id, std::int32_t enrol, std::int64_t start, std::int32_t done,
                                std::int32_t allowed, std::int32_t templateId, std::int32_t duration,
                                std::int32_t notListed = 0, std::int32_t used = 0, std::int32_t transports = 2) {
    auto u = [](std::int64_t v) { return "u32:" + std::to_string(static_cast<std::uint32_t>(v)); };
    return {u(id),     "u16:1",       u(enrol),     u(start),     "i32:" + std::to_string(done),
            "i32:" + std::to_string(allowed), u(templateId), u(duration), u(notListed), u(used), u(transports), "str:"};
}

class DailyAssistantTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    void Start(int level = 25) {
        StartInWorld();
        ASSERT_NE(g_pDlgDaylyAssistant, nullptr);
        Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
        Game(776, {"u16:1", "u16:34", "u32:" + std::to_string(level)});
        Game(109);
        Game(344, {"u32:0", "u32:" + std::to_string(kNoon)});
        Frames(2);
    }
    // The sample day: NPC-hosted 1000 running, direct 1001 later, all-day 1002, 1003 past midnight later,
    // 1004 over, a not-listed one; the gang's 2001; instances 1 and 2.
    void Day(std::int32_t npcTransportsUsed = 0) {
        std::vector<std::string> own = {"u16:6"};
        auto add = [&own](std::vector<std::string> r, int state) {
            own.insert(own.end(), r.begin(), r.end());
            own.push_back("u8:" + std::to_string(state));
        };
        add(Record(501, 0, kNoon - 1800, 0, 1, 1000, 3600, 0, npcTransportsUsed, 2), 1);
        add(Record(502, 1, kNoon + 1800, 0, 2, 1001, 1800), 0);
        add(Record(503, 1, kNoon - 12 * 3600, 1, 3, 1002, 86399), 1);
        add(Record(504, 0, kNoon + 11 * 3600, 0, -1, 1003, 7200), 0);
        add(Record(505, 1, kNoon - 4 * 3600, 1, 1, 1004, 3600), 0);
        add(Record(506, 1, kNoon - 1800, 0, 1, 1001, 3600, 1), 1);
        Game(522, own);
        std::vector<std::string> gang = {"u16:1"};
        auto g = Record(601, 0, kNoon + 8 * 3600, 0, 1, 2001, 3600);
        gang.insert(gang.end(), g.begin(), g.end());
        Game(562, gang);
        Game(529, {"u32:1", "i32:1", "i32:3", "u32:1"});
        Game(529, {"u32:2", "i32:0", "i32:2", "u32:0"});
        Frames(2);
    }
    static DlgDaylyAssistant& Dlg() { return *g_pDlgDaylyAssistant; }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int row = 0; row < Dlg().GetList()->GetRowCount(); ++row)
            if (CHUDLabel* label = Dlg().GetRowLabel(row, 3)) names.push_back(hints::Utf8(label->GetCaption()));
        return names;
    }
    static int Row(const std::string& name) {
        const std::vector<std::string> names = Names();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }
    static int Colour(const CHUDWindow* window) {
        for (int id : {1200, 1203, 1300, 1281, 10000})
            if (window && window->GetColorStyle() == CHUDRes_Instance().GetColorStyle(id)) return id;
        return 0;
    }
    static int Medal(int row) {
        PanelDaylyAssistantStarLevel* panel = Dlg().GetStarPanel(row);
        if (!panel || !panel->GetMedal()->IsVisible()) return 0;
        for (int id = 1000438; id <= 1000440; ++id)
            if (panel->GetMedal()->GetBGStyle() == CHUDRes_Instance().GetBGStyle(id)) return id;
        return -1;
    }
    std::vector<std::uint32_t> Enrolled(std::size_t from) const {
        std::vector<std::uint32_t> ids;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != DlgDaylyAssistant::kMsgEnroll) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes.data(), sent[i].bits);
            r->TakeBits(32);
            r->TakeBits(32);
            ids.push_back(r->TakeBits(32));
            r->Release();
        }
        return ids;
    }
    TZorMessageBox* ShownBox() const {
        return dynamic_cast<TZorMessageBox*>(Active()->FindDialogIf(
            [](CHUDWindow* w, void*) { return dynamic_cast<TZorMessageBox*>(w) && w->IsVisible(); }, nullptr, true));
    }
    static void Click(CHUDButton* button) {
        ASSERT_NE(button, nullptr);
        button->Click();
    }
};

TEST_F(DailyAssistantTest, RowsSortByRatingThenHourWithTiesInListOrderAndMedalsOnTheFirstTabs) {
    Start();
    Day();
    // Ratings: 落霞秘境 6; 护送商队 5 (11:30), 帮派夺宝 5 (20:00); 除魔卫道 4 (all day), 灵山论剑 4 (12:30);
    // 青石古墓 3; 月夜寻宝 2; 晨练 1. The not-listed record has no row.
    EXPECT_EQ(Names(), (std::vector<std::string>{"落霞秘境", "护送商队", "帮派夺宝", "除魔卫道", "灵山论剑", "青石古墓",
                                                 "月夜寻宝", "晨练"}));
    EXPECT_EQ(Medal(0), 1000438);
    EXPECT_EQ(Medal(1), 1000439);
    EXPECT_EQ(Medal(2), 1000440);
    EXPECT_EQ(Medal(3), 0);
    EXPECT_TRUE(Dlg().GetStarPanel(3)->GetExpLabel()->IsVisible());
    EXPECT_EQ(Dlg().GetStarPanel(1)->GetExpStars(), 3);
    EXPECT_EQ(Dlg().GetStarPanel(1)->GetItemStars(), 2);

    // Tab 3 (instances, mask bit 3): the two instances, and no medals set.
    Dlg().SelectModule(3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"落霞秘境", "青石古墓"}));
    EXPECT_EQ(Medal(0), 0);
    // Tab 5: the activities of bit 5 only.
    Dlg().SelectModule(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"月夜寻宝", "晨练"}));
}

// A row's ratings show as up to five stars each, out-of-range ratings held to 0..5; a medal takes the place
// of the two captions, and no medal brings them back.
// The list shows whole rows: at the top of the list no row runs over the list's bottom border, half shown
// (the rows below it come by scrolling).
TEST_F(DailyAssistantTest, TheListShowsWholeRowsOnly) {
    Start();
    Day();
    Dlg().Show(1);
    Frames(1);
    const HUD_RECT list = Dlg().GetList()->GetScreenRect();
    constexpr int kBorder = 4; // the list's frame pieces
    const int bottom = list.pos.y + list.size.height - kBorder;
    int whole = 0;
    for (int row = 0; row < Dlg().GetList()->GetRowCount(); ++row) {
        const HUD_RECT cell = Dlg().GetStarPanel(row)->GetScreenRect();
        if (cell.pos.y >= bottom) continue;
        EXPECT_LE(cell.pos.y + cell.size.height, bottom) << "row " << row << " is cut at the list's edge";
        ++whole;
    }
    EXPECT_GE(whole, 6);
}

TEST_F(DailyAssistantTest, StarRowsHoldToFiveAndNoMedalBringsTheCaptionsBack) {
    Start();
    Day();
    PanelDaylyAssistantStarLevel* panel = Dlg().GetStarPanel(0);
    ASSERT_NE(panel, nullptr);
    const auto shown = [panel](int row) {
        int n = 0;
        for (int i = 0; i < 5; ++i) {
            const CHUDSprite* star = panel->GetStar(row, i)->GetSprite();
            n += star && star->IsVisible() ? 1 : 0;
        }
        return n;
    };
    const struct {
        int rating, stars;
    } cases[] = {{-3, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        panel->SetExpStars(c.rating);
        panel->SetItemStars(5 - c.rating);
        EXPECT_EQ(panel->GetExpStars(), c.stars) << c.rating;
        EXPECT_EQ(shown(0), c.stars) << c.rating;
        const int other = std::min(5, std::max(0, 5 - c.rating));
        EXPECT_EQ(panel->GetItemStars(), other) << c.rating;
        EXPECT_EQ(shown(1), other) << c.rating;
    }
    panel->SetMedal(1000438);
    EXPECT_TRUE(panel->GetMedal()->IsVisible());
    EXPECT_FALSE(panel->GetExpLabel()->IsVisible());
    EXPECT_FALSE(panel->GetItemLabel()->IsVisible());
    panel->SetMedal(0);
    EXPECT_FALSE(panel->GetMedal()->IsVisible());
    EXPECT_TRUE(panel->GetExpLabel()->IsVisible());
    EXPECT_TRUE(panel->GetItemLabel()->IsVisible());
}

TEST_F(DailyAssistantTest, ColoursCountsAndButtonsFollowTimeStateLevelAndCounts) {
    Start();
    Day();
    struct Case {
        const char* name;
        int colour;
        bool countShown;
        bool joinShown;
    };
    const Case cases[] = {
        {"护送商队", 1200, true, true},  // running, through the NPC
        {"灵山论剑", 1300, true, false}, // later today: a plain cell
        {"除魔卫道", 1200, true, true},  // all day, direct
        {"月夜寻宝", 1300, false, false}, // past midnight, later today; allowed -1: no count
        {"晨练", 1203, true, false},     // over
        {"帮派夺宝", 1300, false, false}, // a gang activity never shows its count
    };
    for (const Case& c : cases) {
        const int row = Row(c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(Colour(Dlg().GetRowLabel(row, 3)), c.colour) << c.name;
        EXPECT_EQ(Dlg().GetRowLabel(row, 4)->IsVisible(), c.countShown) << c.name;
        // A row that cannot be joined holds a plain button without caption (or a hidden one).
        const CHUDButton* join = Dlg().GetRowButton(row, 7);
        EXPECT_EQ(join->IsVisible() && !join->GetCaption().empty(), c.joinShown) << c.name;
    }
    // Instances: level 25 is below 落霞秘境's 30 (1203, no team button); 青石古墓 can be queued and found.
    const int secret = Row("落霞秘境");
    const int tomb = Row("青石古墓");
    EXPECT_EQ(Colour(Dlg().GetRowLabel(secret, 3)), 1203);
    EXPECT_FALSE(Dlg().GetRowButton(secret, 6)->IsVisible());
    EXPECT_EQ(Colour(Dlg().GetRowLabel(tomb, 3)), 1300);
    EXPECT_TRUE(Dlg().GetRowButton(tomb, 6)->IsVisible());
    EXPECT_TRUE(Dlg().GetRowButton(tomb, 7)->IsVisible());
    EXPECT_EQ(Dlg().GetRowLabel(tomb, 5)->GetCaption(), L"1");

    // All entries used: 1203, team and find buttons hidden.
    Game(529, {"u32:1", "i32:3", "i32:3", "u32:4"});
    Frames(2);
    const int used = Row("青石古墓");
    EXPECT_EQ(Colour(Dlg().GetRowLabel(used, 3)), 1203);
    EXPECT_EQ(Dlg().GetRowLabel(used, 4)->GetCaption(), L"3/3");
    EXPECT_FALSE(Dlg().GetRowButton(used, 6)->IsVisible());
    EXPECT_FALSE(Dlg().GetRowButton(used, 7)->IsVisible());
    EXPECT_EQ(Dlg().GetInstanceIds(), (std::vector<std::int32_t>{1, 2}));
    // An instance without a progress record or template is passed over; the rest of the fill goes on.
    Game(529, {"u32:77", "i32:0", "i32:1", "u32:0"});
    Frames(2);
    EXPECT_EQ(Row("青石古墓"), used);
    EXPECT_EQ(DlgDaylyAssistant::MakeEnterCountTooltip(5), nullptr);
}

TEST_F(DailyAssistantTest, NpcJoinAsksOnceAndIsRefusedInCombatWhileDirectJoinSendsAtOnce) {
    Start();
    Day();
    Dlg().Show(1);
    Frames(1);
    CHUDButton* npc = Dlg().GetRowButton(Row("护送商队"), 7);
    std::size_t mark = SentSize();
    Click(npc);
    Frames(1);
    TZorMessageBox* box = ShownBox();
    ASSERT_NE(box, nullptr);
    Click(npc); // a second click while the box is open is ignored
    Frames(1);
    EXPECT_EQ(ShownBox(), box);
    EXPECT_TRUE(Enrolled(mark).empty());
    for (const auto& record : box->GetButtonRecords())
        if (record.buttonId == 1) {
            const TZorMessageBox::ButtonRecord copy = record;
            box->OnButtonClicked(copy);
            break;
        }
    Frames(2);
    EXPECT_EQ(Enrolled(mark), (std::vector<std::uint32_t>{501}));
    EXPECT_FALSE(Dlg().HasOpenBox());

    // Direct: at once, no box.
    mark = SentSize();
    Click(Dlg().GetRowButton(Row("除魔卫道"), 7));
    Frames(1);
    EXPECT_EQ(Enrolled(mark), (std::vector<std::uint32_t>{503}));
    EXPECT_EQ(ShownBox(), nullptr);

    // In combat: error 19563, nothing sent and no box.
    Game(776, {"u16:1", "u16:332", "u32:1"});
    Frames(2);
    mark = SentSize();
    Click(Dlg().GetRowButton(Row("护送商队"), 7));
    Frames(2);
    EXPECT_TRUE(Enrolled(mark).empty());
    EXPECT_FALSE(Dlg().HasOpenBox());
}

TEST_F(DailyAssistantTest, TransportsUsedUpOrEnrolmentRefusedDisableTheJoin) {
    Start();
    Day(2); // both transports of 1000 used
    CHUDButton* npc = Dlg().GetRowButton(Row("护送商队"), 7);
    EXPECT_FALSE(npc->IsEnable());
    EXPECT_EQ(Colour(npc), 1281);

    // Result 13 for the direct one with its state 0: disabled, 1281, no tip.
    Game(527, {"u32:503", "u16:1", "u8:0"});
    Game(523, {"u32:503", "u32:13"});
    Frames(2);
    CHUDButton* direct = Dlg().GetRowButton(Row("除魔卫道"), 7);
    EXPECT_FALSE(direct->IsEnable());
    EXPECT_EQ(Colour(direct), 1281);
}

TEST_F(DailyAssistantTest, OptionsLiveInTheCharacterProfileAndDriveTrackerAndTransport) {
    ASSERT_TRUE(g_ProfileCharacter.IsLoaded() || g_ProfileCharacter.Create(root_.File("profile.xml")));
    Start(25);
    ASSERT_NE(g_pDlgActivityTrack, nullptr);
    EXPECT_TRUE(Dlg().GetActivityCheck()->GetCheck());
    EXPECT_TRUE(g_pDlgActivityTrack->IsShownByRule()) << "level 25 with the option on";

    Dlg().GetActivityCheck()->SetCheck(0);
    Dlg().GetTransportCheck()->SetCheck(0);
    Dlg().SaveOptions();
    EXPECT_FALSE(g_pDlgActivityTrack->IsShownByRule());
    EXPECT_FALSE(InstanceTransportEnabled);
    int track = -1, transport = -1;
    ASSERT_TRUE(g_ProfileCharacter.GetSetting("ActiveTrackVisible", track));
    ASSERT_TRUE(g_ProfileCharacter.GetSetting("InstanceTransportEnable", transport));
    EXPECT_EQ(track, 0);
    EXPECT_EQ(transport, 0);

    // Logout and login: the boxes come back from the profile, tab 0 checked, the list empty.
    Game(4);
    Frames(2);
    EXPECT_EQ(Dlg().GetList()->GetRowCount(), 0);
    Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
    Frames(2);
    EXPECT_FALSE(Dlg().GetActivityCheck()->GetCheck());
    EXPECT_FALSE(Dlg().GetTransportCheck()->GetCheck());
    EXPECT_EQ(Dlg().GetModule(), 0);
    InstanceTransportEnabled = true;
}

TEST_F(DailyAssistantTest, TrackerShowsFromLevelTwentyOnly) {
    Start(19);
    ASSERT_NE(g_pDlgActivityTrack, nullptr);
    g_pDlgActivityTrack->SetTrackerEnabled(true);
    EXPECT_FALSE(g_pDlgActivityTrack->IsShownByRule());
    Game(776, {"u16:1", "u16:34", "u32:20"});
    Game(109);
    Frames(2);
    EXPECT_TRUE(g_pDlgActivityTrack->IsShownByRule());
    g_pDlgActivityTrack->SetTrackerEnabled(false);
    EXPECT_FALSE(g_pDlgActivityTrack->IsShownByRule());
}

} // namespace
} // namespace shelltest
