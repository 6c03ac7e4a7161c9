// The activity tracker, the activity information dialog and the guide book's activity timetable in the
// running shell (offline, the sample client's activities), fed by the activity lists 522 and 562: rows,
// order and colours, the joins, resizing, the collapse state across a restart, the remaining count, and
// the timetable's hours, icons and pool of rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GuiInterfaces/activities/DlgActivityInfo.h"
#include "GuiInterfaces/activities/DlgActivityTrack.h"
#include "GuiInterfaces/activities/PanelGuideActivityAssistant.h"
#include "GuiInterfaces/activities/PanelGuideActivityItem.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/ActivityRecord.h"
#include "dialogs/DialogFixture.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichFormatStringElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/screens/DialogPPIHelper.h"
#include "game/screens/UIProfiles.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDTreeView.h"

namespace shelltest {
namespace {

// 2023-11-15 12:00:00 UTC.
constexpr std::int64_t kTrackNoon = 1700049600;

// One record of the activity lists in the wire form of 522 and 562.
std::vector<std::string> TrackRecord(std::int32_t id, std::int32_t enrol, std::int64_t start, std::int32_t done,
                                     std::int32_t allowed, std::int32_t templateId, std::int32_t duration,
                                     std::int32_t notListed = 0, std::int32_t used = 0, std::int32_t transports = 2) {
    // Every unsigned field goes through a cast to 32 bits, so a negative argument would wrap to a
    // large number. The done and allowed counts are written as i32 instead, which is what lets
    // allowed be -1 for record 504.
    auto u = [](std::int64_t v) { return "u32:" + std::to_string(static_cast<std::uint32_t>(v)); };
    return {u(id),          "u16:1",      u(enrol),     u(start), "i32:" + std::to_string(done),
            "i32:" + std::to_string(allowed), u(templateId), u(duration), u(notListed), u(used), u(transports), "str:"};
}

// Drives the shell by feeding it server messages through Game and running Frames, then reads the
// dialogs' state back. Tests call Start first, since it puts the dialogs in place and sets level
// and clock, and then usually Day for the two lists. What the client sends is checked by taking
// SentSize before an action and passing that mark to Enrolled.
class ActivityTrackTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // With the local zone set to UTC, the hours in the records and the captions expected below
        // are the same numbers. The tzset call makes the C library take up the new value.
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    // StartInWorld has to come before the asserts, because they look at the tracker it brings up.
    // Property 34 of message 776 carries the level, and 344 carries the server time in seconds,
    // here noon of the sample day, against which Day places its records.
    void Start(int level = 25) {
        StartInWorld();
        ASSERT_NE(g_pDlgActivityTrack, nullptr);
        ASSERT_NE(Track().GetTree(), nullptr) << "the layout bound";
        Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
        Game(776, {"u16:1", "u16:34", "u32:" + std::to_string(level)});
        Game(109);
        Game(344, {"u32:0", "u32:" + std::to_string(kTrackNoon)});
        Frames(2);
    }
    // The sample day: NPC-hosted 1000 running since 11:30, direct 1001 at 12:30, all-day 1002, 1003 from
    // 23:00, 1004 over, a not-listed one; the gang's 2001 at 20:00.
    void Day(std::int32_t npcTransportsUsed = 0) {
        // The leading u16 is the record count and has to match the number of add calls below. In
        // list 522 a state byte follows each record; the gang's list 562 has the count but no such
        // byte.
        std::vector<std::string> own = {"u16:6"};
        auto add = [&own](std::vector<std::string> r, int state) {
            own.insert(own.end(), r.begin(), r.end());
            own.push_back("u8:" + std::to_string(state));
        };
        add(TrackRecord(501, 0, kTrackNoon - 1800, 0, 1, 1000, 3600, 0, npcTransportsUsed, 2), 1);
        add(TrackRecord(502, 1, kTrackNoon + 1800, 0, 2, 1001, 1800), 0);
        // Starts at 00:00 and lasts one second less than a day, so it ends at 23:59:59 on the same
        // date and its caption reads 0:00-23:59.
        add(TrackRecord(503, 1, kTrackNoon - 12 * 3600, 1, 3, 1002, 86399), 1);
        // Two hours from 23:00 run past midnight, so the end of the caption is 1:00. The allowed
        // count of -1 is the negative case among the sample records.
        add(TrackRecord(504, 0, kTrackNoon + 11 * 3600, 0, -1, 1003, 7200), 0);
        add(TrackRecord(505, 1, kTrackNoon - 4 * 3600, 1, 1, 1004, 3600), 0);
        // Has the same 11:30 start as 501 but sets notListed. The tracker leaves it out for that
        // flag, and the timetable test uses the shared start to check that one hour row keeps just
        // one of the two.
        add(TrackRecord(506, 1, kTrackNoon - 1800, 0, 1, 1001, 3600, 1), 1);
        Game(522, own);
        std::vector<std::string> gang = {"u16:1"};
        auto g = TrackRecord(601, 0, kTrackNoon + 8 * 3600, 0, 1, 2001, 3600);
        gang.insert(gang.end(), g.begin(), g.end());
        Game(562, gang);
        Frames(2);
    }
    static DlgActivityTrack& Track() { return *g_pDlgActivityTrack; }
    // A row stores only the index of its activity, so the record id is found by matching that
    // index among the tracked entries. The ids come out in row order, which is what the order
    // checks compare.
    static std::vector<std::int32_t> TrackedIds() {
        std::vector<std::int32_t> ids;
        for (const DlgActivityTrack::TrackRow& row : Track().GetRows())
            for (const DlgActivityTrack::TrackedActivity& t : Track().GetTracked())
                if (t.index == row.index) ids.push_back(t.record.id);
        return ids;
    }
    // The position in TrackedIds equals the row number as long as each row matches exactly one
    // tracked entry. In the sample day 503 gives 0 and 501 gives 1; an activity without a row
    // gives -1, which must not be used to index GetRows.
    static int RowOf(std::int32_t activityId) {
        const std::vector<std::int32_t> ids = TrackedIds();
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == activityId) return static_cast<int>(i);
        return -1;
    }
    // Joins the text of the elements with nothing between paragraphs, so a search can match across
    // a paragraph break. A null document gives an empty string.
    static std::string Text(RichDocument* document) {
        std::wstring text;
        if (document)
            for (RichParagraph* p : document->GetParagraphs())
                for (RichElement* e : p->GetElements()) text += e->GetText();
        return hints::Utf8(text);
    }
    // Looks only at messages sent since the mark in from, so earlier enrolments don't count. The
    // id is the third 32-bit field of the message, hence the two reads that are thrown away first.
    // The reader is released after each message.
    std::vector<std::uint32_t> Enrolled(std::size_t from) const {
        std::vector<std::uint32_t> ids;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != DlgActivityTrack::kMsgEnroll) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes.data(), sent[i].bits);
            r->TakeBits(32);
            r->TakeBits(32);
            ids.push_back(r->TakeBits(32));
            r->Release();
        }
        return ids;
    }
    // Searches for a message box that is also visible, so a box that exists but is hidden counts
    // as none and the result is null.
    TZorMessageBox* ShownBox() const {
        return dynamic_cast<TZorMessageBox*>(Active()->FindDialogIf(
            [](CHUDWindow* w, void*) { return dynamic_cast<TZorMessageBox*>(w) && w->IsVisible(); }, nullptr, true));
    }
    static PanelGuideActivityAssistant* Page() {
        return g_pDlgGuideSystem ? g_pDlgGuideSystem->GetActivityAssistantPage() : nullptr;
    }
};

