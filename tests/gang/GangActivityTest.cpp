// The gang activities and the dispatch in the running shell: the leader's button, the timetable rows from
// 562 (panels in the list, gang owner tag, the information dialog closed with the list), the request at login,
// and the dispatch: past slots left out with their numbers kept, the details, the order's bytes, the
// refusal of a past slot and the server-time estimate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/activities/DlgActivityInfo.h"
#include "GuiInterfaces/activities/PanelGuideActivityItem.h"
#include "GuiInterfaces/gang/DlgGangActivity.h"
#include "GuiInterfaces/gang/DlgGangDispatch.h"
#include "game/slots/HUDSlot.h"
#include "gang/GangFixture.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDManager.h"

namespace gangtest {
namespace {

// 2023-11-15 12:00:00 UTC.
constexpr std::uint32_t kNoon = 1700049600;
constexpr std::uint32_t kHour = 3600;

class GangActivityTest : public GangFixture {
protected:
    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        tzset();
        GangFixture::SetUp();
        ASSERT_NE(g_pDlgGangActivity, nullptr);
        ASSERT_NE(g_pDlgGangDispatch, nullptr);
        ASSERT_TRUE(g_pDlgGangActivity->IsLoaded());
        ASSERT_TRUE(g_pDlgGangDispatch->IsLoaded());
        Deliver(344, [](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(kNoon, 32);
        });
    }
    static DlgGangActivity& List() { return *g_pDlgGangActivity; }
    static DlgGangDispatch& Dispatch() { return *g_pDlgGangDispatch; }
    // 562 with records {id, start, template id, duration}.
    void SendActivities(const std::vector<std::vector<std::uint32_t>>& records) {
        Deliver(DlgGangActivity::kMsgNotifyList, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(records.size()), 16);
            for (const auto& r : records) {
                w.PutBits(r[0], 32);
                w.PutBits(1, 16);
                w.PutBits(0, 32);
                w.PutBits(r[1], 32);
                w.PutBits(0, 32);
                w.PutBits(1, 32);
                w.PutBits(r[2], 32);
                w.PutBits(r[3], 32);
                for (int i = 0; i < 3; ++i) w.PutBits(0, 32);
                w.PutText("");
            }
        });
    }
    void SendSlots(const std::vector<std::uint32_t>& slots) {
        Deliver(DlgGangDispatch::kMsgTimes, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(slots.size()), 16);
            for (std::uint32_t s : slots) w.PutBits(s, 32);
        });
    }
    void SendTemplates() {
        Deliver(DlgGangDispatch::kMsgTemplates, [](engine::MessageWriter& w) {
            w.PutBits(2, 16);
            for (std::uint32_t v : {2001u, 50000u, 30u, 60u, 10u, 40u}) w.PutBits(v, 32);
            w.PutText("帮派夺宝");
            for (std::uint32_t v : {2002u, 80000u, 40u, 80u, 20u, 50u}) w.PutBits(v, 32);
            w.PutText("守卫帮派领地");
        });
    }
    static std::vector<std::string> Items(CHUDComboBox* box) {
        std::vector<std::string> out;
        for (int i = 0; i < box->GetItemCount(); ++i)
            out.push_back(hints::Utf8(box->GetItemText(box->GetItem(i))) + "=" +
                          std::to_string(box->GetItem(i)->GetData()));
        return out;
    }
    // Selects the box's item with that data and fires the box's selection event.
    static void Choose(CHUDComboBox* box, std::int32_t data) {
        for (int i = 0; i < box->GetItemCount(); ++i)
            if (box->GetItem(i)->GetData() == data) {
                box->SelectItem(i);
                CHUDEventArgs args(box, box->GetID(), HUDEvent::SelectedItem);
                box->FireEvent(HUDEvent::SelectedItem, args);
                return;
            }
        ADD_FAILURE() << "no item " << data;
    }
    static std::string Text(CHUDLabel* label) { return hints::Utf8(label->GetCaption()); }
    // The bytes of the messages with that id sent from the index on.
    std::vector<std::vector<std::uint8_t>> SentOf(std::uint32_t id, std::size_t from) const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& m : SentFrom(from))
            if (m.engineClass == 6 && m.gameId == id) out.push_back(m.bytes);
        return out;
    }
};

