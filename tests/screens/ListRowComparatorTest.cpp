// The list row comparators of the dialogs, and the list view's merge sort with comparators that answer
// true for equal rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/DataMessage.h"
#include "common/HudFixture.h"
#include "datalayer/ActivityTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "game/common/ClosePlayerSort.h"
#include "game/common/ListRowComparators.h"
#include "host/BitMessage.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDStringTable.h"

namespace {

constexpr int kColumns = 8;

class ListRowComparatorTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        dialog_ = std::make_unique<CHUDDialog>(nullptr, 1, HUD_RECT(0, 0, 800, 600));
        view_ = new CHUDListView(dialog_.get(), 10, HUD_RECT(0, 0, 700, 500));
        dialog_->AddChild(view_, 10);
        view_->SetColumnCount(kColumns);
        for (int c = 0; c < kColumns; ++c) view_->SetColumnInfo(c, 60, L"", L"");
    }

    // A row from words "<column><kind>=<value>": t caption, i caption of a label inside a box, u the
    // label's user value, d the cell's data, e its second value, r and p the label's "SaleRemainTime" and
    // "SalePrice". Every column gets a cell.
    CHUDListViewItem* AddRow(const std::string& spec, std::intptr_t record0 = 0, std::intptr_t record1 = 0) {
        const int key = nextKey_++;
        CHUDListViewItem* head = nullptr;
        for (int c = 0; c < kColumns; ++c) {
            std::vector<std::pair<char, std::string>> parts;
            std::istringstream words(spec);
            for (std::string w; words >> w;)
                if (w[0] - '0' == c) parts.emplace_back(w[1], w.substr(3));
            const bool boxed = std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p.first == 'i'; });
            CHUDWindow* control = nullptr;
            CHUDLabel* label = nullptr;
            if (boxed) {
                auto* box = new CHUDContainer(view_->GetLVWindow(), -1, HUD_RECT(0, 0, 60, 16));
                label = new CHUDLabel(box, -1, HUD_RECT(0, 0, 60, 16));
                box->AddChild(label, -1);
                control = box;
            } else {
                label = new CHUDLabel(view_->GetLVWindow(), -1, HUD_RECT(0, 0, 60, 16));
                control = label;
            }
            std::uint32_t data = 0;
            std::intptr_t data2 = c == 0 ? record0 : (c == 1 ? record1 : 0);
            for (const auto& [kind, value] : parts) {
                const std::wstring text(value.begin(), value.end());
                switch (kind) {
                    case 't':
                    case 'i':
                        label->SetCaption(text);
                        break;
                    case 'u':
                        label->SetWindowData(std::int32_t(std::strtoul(value.c_str(), nullptr, 10)));
                        break;
                    case 'd':
                        data = std::uint32_t(std::strtoul(value.c_str(), nullptr, 10));
                        break;
                    case 'e':
                        data2 = std::intptr_t(std::strtoul(value.c_str(), nullptr, 10));
                        break;
                    case 'r':
                        label->GetPropDynamic().SetInt("SaleRemainTime", std::atoi(value.c_str()));
                        break;
                    case 'p':
                        label->GetPropDynamic().SetInt("SalePrice", std::atoi(value.c_str()));
                        break;
                }
            }
            CHUDListViewItem* cell = view_->InsertRow(key, c, control, data2, std::int32_t(data));
            if (!head) head = cell;
        }
        return head;
    }
    std::vector<int> Keys() const {
        std::vector<int> keys;
        for (CHUDListViewItem* row : view_->GetLVWindow()->GetRows()) keys.push_back(row->GetRowKey());
        return keys;
    }

    std::unique_ptr<CHUDDialog> dialog_;
    CHUDListView* view_ = nullptr;
    int nextKey_ = 0;
};

