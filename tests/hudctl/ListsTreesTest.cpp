// List views, lists, combo boxes, trees, tree views and the page navigator: layout and scroll bars,
// sorting, row events, the combo's drop-down, tree expansion and selection, page numbering, the
// layout readers and the script methods.
#include <algorithm>
#include <string>
#include <vector>

#include "HudCtlFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDListWindow.h"
#include "hudlib/HUDLuaThread.h"
#include "hudlib/HUDPageNavigator.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "hudlib/HUDTreeWindow.h"

namespace {

// Checks the list, combo, tree and page navigator widgets on an 800 x 600 dialog that is made anew
// for each test. Tests build widgets in code or from a layout, send mouse and key messages
// straight to the inner windows, and compare positions, selection and scroll state with numbers
// worked out from the row sizes. RecordItems binds native handlers that turn each event into a
// line of the shared log, so a comparison of the log covers both the order and the number of
// events. Tests clear the log between steps, and widgets that reuse an id are removed from the
// dialog first.
class ListsTreesTest : public HudCtlFixture {
protected:
    void SetUp() override {
        HudCtlFixture::SetUp();
        // The id given to the fixture's screen when it was made; input has to be directed to that
        // screen before the tests use capture and focus.
        CHUDInput_Instance().SetActiveScreen(2);
        dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 800, 600));
        ASSERT_EQ(screen->AddDialog(dialog), 1);
    }
    // Records item events natively: "id/item index/second index/third".
    template <class Index>
    void RecordItems(CHUDWindow* w, std::initializer_list<int> ids, Index index) {
        for (int id : ids)
            w->BindNativeEvent(static_cast<void*>(w), id, [this, id, index](CHUDEventArgs* a) {
                std::string line = std::to_string(id);
                if (auto* item = dynamic_cast<CHUDItemEventArgs*>(a))
                    line += "/" + std::to_string(index(item->item)) + "/" + std::to_string(index(item->second)) + "/" +
                            std::to_string(item->third);
                // Value events add their single number, so a header click is logged as "121/5100";
                // an event of neither kind leaves just its id, such as "115".
                if (auto* v = dynamic_cast<CHUDValueEventArgs*>(a)) line += "/" + std::to_string(v->value);
                log.push_back(line);
            });
    }
    static CHUDMouseMsg At(int x, int y) {
        CHUDMouseMsg msg;
        msg.point = HUD_POSITION(x, y);
        return msg;
    }
    static CHUDKeyMsg Key(int vk) {
        CHUDKeyMsg msg;
        msg.virtualKey = vk;
        return msg;
    }

    // A list view with one column and rows of fixed 16-pixel controls; each row's data is its key.
    CHUDListView* MakeListView(int rows, const HUD_RECT& rect = HUD_RECT(0, 0, 216, 100), int id = 10) {
        // With the default rectangle the inside is 84 high, 64 of it below the header, which is
        // room for three rows but not for four.
        auto* view = new CHUDListView(dialog, id, rect);
        view->SetColumnHeight(20);
        view->SetColumnInfo(0, 150, L"Name", L"");
        for (int i = 0; i < rows; ++i) AddRow(view, i, i);
        return view;
    }
    static CHUDListViewItem* AddRow(CHUDListView* view, int key, int data) {
        // The control must be a child of the inner window, not of the view. Its height of 16 and
        // the 2-pixel gap give the 18 pixels per row used in the expected sizes.
        auto* control = new CHUDWindow(0, view->GetLVWindow(), -1, HUD_RECT(0, 0, 60, 16));
        return view->InsertRow(key, 0, control, 0, data);
    }
    static std::vector<int> Keys(CHUDListView* view) {
        // Follows the present row order, which is how the sort tests see rows move while their
        // keys stay the same.
        std::vector<int> keys;
        for (CHUDListViewItem* row : view->GetLVWindow()->GetRows()) keys.push_back(row->GetRowKey());
        return keys;
    }

    CHUDDialog* dialog = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ListsTreesTest, ListViewShowsTheVerticalBarOnlyWhenRowsDoNotFit) {
    // The frame of split style 10000 leaves 200 x 84 inside; the header takes 20 of it.
    CHUDListView* view = MakeListView(3);
    // Three rows need 2 + 3 * 18 = 56 pixels and 64 are free, so no bar is needed.
    EXPECT_EQ(view->GetLVWindow()->GetContentSize(), HUD_SIZE(150, 2 + 3 * 18));
    ASSERT_NE(view->GetLVWindow(), nullptr);
    EXPECT_TRUE(view->GetVScrollBar() == nullptr || !view->GetVScrollBar()->IsVisible());
    EXPECT_EQ(view->GetLVWindow()->GetClientOffset(), HUD_POSITION(0, 0));
    int position = -1, maximum = -1;
    // Returns false without a visible bar, so callers must test the result before using the two
    // numbers.
    EXPECT_FALSE(view->GetVScrollInfo(position, maximum));
    // Rows start at y = 2 with 2-pixel gaps; controls are moved, never resized.
    EXPECT_EQ(view->GetCell(1, 0)->GetControl()->GetRect(), HUD_RECT(0, 20, 60, 16));

    AddRow(view, 3, 3);
    CHUDScrollBar* bar = view->GetVScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    // The fourth row raises the height to 74, more than the 64 visible, and the bar appears. Its
    // range is the full content height, not the distance that can be scrolled.
    EXPECT_EQ(bar->GetRangeMax(), 2 + 4 * 18);
    EXPECT_EQ(bar->GetPageSize(), 64);
    EXPECT_EQ(bar->GetStep(), 10);
    // The frame takes 216 - 200 = 16 pixels of width, 8 on each side, so the inside ends at x =
    // 208.
    EXPECT_EQ(bar->GetRect().pos.x + bar->GetSize().width, 8 + 200); // at the right edge
    // The bar takes its width from the row window and does not cover the rows.
    EXPECT_EQ(view->GetLVWindow()->GetSize().width, 200 - bar->GetSize().width);
    ASSERT_TRUE(view->GetVScrollInfo(position, maximum));
    EXPECT_EQ(maximum, 74);

    // The wheel scrolls by the bar; a re-layout brings it back to 0, SyncScrollBars keeps it.
    CHUDMouseMsg wheel = At(5, 5);
    wheel.wheelDelta = -10;
    // A negative wheel delta moves the bar forward: -10 gives position 10, and the content shifts
    // by the opposite sign, to -10.
    view->OnMouseWheel(wheel);
    EXPECT_EQ(bar->GetPos(), 10);
    EXPECT_EQ(view->GetLVWindow()->GetClientOffset().y, -10);
    view->SyncScrollBars();
    EXPECT_EQ(bar->GetPos(), 10);
    EXPECT_EQ(view->GetLVWindow()->GetClientOffset().y, -10);
    // The size is the one the view already has, yet setting it lays the view out again and loses
    // the scroll position. Code that wants to keep the position has to call SyncScrollBars
    // instead.
    view->SetSize(HUD_SIZE(216, 100));
    EXPECT_EQ(bar->GetPos(), 0);
    EXPECT_EQ(view->GetLVWindow()->GetClientOffset().y, 0);
}

