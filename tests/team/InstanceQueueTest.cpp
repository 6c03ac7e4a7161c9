// The instance queue: the schedule rule in a fixed time zone, and the dialog in the running shell driven by
// the server's responses (161-170): sign-up and its confirmations, the cooling and preparation count-downs
// running out, readiness and entering, the member rows, the instance menu with its click statistic, and
// the maps that refuse a sign-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/GameData.h"
#include "datalayer/InstanceTemplate.h"
#include "datalayer/MapTemplate.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/team/IsInstanceOpenNow.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDTimerLabel.h"
#include "invites/InviteFixture.h"

namespace teamtest {
namespace {

using invitetest::kLocalId;

// 2023-11-19 00:00:00 UTC, a Sunday.
constexpr std::int64_t kSunday = 1700352000;

// The schedule is read in local time, so the test pins the process to UTC for its length and puts
// the old zone back at the end.
TEST(InstanceScheduleTest, DailyAndWeeklyWindowsToTheMinute) {
    const char* tz = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer hold after the setenv
    // below.
    const std::string saved = tz ? tz : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    InstanceTemplate weekly;
    // Day 7 is Sunday here. With 3600 open seconds the window runs from 20:00 up to and including
    // the minute 21:00.
    weekly.schedule = "week,7,20:00";
    weekly.openSeconds = 3600;
    InstanceTemplate daily;
    daily.schedule = "day,08:30";
    // A length of zero still leaves the starting minute open: 08:30:00 to 08:30:59 pass and
    // 08:31:00 does not.
    daily.openSeconds = 0;
    struct Case {
        const InstanceTemplate* instance;
        std::int64_t at;
        bool open;
    };
    const std::int64_t h = 3600;
    const Case cases[] = {
        {&weekly, kSunday + 20 * h, true},
        {&weekly, kSunday + 21 * h + 59, true}, // minutes only: 21:00:59 is still 21:00
        {&weekly, kSunday + 21 * h + 60, false},
        {&weekly, kSunday + 20 * h - 1, false},
        {&weekly, kSunday - 24 * h + 20 * h + 30 * 60, false}, // Saturday
        {&weekly, kSunday + 7 * 24 * h + 20 * h, true},        // the next Sunday
        {&daily, kSunday + 8 * h + 30 * 60, true},
        {&daily, kSunday + 8 * h + 30 * 60 + 59, true},
        {&daily, kSunday + 8 * h + 31 * 60, false},
        {&daily, kSunday + 3 * 24 * h + 8 * h + 30 * 60, true}, // any day
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInstanceOpenAt(*c.instance, c.at), c.open) << c.instance->schedule << " at " << c.at;
    InstanceTemplate other;
    // An instance with no schedule, written as "0" or left empty, is open.
    for (const char* text : {"0", ""}) {
        other.schedule = text;
        EXPECT_TRUE(IsInstanceOpenAt(other, kSunday)) << text;
    }
    // A schedule that can't be read counts as closed: a missing time, an unknown kind or a day
    // that is no number. The moment tested is Sunday 20:00, at which the well-formed
    // "week,7,20:00" would be open, so the refusal comes from the text and not from the hour.
    for (const char* text : {"day", "week,7", "month,1,00:00", "week,x,20:00"}) {
        other.schedule = text;
        EXPECT_FALSE(IsInstanceOpenAt(other, kSunday + 20 * h)) << text;
    }
    EXPECT_EQ(ParseHourMinute("20:05"), 20 * 3600 + 5 * 60);
    EXPECT_EQ(ParseHourMinute("2005"), 0);
    // Each part is capped at 100000 before the multiplication, so the sum is 366000000 and still
    // fits 32 bits. A text without a colon gives 0.
    EXPECT_EQ(ParseHourMinute("99999999999999:99999999999999"), 100000 * 3600 + 100000 * 60);
    // The checks above are all EXPECTs, so a failed one still reaches this restore. A zone that
    // was unset is removed again rather than set to an empty text.
    if (tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// One record of the member list message (170), with the fields in the order in which Members
// writes them.
struct QueueMember {
    std::uint32_t id;
    std::string name;
    std::uint8_t profession;
    std::uint32_t level;
    std::uint32_t attack;
    // States 2 and 3 both count as ready when the entry button is decided, but only 2 shows the
    // ready mark in the row.
    std::uint8_t state;
};

// Plays the server for the queue dialog: the helpers build its responses bit by bit, and
// Operations reads back what the dialog sent. The widths and the order in the helpers have to
// match what the client reads, or all later fields of a message shift.
class InstanceQueueTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        dlg_ = g_pDlgInstanceQueue;
        ASSERT_NE(dlg_, nullptr);
        // Stops the test early if the layout did not bind, since the tests go on to use the button
        // without a check.
        ASSERT_NE(dlg_->GetOperateButton(), nullptr) << "the layout bound";
    }
    void Members(const std::vector<QueueMember>& members) {
        Deliver(170, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(members.size()), 8);
            for (const QueueMember& m : members) {
                w.PutBits(m.id, 32);
                w.PutText(m.name.c_str());
                w.PutBits(m.profession, 8);
                w.PutBits(m.level, 32);
                w.PutBits(m.attack, 32);
                w.PutBits(m.state, 8);
            }
        });
    }
    // The common form of the sign-up response (162) and the preparation response (167). Result 0
    // accepts; the tests use 3 as a refusal.
    void Response(std::uint32_t id, std::uint32_t result, std::uint32_t instance) {
        Deliver(id, [&](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(result, 8);
            w.PutBits(instance, 32);
        });
    }
    // Has the same head as Response with a zero result, followed by the seconds to wait.
    void Cooling(std::uint32_t instance, std::uint32_t seconds) {
        Deliver(161, [&](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(0, 8);
            w.PutBits(instance, 32);
            w.PutBits(seconds, 32);
        });
    }
    // Result 0 marks the named player as ready, be it the local player or another member.
    void Ready(std::uint32_t player, std::uint32_t result) {
        Deliver(168, [&](engine::MessageWriter& w) {
            w.PutBits(player, 32);
            w.PutBits(result, 8);
        });
    }
    // The operations sent (160) from the index on: {code, instance id}.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Operations(std::size_t from) const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != DlgInstanceQueue::kMsgOperate) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            // Two 32-bit words come before the operation code and have to be taken first to reach
            // it.
            r->TakeBits(32);
            r->TakeBits(32);
            // Read in a statement of its own: as two arguments of one call, the code and the
            // instance id could be read in either order.
            const std::uint32_t code = r->TakeBits(8);
            out.emplace_back(code, r->TakeBits(32));
            r->Release();
        }
        return out;
    }
    // Presses the button with id 1. The ASSERT leaves only this helper and not the calling test,
    // which runs on after a failure here.
    static void Ok(TZorMessageBox* box) {
        ASSERT_NE(box, nullptr);
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == 1) {
                // The click gets a copy, and the loop ends right after it, so nothing here depends
                // on the box's button list once the handler has run.
                const TZorMessageBox::ButtonRecord copy = record;
                box->OnButtonClicked(copy);
                return;
            }
        FAIL() << "no OK button";
    }
    // Gives an empty text for null as well as for a window that is no label, so a comparison with
    // a real caption fails instead of crashing.
    static std::string Caption(const CHUDWindow* label) {
        auto* l = dynamic_cast<const CHUDLabel*>(label);
        return l ? hints::Utf8(l->GetCaption()) : std::string();
    }
    // The local player comes first, which is the row without a chat button. Members 8002 and 8003
    // start out as ready (states 2 and 3), the other four do not.
    std::vector<QueueMember> Six() const {
        return {{kLocalId, "本人", 1, 40, 1320, 0}, {8002, "赵灵儿", 2, 27, 1180, 2}, {8003, "林月如", 1, 30, 1650, 3},
                {8004, "阿奴", 3, 24, 990, 0},       {8005, "酒剑仙", 2, 33, 2040, 0}, {8006, "刘晋元", 3, 26, 1105, 0}};
    }

    DlgInstanceQueue* dlg_ = nullptr;
};