TEST_F(GangActivityTest, OnlyTheLeaderDispatchesOnShowAndAfter809) {
    SendGang(1u << 2, 2); // a deputy
    List().Show(1);
    EXPECT_FALSE(List().GetDispatchButton()->IsEnable());
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(1u << 1, 32); });
    EXPECT_TRUE(List().GetDispatchButton()->IsEnable());
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_FALSE(List().GetDispatchButton()->IsEnable());
    List().Show(0);
    SendGang(1u << 1, 1);
    List().Show(1);
    EXPECT_TRUE(List().GetDispatchButton()->IsEnable());
    EXPECT_FALSE(Text(List().GetDateLabel()).empty()); // the server time of 344
}

TEST_F(GangActivityTest, RowsComeFrom562ReusePanelsAndOpenTheInformationAsGangRows) {
    SendGang(1u << 1, 1);
    List().Show(1);
    SendActivities({{601, kNoon + 8 * kHour, 2001, kHour}, {602, kNoon + 9 * kHour, 2001, 1800}});
    ASSERT_EQ(List().GetList()->GetRowCount(), 2);
    EXPECT_EQ(Text(List().GetRow(0)->GetTimeLabel()), "20:00-21:00");
    EXPECT_EQ(Text(List().GetRow(1)->GetTimeLabel()), "21:00-21:30");
    EXPECT_EQ(List().GetRow(1)->GetOwnerTag(), DlgGangActivity::kGangOwnerTag);
    EXPECT_TRUE(List().GetRow(0)->GetSlot(0)->IsVisible());
    EXPECT_FALSE(List().GetRow(0)->GetSlot(1)->IsVisible());

    // A click on the icon opens the information as a gang row; hiding the list hides it again.
    HUDSlot* slot = List().GetRow(1)->GetSlot(0);
    CHUDEventArgs click(slot, slot->GetID(), HUDEvent::LeftReleased);
    slot->FireEvent(HUDEvent::LeftReleased, click);
    ASSERT_NE(g_pDlgActivityInfo, nullptr);
    EXPECT_TRUE(g_pDlgActivityInfo->IsVisible());
    EXPECT_EQ(g_pDlgActivityInfo->GetActivityId(), 602);
    List().Show(0);
    EXPECT_FALSE(g_pDlgActivityInfo->IsVisible());

    // A rebuild gives the rows the panels made before, which stay on the list; the spare one waits
    // hidden, and new panels are made only for rows beyond them. Logout empties the list.
    PanelGuideActivityItem* first = List().GetRow(0);
    PanelGuideActivityItem* second = List().GetRow(1);
    SendActivities({{603, kNoon, 2001, kHour}});
    EXPECT_EQ(List().GetList()->GetRowCount(), 1);
    EXPECT_EQ(List().GetPanelCount(), 2u);
    EXPECT_EQ(List().GetRow(0), first);
    EXPECT_EQ(List().GetRow(0)->GetParent(), List().GetList()->GetLVWindow());
    EXPECT_EQ(second->GetParent(), List().GetList()->GetLVWindow());
    EXPECT_FALSE(second->IsVisible());
    EXPECT_EQ(Text(List().GetRow(0)->GetTimeLabel()), "12:00-13:00");
    SendActivities({{604, kNoon, 2001, kHour}, {605, kNoon, 2001, kHour}, {606, kNoon, 2001, kHour}});
    EXPECT_EQ(List().GetPanelCount(), 3u);
    EXPECT_EQ(List().GetRow(1), second);
    EXPECT_TRUE(second->IsVisible());
    Deliver(4);
    EXPECT_EQ(List().GetList()->GetRowCount(), 0);
    EXPECT_TRUE(List().GetActivities().empty());
}