TEST_F(ListsTreesTest, ARebuiltListScrollsBackToItsOldPositionWithinTheNewRange) {
    // Lists that are rebuilt whole note the bar's position and range, delete and refill the rows, and
    // scroll back to the smaller of the old position and the new range when they still have a bar.
    const struct {
        const char* name;
        int rowsBefore, scrolled, rowsAfter;
        bool barAfter;
        int position, maximum;
    } rows[] = {
        {"same rows", 10, 40, 10, true, 40, 2 + 10 * 18},
        {"more rows", 10, 40, 14, true, 40, 2 + 14 * 18},
        {"fewer rows: the bar stops at its end", 10, 100, 5, true, 2 + 5 * 18 - 64, 2 + 5 * 18},
        {"rows that fit: no bar", 10, 40, 3, false, 0, 0},
    };
    // The views of earlier rows stay in the dialog, so each new one needs its own id.
    int id = 10;
    for (const auto& row : rows) {
        CHUDListView* view = MakeListView(row.rowsBefore, HUD_RECT(0, 0, 216, 100), id++);
        // ScrollTo takes the content offset, which is the bar position with its sign reversed.
        view->ScrollTo(HUD_POSITION(0, -row.scrolled));
        int position = -1, maximum = -1;
        ASSERT_TRUE(view->GetVScrollInfo(position, maximum)) << row.name;
        EXPECT_EQ(position, row.scrolled) << row.name;
        EXPECT_EQ(maximum, 2 + row.rowsBefore * 18) << row.name;

        view->DeleteAllRows(true);
        // The rows are added one by one after the view was emptied, so the bar is worked out again
        // from nothing.
        for (int i = 0; i < row.rowsAfter; ++i) AddRow(view, i, i);
        int newPosition = -1, newMaximum = -1;
        const bool bar = view->GetVScrollInfo(newPosition, newMaximum);
        ASSERT_EQ(bar, row.barAfter) << row.name;
        // For the third row min(100, 92) asks for 92, but the page is 64 high, so the bar stops at
        // 92 - 64 = 28. Clamping to the range alone is therefore enough for callers; the bar does
        // the rest.
        if (bar) view->ScrollTo(HUD_POSITION(0, -std::min(position, newMaximum)));
        if (bar) {
            EXPECT_TRUE(view->GetVScrollInfo(newPosition, newMaximum));
            EXPECT_EQ(newPosition, row.position) << row.name;
            EXPECT_EQ(newMaximum, row.maximum) << row.name;
        }
        // Checked without a bar as well: three rows need 56 pixels, fit again, and must not keep
        // the old shift of 40.
        EXPECT_EQ(view->GetLVWindow()->GetClientOffset().y, -row.position) << row.name;
    }
}

TEST_F(ListsTreesTest, WheelWithoutVerticalBarScrollsNothing) {
    // Two rows take 2 + 2 * 18 = 38 of the 64 pixels, so there is no bar for the wheel to move.
    CHUDListView* view = MakeListView(2);
    CHUDMouseMsg wheel = At(5, 5);
    wheel.wheelDelta = -30;
    view->OnMouseWheel(wheel);
    EXPECT_EQ(view->GetLVWindow()->GetClientOffset(), HUD_POSITION(0, 0));
}

TEST_F(ListsTreesTest, HeaderClicksSortStablyAndA121EntryStopsSorting) {
    CHUDListView* view = MakeListView(0);
    // Keys 0 to 4 get these values. The pairs 0 and 2, and 1 and 4, compare as equal and show
    // whether the sort is stable.
    const int data[] = {2, 1, 2, 0, 1};
    for (int key = 0; key < 5; ++key) AddRow(view, key, data[key]);
    view->SetColumnSortFunc(
        0, [](const CHUDListViewItem* a, const CHUDListViewItem* b) { return a->GetData() < b->GetData(); });
    auto* header = static_cast<CHUDButton*>(view->GetColumnInfo(0).header);
    ASSERT_NE(header, nullptr);
    // The header button of column 0 has id 5100, the number the header event carries further down.
    EXPECT_EQ(header->GetID(), 5100);

    header->Click();
    EXPECT_EQ(Keys(view), (std::vector<int>{3, 1, 4, 0, 2})); // equal rows keep their order
    EXPECT_TRUE(view->IsColumnAscending(0));
    EXPECT_EQ(view->GetSortedColumn(), 0);
    header->Click();
    // The second click gives the exact reverse of the first order, so equal rows are turned round
    // as well: 2 now stands before 0 and 4 before 1.
    EXPECT_EQ(Keys(view), (std::vector<int>{2, 0, 4, 1, 3}));
    EXPECT_FALSE(view->IsColumnAscending(0));
    // The rows are laid out again in their new order.
    EXPECT_EQ(view->GetCell(0, 0)->GetControl()->GetPos().y, 2);

    // Resort after ResetSort does nothing.
    view->ResetSort();
    EXPECT_EQ(view->GetSortedColumn(), -1);
    view->Resort();
    EXPECT_EQ(Keys(view), (std::vector<int>{2, 0, 4, 1, 3}));

    // A handler entry for 121, even one with only a script function, stops sorting.
    view->BindScriptEvent(dialog, HUDEvent::HeaderClicked, "NoSuchFunction");
    // The named function does not exist, and the order still stays as it was: the mere binding
    // hands sorting over to the handler.
    header->Click();
    EXPECT_EQ(Keys(view), (std::vector<int>{2, 0, 4, 1, 3}));
    EXPECT_EQ(view->GetSortedColumn(), -1);
    RecordItems(view, {HUDEvent::HeaderClicked}, [](void*) { return 0; });
    header->Click();
    // One click, one event, with the header button's id as its value and not the column index.
    EXPECT_EQ(log, (Log{"121/5100"}));
    EXPECT_EQ(Keys(view), (std::vector<int>{2, 0, 4, 1, 3}));
}

