// The reputation page: groups and rows in ascending group and order, the level, range and bar of a value
// at and around the thresholds, the numbers while the pointer is on a row, and the tree expanded by the
// first reputation message after a login.
#include <gtest/gtest.h>

#include "GuiInterfaces/character/PanelPropertyReputation.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDLabelProgressBar.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "property/PropertyFixture.h"

namespace {

// Drives the reputation page through message 316 and through pointer events fired directly on a
// row, then reads the result back from the tree's widgets. SetUp fetches the page from the
// property window, and the tests share it through one pointer. None of the tests opens the window,
// so the tree and its bars have to follow the messages without being shown first.
class ReputationPageTest : public proptest::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        page = g_pDlgProperty->GetReputationPage();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->GetTree(), nullptr);
    }
    // Sends a single id and value pair: a 16-bit 1, then the two 32-bit fields. The tests read the
    // widgets straight after the call, with no frame run in between.
    void Renown(std::int32_t id, std::int32_t value) {
        Deliver(316, [&](engine::MessageWriter& w) {
            w.PutBits(1, 16);
            w.PutBits(static_cast<std::uint32_t>(id), 32);
            w.PutBits(static_cast<std::uint32_t>(value), 32);
        });
    }
    // Raises the event on the row itself, with the row as sender, so no real pointer position is
    // needed.
    static void Fire(CHUDWindow* row, int event) {
        CHUDEventArgs args(row, row->GetID(), event);
        row->FireEvent(event, args);
    }
    PanelPropertyReputation* page = nullptr;
};

TEST_F(ReputationPageTest, GroupsAndRowsInAscendingOrder) {
    CHUDTreeView* tree = page->GetTree();
    ASSERT_EQ(tree->GetItemCount(), 2);
    std::vector<std::wstring> groups, rows;
    for (int g = 0; g < tree->GetItemCount(); ++g) {
        CHUDTreeViewItem* group = tree->GetItem(g);
        groups.push_back(dynamic_cast<CHUDLabel*>(group->GetControl())->GetCaption());
        // Rows are collected group by group into one flat list, so its order checks both the group
        // order and the order inside each group.
        for (int r = 0; r < group->GetChildCount(); ++r)
            rows.push_back(dynamic_cast<CHUDLabelProgressBar*>(group->GetChild(r)->GetControl())->GetLabel()->GetCaption());
    }
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"城镇声望", L"门派声望"}));
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"落霞村", L"青石镇", L"帮会", L"蜀山派"}));
}

TEST_F(ReputationPageTest, LevelRangeAndBarAroundTheThresholds) {
    struct Case {
        std::int32_t value;
        int maximum, progress;
        const wchar_t* caption;
        const wchar_t* numbers;
    };
    // The bar counts from the level's lower threshold: 101 gives 101 - 100 = 1 out of 500 - 100 =
    // 400. At level 0 the bar is full at 100, yet the hover text keeps the raw value, as in
    // 30000/100. The cases run on one row, so the last must also bring the range back from 400 to
    // 100.
    const Case cases[] = {
        {100, 100, 100, L"仇恨", L"100/100"},   // exactly t0: level 0, full
        {101, 400, 1, L"敌对", L"1/400"},       // t0 + 1: level 1, range [t0, t1]
        {30000, 100, 100, L"仇恨", L"30000/100"}, // above t7: level 0 again
    };
    CHUDLabelProgressBar* row = page->GetRow(3); // thresholds 100, 500, ..., 21000
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetBar()->GetCaption().empty()) << "no value yet: the bar stays as built";
    EXPECT_EQ(row->GetBar()->GetProgress(), 0) << "no value yet: the bar is empty";
    for (const Case& c : cases) {
        Renown(3, c.value);
        // Starting at -1 makes a range that was never written fail the checks below.
        int lo = -1, hi = -1;
        row->GetBar()->GetProgressRange(lo, hi);
        EXPECT_EQ(lo, 0) << c.value;
        EXPECT_EQ(hi, c.maximum) << c.value;
        EXPECT_EQ(row->GetBar()->GetProgress(), c.progress) << c.value;
        EXPECT_EQ(row->GetBar()->GetCaption(), c.caption) << c.value;
        Fire(row, HUDEvent::MouseEnter);
        EXPECT_EQ(row->GetBar()->GetCaption(), c.numbers) << c.value;
        // Leaving must bring the level name back, which also resets the row for the next case.
        Fire(row, HUDEvent::MouseLeave);
        EXPECT_EQ(row->GetBar()->GetCaption(), c.caption) << c.value;
    }
}

TEST_F(ReputationPageTest, FirstMessageAfterALoginExpandsTheTree) {
    CHUDTreeView* tree = page->GetTree();
    // Collapsed first, so that an expanded group can only be the message's doing.
    tree->CollapseAll();
    Renown(1, 0);
    EXPECT_TRUE(tree->IsExpanded(tree->GetItem(0)));
    tree->CollapseAll();
    Renown(1, 10);
    EXPECT_FALSE(tree->IsExpanded(tree->GetItem(0))) << "only the first message expands";
    // Logout and a new login arm the expansion again; the tree is still collapsed from the step
    // before.
    Deliver(4);
    Login();
    Renown(1, 20);
    EXPECT_TRUE(tree->IsExpanded(tree->GetItem(1)));
}

} // namespace