// Operation 0 is a first sign-up and 7 a repeated one. Both go out only after the box is
// confirmed, and which of them is sent depends on whether the server has accepted a registration
// in between.
TEST_F(InstanceQueueTest, SignUpAsksFirstAndSignsUpAgainWhileWaiting) {
    // Later checks look only at messages sent from this mark on, so the traffic of the start does
    // not count.
    std::size_t mark = SentSize();
    dlg_->SignUp(1);
    Frames(1);
    TZorMessageBox* box = dlg_->GetSignUpBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(hints::Utf8(box->GetLabel()->GetCaption()).find("青石古墓"), std::string::npos);
    dlg_->SignUp(1); // a second sign-up while the box is open changes nothing
    EXPECT_EQ(dlg_->GetSignUpBox(), box);
    EXPECT_TRUE(Operations(mark).empty());
    Ok(box);
    Frames(2);
    EXPECT_EQ(Operations(mark), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1}}));

    Response(162, 0, 1);
    EXPECT_EQ(dlg_->GetState(), DlgInstanceQueue::kWaiting);
    EXPECT_TRUE(dlg_->IsVisible());
    EXPECT_NE(Caption(dlg_->GetTitle()).find("青石古墓"), std::string::npos);
    EXPECT_TRUE(dlg_->GetOperateButton()->IsEnable());

    // Registered: the re-sign-up question, then operation 7.
    mark = SentSize();
    dlg_->SignUp(1);
    Frames(1);
    ASSERT_NE(dlg_->GetSignUpBox(), nullptr);
    Ok(dlg_->GetSignUpBox());
    Frames(2);
    EXPECT_EQ(Operations(mark), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{7, 1}}));

    // A refused registration ends the queue.
    Response(162, 3, 1);
    EXPECT_EQ(dlg_->GetState(), DlgInstanceQueue::kIdle);
    EXPECT_FALSE(dlg_->IsRegistered());
    EXPECT_FALSE(dlg_->IsVisible());
}