TEST_F(ListsTreesTest, ColumnChangesAndRefusedCells) {
    CHUDListView* view = MakeListView(1);
    // The view already has one column, and setting the same count again is reported as 0, no
    // change.
    EXPECT_EQ(view->SetColumnCount(1), 0);
    EXPECT_EQ(view->SetColumnCount(3), 1);
    // With three columns the valid indexes are 0 to 2. Asking for an unknown column, as in the
    // next line, gives an empty description.
    EXPECT_EQ(view->SetColumnInfo(3, 10, L"x", L""), 0);
    EXPECT_EQ(view->GetColumnInfo(7).width, 0);
    view->SetColumnInfo(1, 40, L"B", L"");
    view->SetColumnInfo(2, 40, L"C", L"");
    // Headers stand side by side: 150 + 40 = 190.
    EXPECT_EQ(view->GetColumnInfo(2).header->GetPos(), HUD_POSITION(190, 0));

    auto* control = new CHUDWindow(0, view->GetLVWindow(), -1, HUD_RECT(0, 0, 30, 16));
    // Cells of a row are filled from left to right without gaps. The refused control is not taken
    // over, so the same one can be used in the next call.
    EXPECT_EQ(view->InsertRow(0, 2, control, 0, 0), nullptr); // column 2 before column 1
    EXPECT_NE(view->InsertRow(0, 1, control, 0, 0), nullptr);
    // Column 1 starts where the 150-pixel column 0 ends, and the first row starts at y = 2.
    EXPECT_EQ(control->GetPos(), HUD_POSITION(150, 2));
    EXPECT_EQ(view->InsertRow(0, 3, nullptr, 0, 0), nullptr); // beyond the last column
    EXPECT_EQ(CHUDListViewItem::GetNext(view->GetItem(0, 0), 1), view->GetItem(0, 1));
    EXPECT_EQ(view->FindItem(0, 0), view->GetItem(0, 0));
    // There is no row with key 99, and the selection falls back to the last row instead of staying
    // empty.
    view->SelectRowByKey(99);
    EXPECT_EQ(view->GetSelectedRow(), view->GetItem(0, 0)); // the last row
}

TEST_F(ListsTreesTest, ListViewRowEvents) {
    CHUDListView* view = MakeListView(3);
    CHUDLVWindow* lv = view->GetLVWindow();
    // Turns a row pointer into its position, with -1 for null or an unknown row, so "-1" in a
    // logged line means that there was no such row.
    auto index = [lv](void* row) {
        const auto& rows = lv->GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == row) return static_cast<int>(i);
        return -1;
    };
    RecordItems(view, {HUDEvent::SelectedItem, HUDEvent::RowPressed, HUDEvent::RowDoubleClicked}, index);

    CHUDMouseMsg press = At(10, 25); // the second row spans y 20 to 36
    lv->OnLeftButtonDown(press);
    lv->OnLeftButtonDown(press); // the selected row again: 119 only
    // The first press changes the selection, so 117 comes first, with no earlier row (-1) and
    // input code 1, and 119 follows. By then row 1 is selected, so both 119 lines name it twice.
    EXPECT_EQ(log, (Log{"117/1/-1/1", "119/1/1/1", "119/1/1/1"}));

    log.clear();
    struct Case {
        int key;
        Log events;
        int selected;
    };
    // The steps build on each other and start with row 1 selected. Each 117 line holds the new
    // row, the one before it and code 0 for the keyboard.
    const Case cases[] = {
        {0x26, {"117/0/1/0"}, 0}, // up: the first row, input code 0
        {0x26, {}, 0},            // up on the first row: nothing
        {0x28, {"117/1/0/0"}, 1},
        {0x28, {"117/2/1/0"}, 2},
        {0x28, {}, 2}, // down on the last row: nothing
    };
    for (const Case& c : cases) {
        log.clear();
        CHUDKeyMsg key = Key(c.key);
        lv->OnKeyDown(key);
        // The window claims the key even when the selection cannot move, so the message is marked
        // as handled at the ends of the list too.
        EXPECT_EQ(key.handledBy, lv);
        EXPECT_EQ(log, c.events) << c.key;
        EXPECT_EQ(index(lv->GetSelectedRow()), c.selected);
    }
    log.clear();
    CHUDMouseMsg dbl = At(10, 5);
    // The press at y = 5 lies on row 0 while row 2 is selected.
    lv->OnLeftButtonDblClk(dbl);
    EXPECT_EQ(log, (Log{"120/2/-1/12"})); // the selected row, not the one under the cursor
}

TEST_F(ListsTreesTest, DeletingARowDropsTheScreensReferencesIntoItsControls) {
    // Both ways of deleting a row must clear the references: with its control deleted, and with
    // the control handed back.
    for (bool deleteControls : {true, false}) {
        CHUDListView* view = MakeListView(2);
        CHUDListViewItem* row = view->GetCell(0, 0);
        CHUDWindow* control = row->GetControl();
        // Capture and focus are both set on the row's control, because the screen and the input
        // object each keep a pointer that would outlive it.
        ASSERT_EQ(CHUDInput_Instance().SetCapture(control), 1);
        screen->SetFocusWindow(control);
        ASSERT_EQ(screen->GetFocusWindow(), control);
        EXPECT_EQ(view->DeleteRow(row, deleteControls), 1);
        EXPECT_EQ(CHUDInput_Instance().GetCapture(), nullptr);
        EXPECT_EQ(screen->GetFocusWindow(), nullptr);
        EXPECT_EQ(view->GetRowCount(), 1);
        if (!deleteControls) {
            // A control that is kept loses its parent, and from here on the caller has to delete
            // it.
            EXPECT_EQ(control->GetParent(), nullptr);
            delete control;
        }
        // A mouse message after the deletion goes nowhere near the control.
        CHUDMouseMsg move = At(20, 40);
        screen->OnMouseMove(move);
        // MakeListView uses id 10 in both passes, so the first view has to go before the second is
        // made.
        dialog->RemoveChild(view);
    }
}