TEST_F(ActivityTrackTest, RowsByTimeOfDayWithColoursAndJoinButtons) {
    Start();
    Day();
    EXPECT_TRUE(Track().IsVisible());
    // All day (from 00:00), 11:30, 12:30, the gang's 20:00, 23:00; the one over and the unlisted one left out.
    EXPECT_EQ(TrackedIds(), (std::vector<std::int32_t>{503, 501, 502, 601, 504}));
    struct Case {
        std::int32_t id;
        int timeColour;
        bool join;
        const char* time;
    };
    // The time captions are the start and the start plus duration, cut to minutes and with no
    // leading zero on the hour. For 501 that is 11:30 plus 3600 seconds, 12:30. At noon the two
    // running activities get style 1200 and a join button, the three later ones 1203 and no
    // button.
    const Case cases[] = {
        {503, 1200, true, "0:00-23:59"},
        {501, 1200, true, "11:30-12:30"},
        {502, 1203, false, "12:30-13:00"},
        {601, 1203, false, "20:00-21:00"},
        {504, 1203, false, "23:00-1:00"},
    };
    for (const Case& c : cases) {
        const int row = RowOf(c.id);
        ASSERT_GE(row, 0) << c.id;
        auto* time = dynamic_cast<CHUDLabel*>(Track().GetRowTime(row));
        ASSERT_NE(time, nullptr) << c.id;
        EXPECT_EQ(hints::Utf8(time->GetCaption()), c.time) << c.id;
        EXPECT_EQ(time->GetColorStyle(), CHUDRes_Instance().GetColorStyle(c.timeColour)) << c.id;
        CHUDRadioButton* join = Track().GetRowJoinButton(row);
        ASSERT_NE(join, nullptr) << c.id;
        EXPECT_EQ(join->IsVisible(), c.join) << c.id;
    }
    EXPECT_NE(Text(Track().GetRowDocument(RowOf(501))).find("护送商队"), std::string::npos);
    // These are the values Join takes as its first argument: 1 asks through a message box before
    // enrolling, 2 enrols at once.
    EXPECT_EQ(Track().GetRows()[RowOf(501)].joinKind, 1);
    EXPECT_EQ(Track().GetRows()[RowOf(503)].joinKind, 2);

    // Logout empties the tracker.
    Game(4);
    Frames(2);
    EXPECT_TRUE(Track().GetRows().empty());
    EXPECT_TRUE(Track().GetTracked().empty());
}