TEST_F(InstanceQueueTest, RefusedMapsAndMissingInstancesSendNothing) {
    MapTemplate map;
    // Maps 800 and 801 refuse the sign-up before a box opens, so there is nothing to confirm and
    // nothing is sent.
    for (std::int32_t id : {800, 801}) {
        map.id = id;
        MapManager::Instance().SetMap(&map, id * 10);
        const std::size_t mark = SentSize();
        dlg_->SignUp(1);
        Frames(1);
        EXPECT_EQ(dlg_->GetSignUpBox(), nullptr) << id;
        EXPECT_TRUE(Operations(mark).empty()) << id;
    }
    // Goes back to a map that allows sign-ups, so that the next refusal can only come from the
    // unknown instance.
    map.id = 1;
    MapManager::Instance().SetMap(&map, 10);
    dlg_->SignUp(999); // no such instance
    Frames(1);
    EXPECT_EQ(dlg_->GetSignUpBox(), nullptr);
    EXPECT_EQ(dlg_->GetCurrentInstance(), 0);
}

TEST_F(InstanceQueueTest, CoolingRunsOutIntoASignUpWithoutABox) {
    // Five seconds of cooling. After 4000 ms nothing may be sent yet; the next step brings the
    // clock to 5500 ms, past the end, and the dialog signs up by itself.
    Cooling(1, 5);
    EXPECT_EQ(dlg_->GetState(), DlgInstanceQueue::kCooling);
    EXPECT_TRUE(dlg_->IsVisible());
    EXPECT_TRUE(dlg_->IsCountdownRunning());
    EXPECT_FALSE(dlg_->GetOperateButton()->IsEnable());
    EXPECT_EQ(dlg_->GetQueueCount(), 0);

    std::size_t mark = SentSize();
    engine_->StepClock(4000);
    Frames(1);
    EXPECT_TRUE(Operations(mark).empty());
    engine_->StepClock(1500);
    Frames(2);
    EXPECT_EQ(Operations(mark), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1}}));
    EXPECT_EQ(dlg_->GetSignUpBox(), nullptr);

    // Signing up again during a running cooling: the wait is dropped and operation 0 goes.
    Cooling(1, 60);
    // Taken after the new cooling has begun. The player is cooling and not registered, so the box
    // leads to operation 0 and not to 7.
    mark = SentSize();
    dlg_->SignUp(1);
    Frames(1);
    Ok(dlg_->GetSignUpBox());
    Frames(2);
    EXPECT_EQ(Operations(mark), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1}}));
    // The count-down has to stop with the sign-up; left running, it would end in a second
    // operation 0.
    EXPECT_FALSE(dlg_->IsCountdownRunning());
}