TEST_F(GangActivityTest, LoginAsksForTheListAndTheButtonForTheChoices) {
    std::size_t mark = SentSize();
    Login();
    EXPECT_EQ(SentOf(560, mark), (std::vector<std::vector<std::uint8_t>>{ToServer(560, [](engine::MessageWriter& w) {
                  w.PutBits(invitetest::kLocalId, 32);
              })}));
    EXPECT_FALSE(List().IsVisible());
    SendGang(1u << 1, 1);
    List().Show(1);
    mark = SentSize();
    Click(List().GetDispatchButton());
    EXPECT_EQ(SentBytes(mark), (std::vector<std::vector<std::uint8_t>>{ToServer(565, [](engine::MessageWriter& w) {
                  w.PutBits(invitetest::kLocalId, 32);
              })}));
}

TEST_F(GangActivityTest, DispatchListsFutureSlotsShowsDetailsAndSendsTheOrder) {
    SendGang(1u << 1, 1);
    List().Show(1);
    Click(List().GetDispatchButton());
    // Slot 1 lies in the past: left out, while slots 2 and 3 keep their numbers.
    SendSlots({kNoon - kHour, kNoon + kHour, kNoon + 2 * kHour});
    EXPECT_EQ(Items(Dispatch().GetTimeBox()), (std::vector<std::string>{"请选择=0", "13:00=2", "14:00=3"}));
    EXPECT_FALSE(Dispatch().IsVisible());
    SendTemplates();
    ASSERT_TRUE(Dispatch().IsVisible());
    EXPECT_EQ(Items(Dispatch().GetActivityBox()), (std::vector<std::string>{"请选择=0", "帮派夺宝=1", "守卫帮派领地=2"}));

    Choose(Dispatch().GetActivityBox(), 2);
    EXPECT_EQ(Text(Dispatch().GetLevelLabel()), "40级-80级");
    EXPECT_EQ(Text(Dispatch().GetCountLabel()), "20/50");
    EXPECT_FALSE(Text(Dispatch().GetCostLabel()).empty());
    // The empty choice empties the details and orders nothing.
    Choose(Dispatch().GetActivityBox(), 0);
    EXPECT_EQ(Text(Dispatch().GetLevelLabel()), "");
    Choose(Dispatch().GetTimeBox(), 3);
    std::size_t mark = SentSize();
    Click(Dispatch().GetConfirmButton());
    EXPECT_TRUE(SentBytes(mark).empty());
    EXPECT_TRUE(Dispatch().IsVisible());

    // A second 564 rebuilds the entries: item 1 names the first template of the last one.
    SendTemplates();
    Choose(Dispatch().GetTimeBox(), 3);
    Choose(Dispatch().GetActivityBox(), 1);
    mark = SentSize();
    Click(Dispatch().GetConfirmButton());
    EXPECT_EQ(SentBytes(mark), (std::vector<std::vector<std::uint8_t>>{ToServer(561, [](engine::MessageWriter& w) {
                  w.PutBits(invitetest::kLocalId, 32);
                  w.PutBits(kNoon + 2 * kHour, 32);
                  w.PutBits(2001, 32);
              })}));
    EXPECT_FALSE(Dispatch().IsVisible());
    EXPECT_TRUE(List().IsVisible());
    EXPECT_EQ(Text(Dispatch().GetLevelLabel()), ""); // hiding empties the details
}

TEST_F(GangActivityTest, EstimateRunsOneSecondPerSecondAndPastSlotsRaise16430) {
    SendGang(1u << 1, 1);
    List().Show(1);
    Click(List().GetDispatchButton());
    SendSlots({kNoon + 2});
    SendTemplates();
    Deliver(344, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(kNoon, 32);
    });
    const float base = CHUDManager_Instance().GetTime();
    Dispatch().AdvanceEstimate(base + 3.5f);
    Dispatch().AdvanceEstimate(base + 3.5f);
    Dispatch().AdvanceEstimate(base + 3.5f);
    EXPECT_EQ(Dispatch().GetServerTimeEstimate(), kNoon + 3);
    PromptsAfter();
    Choose(Dispatch().GetTimeBox(), 1);
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"该时间段已过，请选择其他时间"}));
}

} // namespace
} // namespace gangtest