TEST_F(ActivityTrackTest, EqualTimesOfDayOrderByActivityIdAndKeepIndexes) {
    std::vector<DlgActivityTrack::TrackedActivity> list(4);
    // Seconds since the epoch in UTC: 36000 is 10:00 and 3600 is 01:00. The second start is 10:00
    // two days later, so sorting by the full timestamp would put it last instead of among the
    // other 10:00 entries.
    const std::int32_t starts[] = {36000, 36000 + 86400 * 2, 3600, 36000};
    const std::int32_t ids[] = {9, 4, 7, 4};
    for (int i = 0; i < 4; ++i) {
        list[i].index = i;
        // Entry 3 alone has source 1. It ties with entry 1 on both time of day and id 4, and is
        // expected after it.
        list[i].source = i == 3 ? 1 : 0;
        list[i].record.startTime = starts[i];
        list[i].record.id = ids[i];
    }
    DlgActivityTrack::SortTracked(list);
    std::vector<std::int32_t> order;
    for (const auto& e : list) order.push_back(e.index);
    // 01:00 first; then 10:00 (another day's record counts by its time of day) by id, ties in list order.
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 3, 0}));
}

TEST_F(ActivityTrackTest, NpcJoinAsksOnceAndIsRefusedInCombatWhileDirectJoinSendsAtOnce) {
    Start();
    Day();
    // Join takes the activity's index, not its row number, so the index is read from the row once
    // and kept for the later calls.
    const std::int32_t npcIndex = Track().GetRows()[RowOf(501)].index;
    const std::int32_t directIndex = Track().GetRows()[RowOf(503)].index;
    std::size_t mark = SentSize();
    Track().Join(1, npcIndex);
    Frames(1);
    TZorMessageBox* box = ShownBox();
    ASSERT_NE(box, nullptr);
    Track().Join(1, npcIndex); // a second click while the box is open is ignored
    Frames(1);
    EXPECT_EQ(ShownBox(), box);
    EXPECT_TRUE(Enrolled(mark).empty());
    for (const auto& record : box->GetButtonRecords())
        if (record.buttonId == 1) {
            // The click handler may change the box's button list, so it gets a copy rather than a
            // reference into that list, and the loop is left right after the call without touching
            // the list again.
            const TZorMessageBox::ButtonRecord copy = record;
            box->OnButtonClicked(copy);
            break;
        }
    Frames(2);
    EXPECT_EQ(Enrolled(mark), (std::vector<std::uint32_t>{501}));
    EXPECT_FALSE(Track().HasOpenBox());

    // A fresh mark keeps the 501 sent above out of the next check, which expects 503 alone.
    mark = SentSize();
    Track().Join(2, directIndex);
    Frames(1);
    EXPECT_EQ(Enrolled(mark), (std::vector<std::uint32_t>{503}));
    EXPECT_EQ(ShownBox(), nullptr);

    // In combat: error 19563, no box, nothing sent.
    Game(776, {"u16:1", "u16:332", "u32:1"});
    Frames(2);
    mark = SentSize();
    Track().Join(1, npcIndex);
    Frames(2);
    EXPECT_TRUE(Enrolled(mark).empty());
    EXPECT_FALSE(Track().HasOpenBox());
}

TEST_F(ActivityTrackTest, UsedTransportsAndRefusedEnrolmentDisableTheJoin) {
    Start();
    // Sets the used transports of 501 to 2 out of its 2. The activity is still running, so its
    // join button stays visible but is disabled and takes style 1281.
    Day(2);
    CHUDRadioButton* npc = Track().GetRowJoinButton(RowOf(501));
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->IsVisible());
    EXPECT_FALSE(npc->IsEnable());
    EXPECT_EQ(npc->GetColorStyle(), CHUDRes_Instance().GetColorStyle(1281));
    // No transport left: the question is not even asked.
    const std::size_t mark = SentSize();
    Track().Join(1, Track().GetRows()[RowOf(501)].index);
    Frames(1);
    EXPECT_FALSE(Track().HasOpenBox());
    EXPECT_TRUE(Enrolled(mark).empty());
}