// A: a before b only; B: b before a only; E: both answer true (equal rows); N: neither (equal rows of a
// strict order); O: the rows' fixed order decides.
TEST_F(ListRowComparatorTest, ComparatorsOfEachList) {
    using L = SortedList;
    const struct {
        L list;
        int column;
        const char* a;
        const char* b;
        char expected;
    } cases[] = {
        {L::ConsignmentSales, 1, "1t=A", "1t=B", 'A'},
        {L::ConsignmentSales, 1, "1t=A", "1t=A", 'O'},
        {L::ConsignmentSales, 2, "2u=1 2r=1", "2u=2 2r=9", 'A'},
        {L::ConsignmentSales, 2, "2u=2 2r=5", "2u=2 2r=9", 'B'}, // remaining time descending
        {L::ConsignmentSales, 2, "2u=2 2r=5", "2u=2 2r=5", 'N'},
        {L::ConsignmentSales, 3, "3p=10", "3p=20", 'A'},
        {L::ConsignmentSales, 3, "3p=0", "", 'N'}, // a missing property counts 0
        {L::ServerList, 0, "0u=3", "0u=1", 'B'},
        {L::ServerList, 0, "0u=1", "0u=1", 'O'},
        {L::ServerList, 1, "1t=b", "1t=a", 'B'},
        {L::ServerList, 3, "3t=x", "3t=x", 'O'},
        {L::ServerList, 2, "2d=1", "2d=4294967295", 'A'}, // data compared unsigned
        {L::ServerList, 2, "2d=7", "2d=7", 'O'},
        {L::ServerList, 4, "4d=5", "4d=2", 'A'},
        {L::ServerList, 4, "4d=2", "4d=2", 'E'},
        {L::Friends, 0, "0i=A", "0i=B", 'A'},
        {L::Friends, 0, "0i=A", "0i=A", 'O'},
        {L::Friends, 1, "1d=1 0i=B", "1d=1 0i=A", 'B'}, // then column 0's order
        {L::Friends, 1, "1d=1 0i=B", "1d=2 0i=A", 'A'},
        {L::Friends, 4, "4t=x 0i=A", "4t=x 0i=B", 'A'},
        {L::Friends, 5, "5u=9", "5u=1", 'B'},
        {L::Enemies, 2, "2t=A", "2t=A", 'O'},
        {L::Enemies, 3, "3t=x 2t=B", "3t=x 2t=A", 'B'},
        {L::Enemies, 4, "4t=a 2t=B", "4t=b 2t=A", 'A'},
        {L::ClanMembers, 0, "0t=A 0u=2", "0t=A 0u=1", 'B'},
        {L::ClanMembers, 0, "0t=A 0u=1", "0t=A 0u=1", 'N'},
        {L::ClanMembers, 2, "2d=1 0t=B", "2d=1 0t=A", 'B'},
        {L::ClanMembers, 3, "3t=Z", "3t=Y", 'B'},
        {L::ClanMembers, 6, "6d=1 0t=A 0u=5", "6d=1 0t=B 0u=4", 'B'}, // then user(0), not the name
        {L::GangMembers, 0, "0t=A", "0t=A", 'O'},
        {L::GangMembers, 1, "1d=3 0t=A", "1d=3 0t=B", 'A'},
        {L::GangMembers, 5, "5t=b", "5t=a", 'B'},
        {L::GangMembers, 6, "6d=1", "6d=2", 'B'}, // descending
        {L::GangMembers, 7, "7d=2 0t=B", "7d=2 0t=A", 'B'},
        {L::GangBattleList, 0, "0t=A", "0t=B", 'A'},
        {L::GangBattleChoice, 1, "1d=1 0u=1", "1d=1 0u=2", 'A'},
        {L::GangBattleChoice, 1, "1d=2 0u=1", "1d=1 0u=2", 'B'},
        {L::GangBattleChoice, 2, "2e=1", "2e=2", 'A'},
        {L::PvpRevenge, 4, "4u=1", "4u=2", 'B'},
        {L::PvpRevenge, 4, "4u=2", "4u=2", 'N'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.list)) + " column " + std::to_string(c.column) + ": [" + c.a + "] [" + c.b +
                     "]");
        const CHUDLVWindow::RowCompare compare = GetListRowComparator(c.list, c.column);
        ASSERT_TRUE(compare);
        CHUDListViewItem* a = AddRow(c.a);
        CHUDListViewItem* b = AddRow(c.b);
        const bool ab = compare(a, b), ba = compare(b, a);
        switch (c.expected) {
            case 'A':
                EXPECT_TRUE(ab && !ba);
                break;
            case 'B':
                EXPECT_TRUE(!ab && ba);
                break;
            case 'E':
                EXPECT_TRUE(ab && ba);
                break;
            case 'N':
                EXPECT_TRUE(!ab && !ba);
                break;
            case 'O':
                EXPECT_NE(ab, ba);
                EXPECT_EQ(ab, std::less<const CHUDListViewItem*>()(a, b));
                break;
        }
    }
    EXPECT_FALSE(GetListRowComparator(SortedList::ServerList, 5));
    EXPECT_FALSE(GetListRowComparator(SortedList::GangBattleList, 1));
    EXPECT_FALSE(GetListRowComparator(SortedList::PvpRevenge, 0));
}