TEST_F(InstanceQueueTest, PreparationShowsSixRowsAndTimesOutIntoAQuit) {
    // The members are sent before the preparation starts, so the rows can be filled as soon as the
    // dialog changes its state.
    Members(Six());
    Response(167, 0, 1);
    EXPECT_EQ(dlg_->GetState(), DlgInstanceQueue::kPreparing);
    EXPECT_TRUE(dlg_->IsCountdownRunning());
    EXPECT_EQ(dlg_->GetQueueCount(), 6);
    // Each row is compared with the same index of Six, so the rows keep the order of the server's
    // list.
    for (int row = 0; row < DlgInstanceQueue::kRows; ++row) {
        EXPECT_EQ(Caption(dlg_->GetNameLabel(row)), Six()[row].name) << row;
        EXPECT_EQ(dlg_->GetChatButton(row)->IsVisible(), row != 0) << "the own row has no chat button";
    }
    EXPECT_NE(Caption(dlg_->GetLevelLabel(1)).find("27"), std::string::npos);
    EXPECT_EQ(dlg_->GetJobPicture(1)->GetBGStyle(), CHUDRes_Instance().GetBGStyle(80101));
    // Only state 2 carries the ready mark.
    ASSERT_NE(dlg_->GetReadyMark(1), nullptr);
    EXPECT_EQ(dlg_->GetReadyMark(1)->GetBGStyle(), CHUDRes_Instance().GetBGStyle(1000437));
    EXPECT_EQ(dlg_->GetReadyMark(2), nullptr);

    const std::size_t mark = SentSize();
    // The count-down has to end between 29 and 30.5 seconds. Running out sends operation 6, the
    // quit, without a click.
    engine_->StepClock(29000);
    Frames(1);
    EXPECT_TRUE(Operations(mark).empty());
    engine_->StepClock(1500);
    Frames(2);
    EXPECT_EQ(Operations(mark), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{6, 1}}));

    // The server confirms the quit for the player: the dialog leaves.
    Deliver(165, [](engine::MessageWriter& w) { w.PutBits(kLocalId, 32); });
    // The time-out alone only sends the quit; the dialog is checked as gone once the server names
    // the local player in 165.
    EXPECT_FALSE(dlg_->IsVisible());
    EXPECT_EQ(dlg_->GetState(), DlgInstanceQueue::kIdle);
}

TEST_F(InstanceQueueTest, EnterOnlyOnceEveryMemberIsReady) {
    Members(Six());
    Response(167, 0, 1);
    std::size_t mark = SentSize();
    // The same button serves two steps: it sends operation 4 (ready) while preparing and 5 (enter)
    // once all are ready.
    dlg_->OnOperate(nullptr);
    Frames(1);
    EXPECT_EQ(Operations(mark), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{4, 1}}));
    // Disabled after the click, so the request can't be sent twice while the answer is still out.
    EXPECT_FALSE(dlg_->GetOperateButton()->IsEnable());

    Ready(kLocalId, 0);
    EXPECT_EQ(dlg_->GetState(), DlgInstanceQueue::kReady);
    EXPECT_FALSE(dlg_->IsCountdownRunning());
    EXPECT_FALSE(dlg_->GetOperateButton()->IsEnable()) << "members 4 to 6 are not ready";
    // After the local player's own answer, 8004, 8005 and 8006 are left. With two of them ready
    // the button stays off, and the last one turns it on.
    for (std::uint32_t id : {8004u, 8005u}) Ready(id, 0);
    EXPECT_FALSE(dlg_->GetOperateButton()->IsEnable());
    Ready(8006, 0);
    EXPECT_TRUE(dlg_->GetOperateButton()->IsEnable()) << "states 2 and 3 all round";

    mark = SentSize();
    dlg_->OnOperate(nullptr);
    Frames(1);
    EXPECT_EQ(Operations(mark), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{5, 1}}));
    // Result 2 refuses the entry and keeps the dialog open; result 0, sent next, closes it and
    // empties the queue list.
    Deliver(169, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(2, 8);
    });
    EXPECT_TRUE(dlg_->GetOperateButton()->IsEnable()) << "a refused entry gives the button back";
    Deliver(169, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(0, 8);
    });
    EXPECT_FALSE(dlg_->IsVisible());
    EXPECT_TRUE(g_pTeamManage->GetQueueList().empty());
}