TEST_F(ActivityTrackTest, ResizingStopsAtTheMinimumWithTheRightEdgeKept) {
    Start();
    Day();
    const HUD_POSITION pos = Track().GetPos();
    const HUD_SIZE size = Track().GetSize();
    Track().BeginResize();
    // The width grows when the horizontal offset is negative, because the left edge moves: -40
    // adds 40 to the width and shifts x by -40, so x plus width stays the same. The vertical
    // offset adds directly to the height.
    Track().ResizeBy(-40, 30); // wider to the left, taller
    EXPECT_EQ(Track().GetSize().width, size.width + 40);
    EXPECT_EQ(Track().GetSize().height, size.height + 30);
    EXPECT_EQ(Track().GetPos().x + Track().GetSize().width, pos.x + size.width);
    // Goes far past both limits at once. The x position has to follow the clamped width, not the
    // requested offset, or the right edge would drift; y stays put because the height changes at
    // the bottom. The tree inside must take the new width too.
    Track().ResizeBy(1000, -1000);
    EXPECT_EQ(Track().GetSize().width, DlgActivityTrack::kMinWidth);
    EXPECT_EQ(Track().GetSize().height, DlgActivityTrack::kMinHeight);
    EXPECT_EQ(Track().GetPos().x + Track().GetSize().width, pos.x + size.width);
    EXPECT_EQ(Track().GetPos().y, pos.y);
    EXPECT_EQ(Track().GetTree()->GetSize().width, DlgActivityTrack::kMinWidth);
}

TEST_F(ActivityTrackTest, CollapseAndExpandedHeightSurviveALogoutAndLogin) {
    // The dialog state is kept in the character profile, so one has to be loaded or created before
    // the test saves to it.
    ASSERT_TRUE(g_ProfileCharacter.IsLoaded() || g_ProfileCharacter.Create(root_.File("profile.xml")));
    Start();
    Day();
    ASSERT_NE(DialogPPIHelper::FindFor(&Track()), nullptr) << "the layout asks for its state to be kept";
    Track().BeginResize();
    Track().ResizeBy(0, 40);
    const int expandedHeight = Track().GetSize().height;
    // Setting the check box from code is followed by an explicit ApplyShowState, which is the step
    // that resizes the dialog and hides the tree.
    Track().GetShowCheck()->SetCheck(0);
    Track().ApplyShowState();
    const int collapsedHeight = Track().GetSize().height;
    EXPECT_LT(collapsedHeight, expandedHeight);
    EXPECT_FALSE(Track().GetTree()->IsVisible());
    // Saved while collapsed and before the logout message. The expanded height, 40 more than at
    // the start, must therefore be remembered apart from the current height, or expanding after
    // the login could not bring it back.
    SaveAllDialogStates();

    Game(4);
    Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
    Frames(2);
    EXPECT_FALSE(Track().GetShowCheck()->GetCheck());
    EXPECT_EQ(Track().GetSize().height, collapsedHeight);
    EXPECT_FALSE(Track().GetTree()->IsVisible());
    Track().GetShowCheck()->SetCheck(1);
    Track().ApplyShowState();
    EXPECT_EQ(Track().GetSize().height, expandedHeight);
    EXPECT_TRUE(Track().GetTree()->IsVisible());
}

TEST_F(ActivityTrackTest, InformationDialogShowsTheRemainingCountAndJoins) {
    Start();
    DlgActivityInfo* info = g_pDlgActivityInfo;
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->GetDescription(), nullptr) << "the layout bound";
    ActivityRecord record;
    record.id = 501;
    // Here activityId names the template, while id is the record's own number and the one sent
    // when joining. That is why the click below is expected to send 501 and not 1000.
    record.activityId = 1000;
    record.status = 1;
    record.enrolOpen = 1;
    // The caption shows what is left, not what is done: 3 in total less 1 done gives 2/3.
    record.doneCount = 1;
    record.totalCount = 3;
    info->ShowActivity(&record, true, 1);
    Frames(1);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(info->GetOwnerTag(), 1);
    EXPECT_NE(Text(info->GetDescription()).find("今日剩余次数：2/3"), std::string::npos) << Text(info->GetDescription());
    EXPECT_NE(info->GetIcon()->GetObject(), nullptr);
    EXPECT_TRUE(info->GetJoinButton()->IsEnable());
    EXPECT_TRUE(info->GetPathButton()->IsEnable());
    const std::size_t mark = SentSize();
    info->GetJoinButton()->Click();
    Frames(1);
    EXPECT_EQ(Enrolled(mark), (std::vector<std::uint32_t>{501}));

    // Over for today (status 0): no joining; no location: no path.
    record.status = 0;
    record.activityId = 1001;
    // The dialog is given the changed record again, so the buttons are worked out anew from status
    // 0 and template 1001. The last argument is the owner tag, 0 this time.
    info->ShowActivity(&record, true, 0);
    EXPECT_FALSE(info->GetJoinButton()->IsEnable());
    EXPECT_FALSE(info->GetPathButton()->IsEnable());
    // Without a template the dialog hides and stays hidden.
    record.activityId = 999999;
    info->ShowActivity(&record, true, 0);
    EXPECT_FALSE(info->IsVisible());
}