// Many equal rows under a comparator that answers true for them: a standard-library sort may run past
// the rows here; the list view's merge sort keeps them together.
TEST_F(ListRowComparatorTest, ServerListSortsEqualRowsByColumnFourWithoutAStrictOrder) {
    RegisterListRowComparators(*view_, SortedList::ServerList);
    std::vector<std::uint32_t> data;
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t value = i % 7 == 3 ? 9 : 4;
        data.push_back(value);
        AddRow("4d=" + std::to_string(value));
    }
    view_->SortByColumn(4);
    const std::vector<int> keys = Keys();
    ASSERT_EQ(keys.size(), 40u);
    std::vector<int> nines, fours;
    for (int k : keys) (data[std::size_t(k)] == 9 ? nines : fours).push_back(k);
    // The six 9s lead, then the 4s; every row once.
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 6), nines);
    std::vector<int> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(sorted[std::size_t(i)], i);
    // Equal rows come out in an order of the merges' making, the same every time.
    const std::vector<int> first = keys;
    view_->GetLVWindow()->Clear(true);
    nextKey_ = 0;
    for (std::uint32_t value : data) AddRow("4d=" + std::to_string(value));
    view_->SortByColumn(4);
    EXPECT_EQ(Keys(), first);

    // Four equal rows: each merge takes the right run's row first.
    view_->GetLVWindow()->Clear(true);
    nextKey_ = 0;
    for (int i = 0; i < 4; ++i) AddRow("4d=1");
    view_->GetLVWindow()->Sort(GetListRowComparator(SortedList::ServerList, 4));
    EXPECT_EQ(Keys(), (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(ListRowComparatorTest, ActivityRecordsSortTheQuitReminderAndTheDailyAssistant) {
    ASSERT_EQ(HUDStringTable::Instance().LoadFromText(
                  u8R"(<StringTable><String id="IDS_DLGGUIDEDAILY_ALL_DAY" data="全天"/></StringTable>)"),
              1);
    auto record = [](int id, int group, int exp, int item, const char* time) {
        ActivityTemplate t;
        t.id = id;
        t.listGroup = group;
        t.experienceRating = exp;
        t.itemRating = item;
        t.timeText = time;
        return t;
    };
    const ActivityTemplate records[] = {
        record(5, 99, 1, 1, "08:00"),  record(2, 99, 2, 2, "20:00"), record(1, 1, 0, 0, "10:00"),
        record(2, 99, 2, 2, u8"全天"), record(7, 99, 3, 1, "09:30"),
    };
    auto at = [&](int i) { return reinterpret_cast<std::intptr_t>(&records[i]); };

    // Quit reminder, column 0: larger list group first, then smaller id; no record last.
    RegisterListRowComparators(*view_, SortedList::QuitReminder);
    AddRow("", at(0));
    AddRow(""); // no record
    for (int i = 1; i < 5; ++i) AddRow("", at(i));
    view_->SortByColumn(0);
    std::vector<int> keys = Keys();
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 2) == (std::vector<int>{2, 4}) ||
                  std::vector<int>(keys.begin(), keys.begin() + 2) == (std::vector<int>{4, 2}),
              true); // the two of id 2 (equal ids answer true)
    EXPECT_EQ(std::vector<int>(keys.begin() + 2, keys.end()), (std::vector<int>{0, 5, 3, 1}));

    // Daily assistant, column 1: the larger rating sum first, then the earlier hour (all day is 0).
    view_->GetLVWindow()->Clear(true);
    nextKey_ = 0;
    RegisterListRowComparators(*view_, SortedList::DailyAssistant);
    for (int i = 0; i < 5; ++i) AddRow("", 0, at(i));
    AddRow(""); // no record
    view_->SortByColumn(1);
    EXPECT_EQ(Keys(), (std::vector<int>{3, 4, 1, 0, 2, 5}));
}

