// The PvP revenge list: rows from messages 597 and 596, the 300-second transport window against the
// server time of 344, the transport request with or without the fee question, the cool-down after a
// transport, and the picture of a filled list.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/pvp/DlgPVPRevenge.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"

namespace shelltest {
namespace {

// Sent as the server time in message 344; the kill times are offsets from it, so each record's age
// is exact.
constexpr std::int32_t kRevengeNow = 1700000000;

// Only what the tests vary; AddKill fills in the rest of a record with fixed values.
struct Kill {
    int id;
    std::int32_t time;
    const char* enemy;
};

class PVPRevengeTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        StartInWorld();
        dialog = g_pDlgPVPRevenge;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->GetList(), nullptr);
        Game(3);
        Game(344, {"u32:0", "u32:" + std::to_string(kRevengeNow)});
        Frames(1);
    }
    // Appends one record's ten fields in the order the messages carry them, from the id to the
    // line, which is fixed at 3 here. Both 597 and 596 use this layout, so a change to it has to
    // be made here for both.
    static void AddKill(std::vector<std::string>& f, const Kill& k) {
        const std::vector<std::string> fields = {"u32:" + std::to_string(k.id),
                                                 "u32:0",
                                                 "u32:11",
                                                 "str:林月如",
                                                 "u32:12",
                                                 std::string("str:") + k.enemy,
                                                 "u32:1",
                                                 "str:青石镇",
                                                 "u32:" + std::to_string(k.time),
                                                 "u32:3"};
        f.insert(f.end(), fields.begin(), fields.end());
    }
    // The list, oldest first, as the server sends it.
    void List(const std::vector<Kill>& kills, int cost = 2500) {
        // The head of 597 is the fee and the number of records. The count has to match the records
        // that follow.
        std::vector<std::string> f = {"i32:" + std::to_string(cost), "u16:" + std::to_string(kills.size())};
        for (const Kill& k : kills) AddKill(f, k);
        Game(597, f);
        Frames(1);
    }
    // Sends one new kill by message 596. The leading flag tells whether the list is full: with 1
    // the new row takes the place of the oldest, with 0 the list grows.
    void Notify(int full, const Kill& k) {
        std::vector<std::string> f = {"u32:" + std::to_string(full)};
        AddKill(f, k);
        Game(596, f);
        Frames(1);
    }
    // The record ids of the rows from top to bottom.
    std::vector<int> Rows() const {
        std::vector<int> ids;
        CHUDListView* view = dialog->GetList();
        // The id is read from the data of the transport column's cell, so the result reflects the
        // rows on display and not the records behind them.
        for (int i = 0; i < view->GetRowCount(); ++i)
            ids.push_back(view->GetCell(i, DlgPVPRevenge::kColumnTransport)->GetData());
        return ids;
    }
    void SetGangPost(int post) {
        // Message 776 with a single pair sets attribute 33, the gang post, which decides whether
        // the fee question is asked.
        Game(776, {"u16:1", "u16:33", "u32:" + std::to_string(post)});
        Frames(1);
    }
    // Record ids of the transport requests sent from the index on, with their send flags.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Transmits(std::size_t from) const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        // Starting at the index noted before an action leaves out whatever was sent earlier, so
        // each case sees only its own requests.
        for (std::size_t i = from; i < engine_->Sent().size(); ++i) {
            const host::SentMessage& m = engine_->Sent()[i];
            // Shorter messages are skipped because the id is read from bytes 8 to 11, which needs
            // at least 12 bytes.
            if (m.engineClass != 6 || m.gameId != DlgPVPRevenge::kMsgTransmit || m.bytes.size() < 12) continue;
            // The id is stored lowest byte first, so 7 0 0 0 gives 7. The top byte is made
            // unsigned before its shift, as a byte promoted to int could otherwise be shifted into
            // the sign bit.
            out.emplace_back(
                m.bytes[8] | m.bytes[9] << 8 | m.bytes[10] << 16 | static_cast<std::uint32_t>(m.bytes[11]) << 24,
                m.flags);
        }
        return out;
    }

    DlgPVPRevenge* dialog = nullptr;
};