TEST_F(ActivityTrackTest, TimetableHasOneRowPerHourAndReusesItsRows) {
    Start();
    PanelGuideActivityAssistant* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetList(), nullptr) << "the layout bound";
    EXPECT_FALSE(page->GetDateLabel()->GetCaption().empty()) << "344 gave the date";
    Day();
    // 00:00 (all day), 08:00, 11:00 (the later record of the same start is dropped), 12:00, 23:00.
    ASSERT_EQ(page->GetList()->GetRowCount(), 5);
    std::vector<std::uint32_t> hours;
    // The remainder drops the date and the division turns seconds into hours: 11:00 on the sample
    // day is 1700046000, which leaves 39600 and gives 11. This holds because the zone is UTC.
    for (int row = 0; row < 5; ++row) hours.push_back(page->GetRowItem(row)->GetHourStart() % 86400 / 3600);
    EXPECT_EQ(hours, (std::vector<std::uint32_t>{0, 8, 11, 12, 23}));
    PanelGuideActivityItem* eleven = page->GetRowItem(2);
    EXPECT_EQ(eleven->GetSlotRecord(0)->id, 501);
    EXPECT_EQ(eleven->GetSlotRecord(1), nullptr);
    EXPECT_FALSE(eleven->GetSlot(1)->IsVisible());
    EXPECT_EQ(hints::Utf8(eleven->GetTimeLabel()->GetCaption()).find("11:00"), 0u);

    // A click on the icon opens the information dialog on that record (owner tag 0 for this page).
    CHUDEventArgs click(eleven->GetSlot(0), PanelGuideActivityItem::kFirstSlotId, HUDEvent::LeftReleased);
    eleven->OnSlotClick(&click);
    ASSERT_NE(g_pDlgActivityInfo, nullptr);
    EXPECT_TRUE(g_pDlgActivityInfo->IsVisible());
    // Despite its name this returns the record's id, 501, not the template number 1000.
    EXPECT_EQ(g_pDlgActivityInfo->GetActivityId(), 501);
    EXPECT_EQ(g_pDlgActivityInfo->GetOwnerTag(), 0);

    // Seven activities in one hour: five icons; then a day of two hours leaves three rows in the pool.
    std::vector<std::string> busy = {"u16:7"};
    for (int i = 0; i < 7; ++i) {
        // Starts run from 12:00 to 12:06, one minute apart. They share one hour but no two are
        // equal, so none is dropped as a repeated start and the limit of five icons is what cuts
        // the seven down.
        auto r = TrackRecord(700 + i, 1, kTrackNoon + 60 * i, 0, 1, 1001, 600);
        busy.insert(busy.end(), r.begin(), r.end());
        busy.push_back("u8:1");
    }
    Game(522, busy);
    Frames(2);
    ASSERT_EQ(page->GetList()->GetRowCount(), 1);
    int icons = 0;
    for (int i = 0; i < PanelGuideActivityItem::kSlots; ++i) icons += page->GetRowItem(0)->GetSlotRecord(i) ? 1 : 0;
    EXPECT_EQ(icons, 5);
    EXPECT_EQ(page->GetItemCount(), 5u);
    // The new list replaces the old one and needs a single row. Of the five row items made for the
    // sample day one is in use and four wait in the pool, so the total stays at five.
    EXPECT_EQ(page->GetFreeItemCount(), 4u);

    // Logout empties the page; a login alone does not fill it again.
    Game(4);
    Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
    Frames(2);
    EXPECT_EQ(page->GetList()->GetRowCount(), 0);
    // Emptying the page keeps its row items for reuse, so the total is unchanged by logout and
    // login.
    EXPECT_EQ(page->GetItemCount(), 5u);
}

} // namespace
} // namespace shelltest