std::vector<std::uint32_t> Ids(const std::vector<ClosePlayerEntry>& entries) {
    std::vector<std::uint32_t> ids;
    for (const auto& e : entries) ids.push_back(e.characterId);
    return ids;
}

// The record orders read the characters' records: the data layer is made here when an earlier test in
// the same program has taken it down, and taken down again afterwards.
class ClosePlayerSortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ownsData_ = g_pDataTemplate == nullptr;
        if (ownsData_) {
            ASSERT_EQ(InitDataTemplateWithHost(".xds", nullptr), 1);
        }
    }
    void TearDown() override {
        if (ownsData_) FreeDataTemplate();
    }

private:
    bool ownsData_ = false;
};

TEST_F(ClosePlayerSortTest, MenuIdsChooseTheOrderAndTheSameIdReverses) {
    std::vector<ClosePlayerEntry> entries = {
        {1, 30, L"b", L"x"},
        {2, 10, L"a", L"y"},
        {3, 20, L"b", L"x"},
        {4, 10, L"c", L""},
    };
    int last = 0;
    SortClosePlayers(entries, 5104, last); // distance, stable
    EXPECT_EQ(Ids(entries), (std::vector<std::uint32_t>{2, 4, 3, 1}));
    SortClosePlayers(entries, 5104, last); // again: reversed, not sorted
    EXPECT_EQ(Ids(entries), (std::vector<std::uint32_t>{1, 3, 4, 2}));
    SortClosePlayers(entries, 5100, last); // name, less or equal: equal names answer true
    EXPECT_EQ(entries[0].characterId, 2u);
    EXPECT_EQ(entries[3].characterId, 4u);
    EXPECT_TRUE(GetClosePlayerOrder(5105)(entries[0], entries[0]));
    SortClosePlayers(entries, 4999, last); // no such order
    EXPECT_EQ(last, 5100);

    // Record orders need both characters' records; with one missing nothing moves.
    PlayerRecord me;
    me.SetAttr(PlayerRecord::kCharacterId, 3);
    me.SetAttr(PlayerRecord::kLevel, 40);
    ApplyMessage(datalayer::msg::kPlayerLogin,
            [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, me, 340); });
    ASSERT_NE(g_pServerObjectMgr->GetPlayerRecord(3), nullptr);
    const ClosePlayerEntry known{3, 0, L"", L""}, unknown{77, 0, L"", L""};
    for (int id : {5101, 5102, 5103}) {
        EXPECT_FALSE(GetClosePlayerOrder(id)(known, unknown)) << id;
        EXPECT_FALSE(GetClosePlayerOrder(id)(unknown, known)) << id;
    }
    ApplyMessage(datalayer::msg::kPlayerLogout, [](engine::MessageWriter&) {});
}

} // namespace