TEST_F(PVPRevengeTest, RowsShowNewestFirstAndTransportStaysOpenForThreeHundredSeconds) {
    // The ages of 301, 300 and 10 seconds lie on both sides of the limit, which itself still
    // counts as open. Sent oldest first, the rows must come out the other way round.
    List({{1, kRevengeNow - 301, "甲"}, {2, kRevengeNow - 300, "乙"}, {3, kRevengeNow - 10, "丙"}});
    EXPECT_EQ(Rows(), (std::vector<int>{3, 2, 1}));
    dialog->Show(1);
    Frames(1);
    EXPECT_FALSE(dialog->FindTransportButton(1)->IsEnable()) << "301 s old";
    EXPECT_TRUE(dialog->FindTransportButton(2)->IsEnable()) << "exactly 300 s old";
    EXPECT_TRUE(dialog->FindTransportButton(3)->IsEnable());
    // Records 2 and 3 are still open, so there is a time to count down.
    EXPECT_TRUE(dialog->GetCountDownLabel()->IsVisible());

    // The row's cells: the observe button carries the enemy's name, the line its number.
    CHUDListView* view = dialog->GetList();
    auto* observe = dynamic_cast<CHUDButton*>(view->GetCell(0, DlgPVPRevenge::kColumnObserve)->GetControl());
    ASSERT_NE(observe, nullptr);
    EXPECT_EQ(observe->GetWindowName(), "丙");
    auto* line = dynamic_cast<CHUDLabel*>(view->GetCell(0, 5)->GetControl());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetCaption(), L"3线");

    // Time passes: every transport closes and the count-down hides.
    Game(344, {"u32:0", "u32:" + std::to_string(kRevengeNow + 400)});
    // At 400 seconds later even the newest kill is 410 seconds old, past the limit of 300.
    Frames(1);
    EXPECT_FALSE(dialog->FindTransportButton(3)->IsEnable());
    EXPECT_FALSE(dialog->GetCountDownLabel()->IsVisible());

    const std::string shots = std::string(ZOR_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(shots);
    // The server time is set back so that the picture shows open transports and the count-down
    // again.
    Game(344, {"u32:0", "u32:" + std::to_string(kRevengeNow)});
    Frames(2);
    EXPECT_TRUE(engine_->Framebuffer().SavePng(shots + "/pvp-revenge.png"));
}

TEST_F(PVPRevengeTest, AFullListReplacesItsOldestRow) {
    List({{1, kRevengeNow - 100, "甲"}, {2, kRevengeNow - 50, "乙"}});
    // The list holds two rows and is declared full, so record 1 leaves as record 3 comes in.
    Notify(1, {3, kRevengeNow - 5, "丙"});
    EXPECT_EQ(Rows(), (std::vector<int>{3, 2})) << "the oldest row left";
    Notify(0, {4, kRevengeNow - 1, "丁"});
    EXPECT_EQ(Rows(), (std::vector<int>{4, 3, 2})) << "a list with room grows";
}

TEST_F(PVPRevengeTest, RepeatedOrCutNoticesKeepTheListAndLinesBelowOneShowNoNumber) {
    List({{1, kRevengeNow - 100, "甲"}, {2, kRevengeNow - 50, "乙"}});
    Notify(1, {3, kRevengeNow - 5, "丙"});
    // The same notice again, three times: no other row leaves and the kill is listed once.
    for (int i = 0; i < 3; ++i) Notify(1, {3, kRevengeNow - 5, "丙"});
    // If a repeated notice were handled like a new one, its full flag would push out record 2 and
    // list record 3 twice.
    EXPECT_EQ(Rows(), (std::vector<int>{3, 2}));
    EXPECT_TRUE(Logged("DlgPVPRevenge: record 3 is listed already; the notice was refused"));
    // A notice cut inside its record adds nothing and removes nothing.
    Game(596, {"u32:1", "u32:4", "u32:0", "u32:11", "str:林月如"});
    Frames(1);
    // The cut notice also had the full flag set, so the whole record must be read before the
    // oldest row is removed. Otherwise record 2 would be gone with nothing in its place.
    EXPECT_EQ(Rows(), (std::vector<int>{3, 2}));
    EXPECT_TRUE(Logged("DlgPVPRevenge: a revenge notice cut short was refused"));
    // The list the server sends next holds each record once.
    dialog->RebuildList();
    EXPECT_EQ(Rows(), (std::vector<int>{3, 2}));

    // A line at int's bottom or 0 shows no number.
    for (const char* line : {"i32:-2147483648", "u32:0"}) {
        SCOPED_TRACE(line);
        Game(597, {"i32:2500", "u16:1", "u32:9", "u32:0", "u32:11", "str:林月如", "u32:12", "str:甲", "u32:1",
                   "str:青石镇", "u32:" + std::to_string(kRevengeNow - 5), line});
        Frames(1);
        auto* cell = dynamic_cast<CHUDLabel*>(dialog->GetList()->GetCell(0, 5)->GetControl());
        ASSERT_NE(cell, nullptr);
        // The caption is wholly empty, without the suffix that a valid number gets, as in "3线".
        EXPECT_EQ(cell->GetCaption(), L"");
    }
}