TEST_F(InstanceQueueTest, MemberListKeepsSixAndNamesWithinTheirBytes) {
    std::vector<QueueMember> seven = Six();
    seven.push_back({8007, "多余", 1, 20, 10, 0});
    Members(Six());
    Members(seven); // more than six: the list stays as it was
    EXPECT_EQ(g_pTeamManage->GetQueueMemberCount(), 6);
    // Names hold at most 35 bytes. Forty letters are cut to 35. In the second name the 34 letters
    // leave one byte, but the character after them takes three in UTF-8, so it is dropped whole
    // and 34 bytes remain.
    Members({{8010, std::string(40, 'a') + "名", 1, 20, 10, 0}, {8011, std::string(34, 'b') + "名", 1, 20, 10, 0}});
    ASSERT_EQ(g_pTeamManage->GetQueueMemberCount(), 2);
    EXPECT_EQ(g_pTeamManage->GetQueueList()[0].Name(), std::string(35, 'a'));
    EXPECT_EQ(g_pTeamManage->GetQueueList()[1].Name(), std::string(34, 'b')) << "a character is never cut";
    // A quit that names another member takes out just that record; the other one stays.
    Deliver(165, [](engine::MessageWriter& w) { w.PutBits(8010, 32); });
    EXPECT_EQ(g_pTeamManage->GetQueueMemberCount(), 1);
}

TEST_F(InstanceQueueTest, InstanceMenuOffersOpenInstancesAndCountsTheClick) {
    // The daily list: instance 1 with entries left, instance 2 used up.
    Deliver(528, [](engine::MessageWriter& w) {
        w.PutBits(2, 16);
        // Four words for each instance, the id first, then the entries used and the entries
        // allowed: 0 of 3 for instance 1, 2 of 2 for instance 2. The used-up one gets no menu
        // item.
        for (std::uint32_t v : {1u, 0u, 3u, 0u, 2u, 2u, 2u, 0u}) w.PutBits(v, 32);
    });
    dlg_->ShowInstanceMenu();
    Frames(1);
    CHUDMenu* menu = dlg_->GetInstanceMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItemCount(), 1);
    CHUDMenuItem* item = menu->GetItem(0);
    // The item carries the instance id, which is how the choice knows what to sign up for.
    EXPECT_EQ(item->GetData(), 1);
    const std::size_t mark = SentSize();
    menu->FireItemChosen(item);
    Frames(1);
    std::vector<std::string> stats;
    for (const host::SentMessage& m : SentFrom(mark)) {
        if (m.gameId != DlgInstanceQueue::kMsgClickStat) continue;
        engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
        r->TakeBits(32);
        r->TakeBits(32);
        const std::uint32_t length = r->TakeBits(32);
        const std::string text = r->TakeString();
        // The length sent counts the closing zero byte, hence one more than the text.
        EXPECT_EQ(length, text.size() + 1);
        stats.push_back(text);
        r->Release();
    }
    EXPECT_EQ(stats, (std::vector<std::string>{"InstanceBtnMenu_青石古墓"}));
    EXPECT_NE(dlg_->GetSignUpBox(), nullptr) << "the choice signs up";

    // Nothing left to enter: no menu.
    Deliver(528, [](engine::MessageWriter& w) {
        w.PutBits(1, 16);
        for (std::uint32_t v : {1u, 3u, 3u, 0u}) w.PutBits(v, 32);
    });
    dlg_->ShowInstanceMenu();
    // Checked on the menu fetched earlier: showing it again clears the old items even when no new
    // ones follow.
    EXPECT_EQ(menu->GetItemCount(), 0);
}

TEST_F(InstanceQueueTest, RowRightClickOpensTheNameMenuForThatPlayer) {
    Members(Six());
    Response(167, 0, 1);
    CHUDMenu* menu = dlg_->GetNameMenu();
    ASSERT_NE(menu, nullptr);
    // Rows count from 0, so row 2 is the third member, 8003. The first menu item shows the name of
    // the player the menu was opened for.
    CHUDEventArgs right(dlg_->GetNameLabel(2), -1, HUDEvent::RightReleased);
    dlg_->GetNameLabel(2)->FireEvent(HUDEvent::RightReleased, right);
    Frames(1);
    ASSERT_NE(menu->GetItem(0), nullptr);
    EXPECT_EQ(hints::Utf8(menu->GetItem(0)->GetCaption()), "林月如");
}

} // namespace
} // namespace teamtest