TEST_F(ListsTreesTest, ListWindowRowsKeysAndRightButton) {
    auto* list = new CHUDList(dialog, 20, HUD_RECT(0, 0, 200, 100));
    CHUDListWindow* window = list->GetListWindow();
    EXPECT_EQ(window->GetID(), 5000);
    list->SetColumnCount(2);
    list->SetColumnInfo(0, 60, L"A");
    list->SetColumnInfo(1, 60, L"B");
    // Positions from 0 up to the present count are accepted. With two rows, 3 is refused, and "b"
    // at 1 pushes "c" down to 2.
    EXPECT_NE(window->InsertItem(L"a", 0), nullptr);
    EXPECT_NE(window->InsertItem(L"c", 1), nullptr); // at the count: appends
    EXPECT_EQ(window->InsertItem(L"x", 3), nullptr); // beyond it: refused
    EXPECT_NE(window->InsertItem(L"b", 1), nullptr);
    EXPECT_EQ(list->GetItemText(list->GetItem(1)), L"b");
    // The first column is the row itself, so two columns make one sub item.
    EXPECT_EQ(list->GetItem(0)->GetSubItemCount(), 1);
    auto index = [window](void* row) {
        // The void pointer is cast to the row type first and then converted to its base, which
        // lets the compiler apply any base class offset.
        return window->IndexOf(static_cast<CHUDItem*>(static_cast<CHUDListItem*>(row)));
    };
    RecordItems(list, {HUDEvent::SelectedItem}, index);

    CHUDKeyMsg down = Key(0x28);
    window->OnKeyDown(down); // no selection: the first row
    EXPECT_EQ(log, (Log{"117/0/-1/0"}));
    // Selects row 1 in code; the log is cleared after it, so only the key events are compared.
    window->SetSelectedItem(list->GetItem(1));
    log.clear();
    CHUDKeyMsg up = Key(0x26);
    window->OnKeyDown(up);
    window->OnKeyDown(up);
    // Two presses, one event: the second finds row 0 selected already and has nowhere to go.
    EXPECT_EQ(log, (Log{"117/0/1/0"}));

    // Right presses select only while right-button selection is on.
    window->SetRightButtonSelect(0);
    const int rowHeight = list->GetItem(0)->GetSize().height;
    // Two row heights plus one pixel lies in the third row. The height is read from an item, since
    // it is not fixed by the test.
    CHUDMouseMsg right = At(5, rowHeight * 2 + 1);
    window->OnRightButtonDown(right);
    EXPECT_EQ(window->GetSelectedItem(), list->GetItem(0));
    window->SetRightButtonSelect(1);
    window->OnRightButtonDown(right);
    EXPECT_EQ(window->GetSelectedItem(), list->GetItem(2));
    // The last number tells the kinds of input apart: 5 for this right press, where the lists
    // above give 1 for a left press and 0 for a key.
    EXPECT_EQ(log.back(), "117/2/0/5");
    EXPECT_EQ(window->DeleteAllItems(), 1);
    // An empty list reports 0, so the result tells whether anything was deleted.
    EXPECT_EQ(window->DeleteAllItems(), 0);
    EXPECT_EQ(window->GetSelectedItem(), nullptr);
}

TEST_F(ListsTreesTest, ListShowsItsVerticalBarWhenRowsDoNotFitAndKeepsSortState) {
    auto* list = new CHUDList(dialog, 20, HUD_RECT(0, 0, 116, 60));
    list->SetColumnInfo(0, 90, L"A");
    int rows = 0;
    // The number of rows that fit is not known beforehand, so rows are added until the bar shows.
    // The limit of 50 ends the loop if it never does.
    while (!(list->GetVScrollBar() && list->GetVScrollBar()->IsVisible()) && rows < 50) {
        list->InsertItem(L"row", rows++);
        if (!list->GetVScrollBar() || !list->GetVScrollBar()->IsVisible()) {
            // Without the bar the list window has the full inside width, 116 less 16 for the
            // frame.
            EXPECT_EQ(list->GetListWindow()->GetSize().width, 100);
        }
    }
    ASSERT_LT(rows, 50);
    EXPECT_EQ(list->GetVScrollBar()->GetID(), 5003);
    EXPECT_EQ(list->GetListWindow()->GetSize().width, 100 - list->GetVScrollBar()->GetSize().width);

    // The function calls all rows equal, so nothing but the sort direction can change with the
    // clicks.
    list->SetColumnSortFunc(0, [](const CHUDListItem*, const CHUDListItem*) { return false; });
    auto* header = static_cast<CHUDButton*>(list->GetHeader()->FindChildByID(5100));
    ASSERT_NE(header, nullptr);
    header->Click();
    EXPECT_TRUE(list->IsColumnAscending(0));
    header->Click();
    EXPECT_FALSE(list->IsColumnAscending(0));
}

TEST_F(ListsTreesTest, ComboBoxKeysTypingAndRightPress) {
    auto* combo = new CHUDComboBox(dialog, 30, HUD_RECT(10, 10, 120, 20));
    // The drop-down list has no parent window, because it is shown as a popup of the screen; the
    // combo has to delete it itself.
    EXPECT_EQ(combo->GetList()->GetParent(), nullptr);
    for (const wchar_t* text : {L"one", L"two", L"three"}) combo->InsertItem(text, 0);
    RecordItems(combo, {HUDEvent::TextChanged}, [](void*) { return 0; });

    CHUDKeyMsg up = Key(38);
    // Combo keys wrap round at both ends, unlike those of the list windows above, which stop
    // there.
    combo->OnKeyDown(up); // none selected: the last row
    EXPECT_EQ(combo->GetText(), L"three");
    combo->SelectItem(0);
    combo->OnKeyDown(up); // the first row: the last
    EXPECT_EQ(combo->GetSelectedItem(), combo->GetItem(2));
    CHUDKeyMsg down = Key(40);
    combo->OnKeyDown(down); // the last row: the first
    EXPECT_EQ(combo->GetSelectedItem(), combo->GetItem(0));
    combo->SetText(L"");
    combo->OnKeyDown(down); // none selected: the first
    EXPECT_EQ(combo->GetText(), L"one");
    // Neither the keys, SelectItem nor SetText report a text change.
    EXPECT_TRUE(log.empty()); // no 115

    // Typing clears the list's selection, not the list.
    combo->GetEdit()->SetFocus(1);
    CHUDKeyMsg typed;
    typed.character = 'x';
    combo->GetEdit()->OnChar(typed);
    // The text no longer matches the row, so the selection is dropped, and the typed character
    // fires 115 once.
    EXPECT_EQ(combo->GetSelectedItem(), nullptr);
    EXPECT_EQ(combo->GetItemCount(), 3);
    EXPECT_EQ(log, (Log{"115"}));

    // A right press on the list changes nothing.
    combo->DropDown();
    CHUDListWindow* window = combo->GetList()->GetListWindow();
    const CHUDString before = combo->GetText();
    // y = 2 lies in the first row, the same point the left press uses below, so the button is the
    // only difference.
    CHUDMouseMsg right = At(5, 2);
    window->OnRightButtonDown(right);
    EXPECT_EQ(combo->GetSelectedItem(), nullptr);
    EXPECT_EQ(combo->GetText(), before);
    // A left press chooses the row, fires 115 and closes the list.
    log.clear();
    CHUDMouseMsg left = At(5, 2);
    window->OnLeftButtonDown(left);
    EXPECT_EQ(combo->GetText(), L"one");
    EXPECT_EQ(log, (Log{"115"}));
    EXPECT_TRUE(screen->GetPopups().empty());
}