TEST_F(PVPRevengeTest, GangOfficersTransportAtOnceOthersConfirmTheFee) {
    List({{7, kRevengeNow - 10, "甲"}});
    struct Case {
        int post;
        bool asked;
    };
    // Posts 7, 1 and 14 transport without a question; post 3 and post 0 are asked first.
    for (const Case c : {Case{7, false}, Case{1, false}, Case{14, false}, Case{3, true}, Case{0, true}}) {
        SetGangPost(c.post);
        // Noted anew for each case, so the request of the case before isn't counted again.
        const std::size_t from = SentSize();
        dialog->TransportByRecord(7);
        Frames(1);
        if (!c.asked) {
            // One request for record 7 with send flag 1, and no record is left waiting for an
            // answer.
            EXPECT_EQ(Transmits(from), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{7u, 1u}})) << c.post;
            EXPECT_EQ(dialog->GetPendingRecord(), 0) << c.post;
            continue;
        }
        EXPECT_TRUE(Transmits(from).empty()) << c.post;
        // While the question is open, the dialog remembers the record and sends nothing; OK sends
        // the request and clears it.
        EXPECT_EQ(dialog->GetPendingRecord(), 7) << c.post;
        Press(13); // OK
        Frames(1);
        EXPECT_EQ(Transmits(from), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{7u, 1u}})) << c.post;
        EXPECT_EQ(dialog->GetPendingRecord(), 0);
    }
    // Cancel forgets the record; an unknown record id does nothing.
    SetGangPost(3);
    // Taken before both attempts, so the last check covers the cancelled request as well as the
    // unknown id.
    const std::size_t from = SentSize();
    dialog->TransportByRecord(7);
    Frames(1);
    // 27 is Escape, which answers the question with Cancel.
    Press(27);
    Frames(1);
    EXPECT_EQ(dialog->GetPendingRecord(), 0);
    dialog->TransportByRecord(99);
    Frames(1);
    EXPECT_TRUE(Transmits(from).empty());
}

TEST_F(PVPRevengeTest, OnlyASuccessfulTransportOfAListedRecordStartsTheCoolDown) {
    List({{7, kRevengeNow - 10, "甲"}});
    // The format before any transport is kept for comparison, since the label changes its format
    // when the cool-down starts.
    const CHUDString valid = dialog->GetCountDownLabel()->GetTimeFormat();
    // Message 599 carries a record id and a result, with 0 for success. The first is a listed
    // record that failed, the second a success for a record not in the list; neither may start the
    // cool-down.
    Game(599, {"u32:7", "u32:1"});
    Game(599, {"u32:8", "u32:0"});
    Frames(1);
    EXPECT_EQ(dialog->GetCountDownLabel()->GetTimeFormat(), valid);
    // Record 7 is listed and the result is 0, so both conditions hold and the label takes the
    // cool-down format.
    Game(599, {"u32:7", "u32:0"});
    Frames(1);
    EXPECT_EQ(dialog->GetCountDownLabel()->GetTimeFormat(), GetHUDString("IDS_DLG_PVPREVENGE_COOL_TIME_FMT"));

    // Shown first, so that the check after message 4 proves that the logout hides the dialog.
    dialog->Show(1);
    Game(4);
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
    // The logout also clears the server time, so no age is measured against the time of the last
    // session.
    EXPECT_EQ(dialog->GetServerTime(), 0);
}

} // namespace
} // namespace shelltest