TEST_F(ListsTreesTest, ComboBoxInsertsAtAPositionAndKeepsTheSelectedRow) {
    const struct {
        int position;
        bool inserted;
        std::vector<std::wstring> rows;
    } cases[] = {
        {0, true, {L"new", L"one", L"two", L"three"}},
        {1, true, {L"one", L"new", L"two", L"three"}},
        {2, true, {L"one", L"two", L"new", L"three"}},
        {3, true, {L"one", L"two", L"three", L"new"}}, // the item count appends
        {4, false, {L"one", L"two", L"three"}},
        {-1, false, {L"one", L"two", L"three"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        auto* combo = new CHUDComboBox(dialog, 30, HUD_RECT(10, 10, 120, 20));
        // The old rows carry data 7, which makes the new row's 0 below recognisable as its own.
        for (const wchar_t* text : {L"one", L"two", L"three"}) combo->InsertItem(text, 7);
        CHUDListItem* selected = combo->SelectItem(1);
        ASSERT_NE(selected, nullptr);

        CHUDListItem* row = combo->InsertItemAt(L"new", c.position);
        // Positions 0 to 3 are valid for three rows; 4 and -1 return null and leave the rows as
        // they were.
        EXPECT_EQ(row != nullptr, c.inserted);
        std::vector<std::wstring> rows;
        for (int i = 0; i < combo->GetItemCount(); ++i) rows.push_back(combo->GetItemText(combo->GetItem(i)));
        EXPECT_EQ(rows, c.rows);
        if (row) {
            EXPECT_EQ(combo->GetItem(c.position), row);
            EXPECT_EQ(row->GetData(), 0);
        }
        // The selection follows its row, wherever the new one went; the edit field keeps its text.
        EXPECT_EQ(combo->GetSelectedItem(), selected);
        // "two" starts at 1. A row inserted at 0 or 1 moves it to 2; one inserted behind it, or
        // refused, leaves it at 1.
        EXPECT_EQ(combo->GetList()->IndexOf(selected), c.inserted && c.position <= 1 ? 2 : 1);
        EXPECT_EQ(combo->GetText(), L"two");
        // Keys move on from the selected row as it now stands.
        CHUDKeyMsg down = Key(40);
        combo->OnKeyDown(down);
        // With "new" at position 2 the next key must reach "new", not "three". The selected row is
        // never the last one here, so the index plus one stays inside the vector.
        EXPECT_EQ(combo->GetText(), c.rows[static_cast<std::size_t>(combo->GetList()->IndexOf(selected)) + 1]);
        // Each case makes a combo with id 30 again.
        dialog->RemoveChild(combo);
    }
}

TEST_F(ListsTreesTest, ComboBoxDropDownPlacementAndItsGate) {
    auto* combo = new CHUDComboBox(dialog, 30, HUD_RECT(10, 10, 120, 20));
    ASSERT_EQ(combo->DropDown(), 1);
    // The list opens directly under the combo: 10 + 20 = 30.
    EXPECT_EQ(combo->GetList()->GetPos(), HUD_POSITION(10, 30));
    EXPECT_EQ(screen->GetPopupOwner(), combo->GetButton());

    combo->SetPos(10, 740); // near the bottom: upwards
    ASSERT_EQ(combo->DropDown(), 1);
    // Below the combo the list would start at 760 and leave the 768-pixel screen, so it opens
    // upwards. It is 100 high: 740 - 100 = 640.
    EXPECT_EQ(combo->GetList()->GetPos(), HUD_POSITION(10, 640));
    screen->ClosePopups();

    struct Case {
        bool native;
        bool clears;
        bool script;
        bool opens;
    };
    // A native handler decides through its accept value: left alone, the list opens; set to 0, it
    // stays shut. The script binding names a function this test does not define, and that keeps
    // the list shut as well.
    const Case cases[] = {{true, false, false, true}, {true, true, false, false}, {false, false, true, false}};
    for (const Case& c : cases) {
        // Handlers of the case before must go first, or a refusal from one case would carry over
        // into the next.
        combo->UnbindEvent(HUDEvent::DropDown);
        if (c.native)
            combo->BindNativeEvent(static_cast<void*>(combo), HUDEvent::DropDown, [c](CHUDEventArgs* a) {
                if (c.clears) static_cast<CHUDAcceptEventArgs*>(a)->accept = 0;
            });
        if (c.script) combo->BindScriptEvent(dialog, HUDEvent::DropDown, "OnDrop");
        EXPECT_EQ(combo->DropDown(), c.opens ? 1 : 0);
        EXPECT_EQ(!screen->GetPopups().empty(), c.opens);
        screen->ClosePopups();
    }
    // The combo deletes its parentless list, which leaves the screen with it.
    combo->UnbindEvent(HUDEvent::DropDown);
    // Opened again on purpose, so that the combo is removed while its list is still a popup of the
    // screen.
    combo->DropDown();
    dialog->RemoveChild(combo);
    EXPECT_TRUE(screen->GetPopups().empty());
}

TEST_F(ListsTreesTest, TreeViewInsertionExpansionAndSelection) {
    auto* tree = new CHUDTreeView(dialog, 40, HUD_RECT(0, 0, 216, 100));
    CHUDTreeViewWindow* window = tree->GetTreeWindow();
    // A new 100 x 20 control for each item, made as a child of the tree's inner window; its height
    // becomes the item's own height.
    auto control = [window] { return new CHUDWindow(0, window, -1, HUD_RECT(0, 0, 100, 20)); };
    CHUDTreeViewItem* a = tree->InsertItem(control(), 0);
    CHUDTreeViewItem* b = tree->InsertItem(control(), 1); // at the count: appends
    EXPECT_EQ(tree->InsertItem(control(), 3), nullptr);   // beyond it: null
    ASSERT_TRUE(a && b);
    EXPECT_EQ(tree->GetItemCount(), 2);
    CHUDTreeViewItem* a1 = tree->InsertChildItem(a, control(), 0);
    CHUDTreeViewItem* a2 = tree->InsertChildItem(a, control(), 1);
    CHUDTreeViewItem* deep = tree->InsertChildItem(a2, control(), 0);
    ASSERT_TRUE(a1 && a2 && deep);
    // DeleteItem works on top-level items only; nested ones need DeleteChildItem with their
    // parent, as at the end of this test.
    EXPECT_EQ(tree->DeleteItem(a1), 0);             // nested: not a top-level item
    EXPECT_EQ(a->GetControl()->GetPos().x, 32 + 3); // after the expander (style 10000's 32-pixel picture)
    EXPECT_EQ(b->GetControl()->GetPos(), HUD_POSITION(0, 20));
    // Items start collapsed, so the controls of their children are hidden.
    EXPECT_FALSE(a1->GetControl()->IsVisible());

    auto index = [a, b, a1, a2, deep](void* item) {
        const void* items[] = {a, b, a1, a2, deep};
        for (int i = 0; i < 5; ++i)
            if (items[i] == item) return i;
        return -1;
    };
    RecordItems(tree, {HUDEvent::SelectedItem}, index);
    // A press on the item selects it, toggles it (it has children) and fires 117.
    CHUDMouseMsg onB = At(50, 25);
    window->OnLeftButtonDown(onB);
    CHUDMouseMsg onA = At(50, 5);
    window->OnLeftButtonDown(onA);
    // Pressing B first shows the case without an earlier selection (-1). The press on A then names
    // B, index 1, as the item before.
    EXPECT_EQ(log, (Log{"117/1/-1/1", "117/0/1/1"}));
    EXPECT_TRUE(a->IsExpanded());
    EXPECT_TRUE(a1->GetControl()->IsVisible());
    EXPECT_EQ(a1->GetControl()->GetPos(), HUD_POSITION(40, 20));
    // A's height covers its own 20 pixels and its two children. The item under a2 does not count,
    // since a2 is still collapsed.
    EXPECT_EQ(a->GetSize().height, 60);

    // CollapseAll forgets selection and hover.
    CHUDMouseMsg hover = At(50, 5);
    window->OnMouseMove(hover);
    EXPECT_EQ(window->GetHoverItem(), a);
    tree->CollapseAll();
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
    EXPECT_EQ(window->GetHoverItem(), nullptr);
    // The item's own state bits must be cleared too, not only the window's pointers to it.
    EXPECT_FALSE(a->TestState(CHUDItem::kSelected | CHUDItem::kHovered));

    // SelectItem on a deep item expands its ancestors and scrolls it into view.
    for (int i = 0; i < 6; ++i) tree->InsertItem(control(), tree->GetItemCount());
    log.clear();
    EXPECT_EQ(tree->SelectItem(deep), 1);
    // Selecting in code fires no 117, unlike a press on the item.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a->IsExpanded() && a2->IsExpanded());
    EXPECT_TRUE(deep->GetControl()->IsVisible());
    ASSERT_NE(tree->GetVScrollBar(), nullptr);
    EXPECT_EQ(tree->GetVScrollBar()->GetID(), 5001);
    // The bar goes to the item's y rounded down to a multiple of 10, and the content offset is its
    // negative.
    EXPECT_EQ(tree->GetVScrollBar()->GetPos(), deep->GetControl()->GetPos().y / 10 * 10);
    EXPECT_EQ(window->GetClientOffset().y, -tree->GetVScrollBar()->GetPos());
    EXPECT_EQ(tree->DeleteChildItem(a2, deep), 1);
    // Deleting the selected item clears the selection, so no pointer to it remains.
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
}

TEST_F(ListsTreesTest, TreeExpanderTogglesWithoutSelecting) {
    auto* tree = new CHUDTree(dialog, 41, HUD_RECT(0, 0, 216, 100));
    // The expander's width comes from this style, and the press positions below rely on it.
    tree->SetBGStyle(CHUDRes_Instance().GetBGStyle(10000)); // a 32-pixel expander
    CHUDTreeWindow* window = tree->GetTreeWindow();
    EXPECT_EQ(tree->GetHScrollBar()->GetID(), 5001);
    EXPECT_EQ(tree->GetVScrollBar()->GetID(), 5002);
    CHUDTreeItem* a = tree->InsertItem(L"alpha", 0);
    CHUDTreeItem* b = tree->InsertItem(L"beta", 1);
    EXPECT_EQ(tree->InsertItem(L"gamma", 3), nullptr);
    CHUDTreeItem* a1 = tree->InsertChildItem(a, L"one", 0);
    ASSERT_TRUE(a && b && a1);
    // Text items are as high as their font, so the height is read from the item instead of being
    // written as a number.
    const int h = a->TextHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(a->GetSize().height, h);

    RecordItems(tree, {HUDEvent::SelectedItem}, [a, b, a1](void* item) {
        return item == a ? 0 : item == b ? 1 : item == a1 ? 2 : -1;
    });
    // x = 4 lies on the 32-pixel expander and x = 60 beyond it, on the text; both are in the first
    // item's row.
    CHUDMouseMsg expander = At(4, 1);
    window->OnLeftButtonDown(expander);
    EXPECT_TRUE(a->IsExpanded());
    EXPECT_EQ(a->GetSize().height, h + a1->GetSize().height);
    // The expander opens the item without selecting it, so no 117 is logged.
    EXPECT_TRUE(log.empty());
    CHUDMouseMsg text = At(60, 1);
    window->OnLeftButtonDown(text);
    EXPECT_EQ(log, (Log{"117/0/-1/1"}));
    EXPECT_FALSE(a->IsExpanded()); // a click on an item with children toggles it too
    // Null is a valid argument and clears the selection.
    EXPECT_EQ(tree->SelectItem(nullptr), 1);
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
}

TEST_F(ListsTreesTest, PageNavigatorNumbersItsButtons) {
    struct Case {
        int pages;
        int page;
        std::vector<std::wstring> captions;
        bool first;
        bool last;
    };
    // Pages count from 0 and captions from 1. Page 6 of 12 is caption 7, in the middle of 5 to 9.
    // Near the ends the five buttons stop at 1 or 12 and do not centre, and the First or Last
    // button on that side is hidden.
    const Case cases[] = {
        {12, 6, {L"5", L"6", L"7", L"8", L"9"}, true, true},
        {12, 11, {L"8", L"9", L"10", L"11", L"12"}, true, false},
        {12, 1, {L"1", L"2", L"3", L"4", L"5"}, false, true},
        {3, 0, {L"1", L"2", L"3"}, false, false},
    };
    for (const Case& c : cases) {
        auto* nav = new CHUDPageNavigator(dialog, 50, HUD_RECT(0, 0, 400, 20));
        nav->SetButtonSize(HUD_SIZE(30, 20));
        nav->SetPageCount(c.pages);
        ASSERT_EQ(nav->SetCurPage(c.page), 1);
        std::vector<std::wstring> captions;
        for (CHUDButton* button : nav->GetPageButtons())
            if (button->IsVisible()) captions.push_back(button->GetCaption());
        EXPECT_EQ(captions, c.captions) << c.pages << "/" << c.page;
        EXPECT_EQ(nav->GetNavButton(0)->IsVisible(), c.first) << c.pages << "/" << c.page;
        EXPECT_EQ(nav->GetNavButton(3)->IsVisible(), c.last) << c.pages << "/" << c.page;
        if (c.pages == 3) {
            // Spread evenly between Prev (x 61, ends at 91) and Next (x 309): gaps of 32.
            const auto& buttons = nav->GetPageButtons();
            EXPECT_EQ(nav->GetNavButton(1)->GetPos().x, 61);
            EXPECT_EQ(nav->GetNavButton(2)->GetPos().x, 309);
            // Between 91 and 309 lie 218 pixels. Three buttons of 30 leave 128, shared by four
            // gaps of 32.
            EXPECT_EQ(buttons[0]->GetPos().x, 91 + 32);
            EXPECT_EQ(buttons[1]->GetPos().x, 91 + 30 + 2 * 32);
            EXPECT_EQ(buttons[2]->GetPos().x + 30 + 32, 309);
        }
        dialog->RemoveChild(nav);
    }

    auto* nav = new CHUDPageNavigator(dialog, 50, HUD_RECT(0, 0, 400, 20));
    nav->SetPageCount(4);
    nav->SetCurPage(3);
    RecordItems(nav, {HUDEvent::PageChanged}, [](void*) { return 0; });
    // On the last page GoNext stays put, returns the present page and fires no event.
    EXPECT_EQ(nav->GoNext(), 3);
    EXPECT_TRUE(log.empty());
    nav->GoFirst();
    // Going from page 3 to 0 is one change and one event, not one for each page passed.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(nav->GetCurPage(), 0);

    // Narrower than its buttons: the buttons sit at 0, not about four thousand million pixels away.
    nav->SetPageCount(12);
    nav->SetButtonSize(HUD_SIZE(50, 20));
    nav->SetSize(HUD_SIZE(30, 20));
    // A width of 30 cannot hold a single 50-pixel button, so the free space is negative. It must
    // not be used as an unsigned number, and every button ends up at x = 0.
    for (CHUDWindow* child : nav->GetChildren()) EXPECT_EQ(child->GetPos().x, 0);
}

TEST_F(ListsTreesTest, PageNavigatorTakesANegativePageCountAsNone) {
    struct Case {
        int pages;
        int count;    // the count kept
        int buttons;  // page buttons built (at most the five shown)
        bool forward; // Next and Last enabled on the first page
    };
    // Counts below zero behave just like 0. With 1 page there is nowhere to go forward, and 40
    // pages still build only the five buttons shown.
    const Case cases[] = {{-1, 0, 0, false}, {-7, 0, 0, false}, {0, 0, 0, false}, {1, 1, 1, false}, {40, 40, 5, true}};
    for (const Case& c : cases) {
        auto* nav = new CHUDPageNavigator(dialog, 50, HUD_RECT(0, 0, 400, 20));
        nav->SetButtonSize(HUD_SIZE(30, 20));
        nav->SetPageCount(c.pages);
        EXPECT_EQ(nav->GetPageCount(), c.count) << c.pages;
        EXPECT_EQ(nav->GetPageButtons().size(), static_cast<std::size_t>(c.buttons)) << c.pages;
        // Without pages even page 0 is refused.
        EXPECT_EQ(nav->SetCurPage(0), c.count > 0 ? 1 : 0) << c.pages;
        EXPECT_EQ(nav->GetNavButton(2)->IsEnable(), c.forward) << c.pages;
        EXPECT_EQ(nav->GetNavButton(3)->IsEnable(), c.forward) << c.pages;
        // Holds for the empty navigator as well, whose gaps are worked out without any page
        // button.
        for (CHUDWindow* child : nav->GetChildren()) EXPECT_GE(child->GetPos().x, 0) << c.pages;
        dialog->RemoveChild(nav);
    }
}

TEST_F(ListsTreesTest, ReadersTakeColumnsTreeEventsAndNavigatorProperties) {
    WriteHUDFile(
        "DlgLists.xml",
        DialogFile("DlgLists",
                   Element("HUDListView", 1, "View",
                           "<ColumnHeight>18</ColumnHeight><ColumnInfo>"
                           "<SubString>IDS_OK;50</SubString><SubString>IDS_OK;0</SubString>"
                           "<SubString>IDS_OK;;60;IDS_CANCEL</SubString><SubString/>"
                           "<SubString>a;1;b;c</SubString></ColumnInfo>") +
                       Element("HUDList", 2, "List",
                               "<ColumnInfo><SubString>IDS_OK;70</SubString>"
                               "<SubString>IDS_OK;70;IDS_CANCEL</SubString></ColumnInfo>") +
                       Element("HUDTree", 3, "Tree", "<Events><OnSelecteItem>F</OnSelecteItem></Events>") +
                       Element("HUDTreeView", 4, "TreeView") +
                       Element("HUDComboBox", 5, "Combo", "<ListHeight>80</ListHeight><Editable>0</Editable>") +
                       Element("HUDPageNavigator", 6, "Nav",
                               "<ButtonWidth>30</ButtonWidth><DispalyPageCount>3</DispalyPageCount>")));
    CHUDDialog* loaded = Load("DlgLists.xml");
    ASSERT_NE(loaded, nullptr);
    auto* view = dynamic_cast<CHUDListView*>(loaded->FindWindowByName("View"));
    ASSERT_NE(view, nullptr);
    // All five entries count as columns, also the two that are not filled in, so later columns
    // keep their index.
    EXPECT_EQ(view->GetColumnCount(), 5);
    EXPECT_EQ(view->GetColumnInfo(0).width, 50);
    EXPECT_EQ(view->GetColumnInfo(0).title, GetHUDString("IDS_OK"));
    EXPECT_EQ(view->GetColumnInfo(1).width, 100); // width 0 becomes 100
    EXPECT_EQ(view->GetColumnInfo(2).width, 60);  // two semicolons count as one: three pieces
    // The third piece of an entry is the key of the tooltip text.
    EXPECT_NE(view->GetColumnInfo(2).header->GetTipsText(), nullptr);
    EXPECT_EQ(view->GetColumnInfo(3).header, nullptr); // no text: skipped
    EXPECT_EQ(view->GetColumnInfo(4).header, nullptr); // four pieces: unset
    EXPECT_EQ(view->GetColumnInfo(0).height, 18);
    auto* list = dynamic_cast<CHUDList*>(loaded->FindWindowByName("List"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnWidth(0), 70);
    // The two readers differ: a list view takes an optional third piece, while for a list the same
    // entry leaves the column unset with width 0.
    EXPECT_EQ(list->GetColumnWidth(1), 0); // three pieces are not a list column
    auto* combo = dynamic_cast<CHUDComboBox*>(loaded->FindWindowByName("Combo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetListHeight(), 80);
    // Editable 0 leaves the edit field in place and makes it read-only.
    EXPECT_TRUE(combo->GetEdit()->IsReadOnly());
    auto* nav = dynamic_cast<CHUDPageNavigator*>(loaded->FindWindowByName("Nav"));
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->GetDisplayPageCount(), 3);
    EXPECT_EQ(nav->GetPageCount(), 1);
    // The button size changes only when width and height are both given; this layout names the
    // width alone.
    EXPECT_EQ(nav->GetNavButton(0)->GetSize(), HUD_SIZE(10, 10)); // width without height: unchanged
    EXPECT_NE(dynamic_cast<CHUDTreeView*>(loaded->FindWindowByName("TreeView")), nullptr);

    WriteHUDFile(
        "DlgBadTree.xml",
        DialogFile("DlgBadTree", Element("HUDTree", 3, "Tree", "<Events><OnSelectedItem>F</OnSelectedItem></Events>")));
    // The reader knows the event only as OnSelecteItem, the spelling in the layout above. With
    // OnSelectedItem the tree is refused, and the whole dialog with it.
    EXPECT_EQ(Load("DlgBadTree.xml"), nullptr);

    // A second widget with a taken id is built and kept by the dialog, outside its children.
    WriteHUDFile("DlgTwice.xml",
                 DialogFile("DlgTwice", Element("HUDTreeView", 4, "A") + Element("HUDTreeView", 4, "B")));
    CHUDDialog* twice = Load("DlgTwice.xml");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->FindChildByID(4), twice->FindWindowByName("A"));
    // Only the first of the two is listed, and FindChildByID finds that one.
    EXPECT_EQ(twice->GetChildCount(), 1);
}

TEST_F(ListsTreesTest, ScriptMethods) {
    auto* list = new CHUDList(dialog, 60, HUD_RECT(0, 0, 200, 100));
    auto* view = MakeListView(2);
    auto* combo = new CHUDComboBox(dialog, 61, HUD_RECT(0, 0, 100, 20));
    auto* tree = new CHUDTree(dialog, 62, HUD_RECT(0, 0, 100, 100));
    auto* treeView = new CHUDTreeView(dialog, 63, HUD_RECT(0, 0, 100, 100));
    tree->InsertItem(L"t", 0);
    // Selects the row whose data is 1, which the script reads back as "key".
    view->SetSelectedRow(view->GetCell(1, 0));
    // A dialog made in code has no script thread, so it gets one before its widgets are published
    // under global names.
    dialog->SetScriptThread(CHUDLuaThread::Create(L(), CHUDScriptHost_Instance().GetStateToken()));
    dialog->SetScriptGlobal(list, "CHUDList", "L1");
    dialog->SetScriptGlobal(view, "CHUDListView", "V1");
    dialog->SetScriptGlobal(combo, "CHUDComboBox", "C1");
    dialog->SetScriptGlobal(tree, "CHUDTree", "T1");
    dialog->SetScriptGlobal(treeView, "CHUDTreeView", "T2");
    ASSERT_EQ(Run("cols = L1:SetColumnCount(2); L1:SetColumnInfo(1, 40, GetHUDString('IDS_OK'))\n"
                  "row = L1:InsertItem(GetHUDString('IDS_OK'), 7)\n"
                  "n = L1:GetItemCount(); w = L1:GetColumnWidth(1); data = L1:GetItem(0):GetData()\n"
                  "cell = L1:GetChildItem(row, 0); st = L1:SetItemText(cell, GetHUDString('IDS_CANCEL'))\n"
                  "sel = L1:GetSelectedItem()\n"
                  "key = V1:GetSelectedRow():GetData(); missing = V1:GetItem(9, 0)\n"
                  "C1:SetListHeight(55); t1 = T1:GetItemCount(); t2 = T2:GetItemCount()"),
              "");
    // The script's SetColumnCount returns 1, because the count really changed.
    EXPECT_EQ(Number("cols"), 1);
    EXPECT_EQ(Number("n"), 1);
    EXPECT_EQ(Number("w"), 40);
    // In a script, InsertItem takes a text and the row's data, so the 7 is data and not a
    // position.
    EXPECT_EQ(Number("data"), 7);
    EXPECT_EQ(Number("st"), 1);
    EXPECT_EQ(Text("sel"), "nil");
    EXPECT_EQ(Number("key"), 1);
    // A cell that does not exist comes back as nil, so scripts can test for it without an error.
    EXPECT_EQ(Text("missing"), "nil");
    EXPECT_EQ(combo->GetListHeight(), 55);
    EXPECT_EQ(Number("t1"), 1);
    EXPECT_EQ(Number("t2"), 0);
    // Child 0 of the row in the script is its first sub item, the cell of the second column.
    EXPECT_EQ(list->GetItem(0)->GetSubItem(0)->GetText(), GetHUDString("IDS_CANCEL"));
    // Calling Show on the combo is an error in Lua, and Run gives back its text.
    EXPECT_NE(Run("C1:Show(1)"), "");
}

} // namespace
