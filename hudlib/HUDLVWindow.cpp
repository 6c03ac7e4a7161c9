/*
 * Keeps the rows of a list view as linked chains of cells: rows_ holds the head cell of each row,
 * and the column set gives the x steps. AddRow and RemoveRow change the chains and end in
 * Relayout, which moves the cell controls; RowFromPoint walks the same row heights to turn a mouse
 * point into a row. Mouse and arrow keys change hoverRow_ and selectedRow_, which Draw reads to
 * put bars beneath the controls. An event handler may destroy the window, so the button and move
 * handlers ask a life token before they touch members again.
 */
#include "hudlib/HUDLVWindow.h"

#include <algorithm>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDColumnSet.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/MergeSort.h"

namespace {

// Intersects by edges, and clamps the size to 0 when there is no overlap: spans 0 to 10 and 20 to
// 30 give left 20 and right 10, so width 0 instead of -10.
HUD_RECT Clipped(const HUD_RECT& a, const HUD_RECT& b) {
    const int left = std::max(a.pos.x, b.pos.x);
    const int top = std::max(a.pos.y, b.pos.y);
    const int right = std::min(a.pos.x + a.size.width, b.pos.x + b.size.width);
    const int bottom = std::min(a.pos.y + a.size.height, b.pos.y + b.size.height);
    return HUD_RECT(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// The qualified call reads the link kept in CHUDItem, whatever GetNext a derived class declares.
// The cast holds because AddRow links only list view cells.
CHUDListViewItem* NextCell(CHUDListViewItem* cell) {
    return static_cast<CHUDListViewItem*>(cell->CHUDItem::GetNext());
}

// A left-aligned text in a row's first cell stands this far in from the row's start, where the hover and
// selection bars draw their left line: the text keeps clear of it.
constexpr int kFirstCellTextIndent = 4;

// Null and controls other than labels give 0, as the cast then yields null. Relayout adds this
// indent and DrawBar subtracts it, so a format changed after layout needs a new Relayout to keep
// the two in step.
int FirstCellIndent(const CHUDWindow* control) {
    const auto* label = dynamic_cast<const CHUDLabel*>(control);
    if (!label) return 0;
    const std::uint32_t format = label->GetTextFormat();
    return format & (CHUDTextBlock::kAlignCenter | CHUDTextBlock::kAlignRight) ? 0 : kFirstCellTextIndent;
}

} // namespace

CHUDLVWindow::CHUDLVWindow(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {}

CHUDLVWindow::~CHUDLVWindow() {
    // The controls are children and go with the container; only the cells are deleted here.
    for (CHUDListViewItem* head : rows_) {
        CHUDListViewItem* cell = head;
        while (cell) {
            CHUDListViewItem* next = NextCell(cell);
            delete cell;
            cell = next;
        }
    }
    rows_.clear();
}

void CHUDLVWindow::DeleteRowCells(CHUDListViewItem* head, bool deleteControls) {
    MarkDrawChanged();
    CHUDListViewItem* cell = head;
    while (cell) {
        // The link lives in the cell, so it is read before the cell is deleted.
        CHUDListViewItem* next = NextCell(cell);
        if (CHUDWindow* control = cell->GetControl()) {
            if (deleteControls) {
                RemoveChild(control); // the window's destructor drops the screens' references
            } else {
                DetachChild(control);
            }
        }
        delete cell;
        cell = next;
    }
}

// Builds a row from column 0 upward: column 0 opens a row, and a later cell is linked behind the
// cell of the column before it. With key 7, columns 0, 1, 2 in that order give one chain, while
// column 2 ahead of column 1 is refused. On 0 the cell was not stored and stays with the caller;
// on 1 the window deletes it later.
int CHUDLVWindow::AddRow(CHUDListViewItem* cell) {
    MarkDrawChanged();
    if (!cell || !columnSet_) return 0;
    const int column = cell->GetColumn();
    if (column < 0 || column >= columnSet_->GetCount()) return 0;
    if (column > 0) {
        // The search stops at the first row with this key, so row keys must be unique for a cell
        // to reach its own row.
        CHUDListViewItem* before = FindCell(cell->GetRowKey(), column - 1);
        if (!before) return 0;
        cell->SetNext(before->CHUDItem::GetNext());
        before->SetNext(cell);
    } else {
        rows_.push_back(cell);
    }
    dirty_ = 1;
    Relayout();
    return 1;
}

// Only the head cell identifies a row; a cell from further along the chain is not found and gives
// 0.
int CHUDLVWindow::RemoveRow(CHUDListViewItem* head, bool deleteControls) {
    MarkDrawChanged();
    auto it = std::find(rows_.begin(), rows_.end(), head);
    if (it == rows_.end()) return 0;
    rows_.erase(it);
    // Both pointers are dropped before the cells are deleted, or the next Draw would read a freed
    // cell.
    if (hoverRow_ == head) hoverRow_ = nullptr;
    if (selectedRow_ == head) selectedRow_ = nullptr;
    DeleteRowCells(head, deleteControls);
    Relayout();
    return 1;
}

void CHUDLVWindow::Clear(bool deleteControls) {
    MarkDrawChanged();
    std::vector<CHUDListViewItem*> rows;
    // The member list is emptied first, so code that runs while controls are destroyed finds no
    // half-deleted rows.
    rows.swap(rows_);
    hoverRow_ = nullptr;
    selectedRow_ = nullptr;
    for (CHUDListViewItem* head : rows) DeleteRowCells(head, deleteControls);
    // Set directly, because Relayout would give an empty list a height of 2, its top margin.
    contentSize_ = HUD_SIZE(0, 0);
}

// Stacks the rows from y = 2 with a gap of 2 after each: heights 20 and 16 put the rows at 2 and
// 24 and make the content 42 high. RowFromPoint repeats this walk, so the two must change
// together.
void CHUDLVWindow::Relayout() {
    int y = 2;
    for (CHUDListViewItem* head : rows_) {
        int h = 0;
        bool anyControl = false;
        for (CHUDListViewItem* cell = head; cell; cell = NextCell(cell))
            if (CHUDWindow* control = cell->GetControl()) {
                anyControl = true;
                h = std::max(h, control->GetSize().height);
            }
        // The tallest control sets the row height; a row without controls keeps the height already
        // stored in its head.
        if (anyControl) head->SetRowHeight(h);
        h = head->GetRowHeight();
        int x = 0;
        int i = 0;
        for (CHUDListViewItem* cell = head; cell; cell = NextCell(cell), ++i) {
            // Centres the control on the row: at y = 2 with row height 20, a control 12 high goes
            // to 2 + 10 - 6 = 6. The index counts cells along the chain, so the chain has to be in
            // column order.
            if (CHUDWindow* control = cell->GetControl())
                control->SetPos(x + (i == 0 ? FirstCellIndent(control) : 0), y + h / 2 - control->GetSize().height / 2);
            x += columnSet_ ? columnSet_->GetColumn(i).width : 0;
        }
        y += h + 2;
    }
    contentSize_ = HUD_SIZE(columnSet_ ? columnSet_->GetTotalWidth() : 0, y);
}

// Only the order of the heads changes; the controls keep their places until the next Relayout, and
// the same goes for Sort.
void CHUDLVWindow::Reverse() {
    MarkDrawChanged();
    std::reverse(rows_.begin(), rows_.end());
}

void CHUDLVWindow::Sort(const RowCompare& compare) {
    MarkDrawChanged();
    if (!compare) return;
    platform::MergeSort(rows_, compare);
}

// If the first row with the key lacks the column the answer is null, and later rows are not tried.
CHUDListViewItem* CHUDLVWindow::FindCell(int rowKey, int column) const {
    for (CHUDListViewItem* head : rows_)
        if (head->GetRowKey() == rowKey) {
            for (CHUDListViewItem* cell = head; cell; cell = NextCell(cell))
                if (cell->GetColumn() == column) return cell;
            return nullptr;
        }
    return nullptr;
}

CHUDListViewItem* CHUDLVWindow::FindCellByValue(int column, int value) const {
    for (CHUDListViewItem* head : rows_)
        for (CHUDListViewItem* cell = head; cell; cell = NextCell(cell))
            if (cell->GetColumn() == column) {
                if (cell->GetData() == value) return cell;
                // This row's cell for the column holds another value, so the search moves on to
                // the next row.
                break;
            }
    return nullptr;
}

// The index is the row's current place in rows_, so it changes meaning after Sort, Reverse or a
// removal.
CHUDListViewItem* CHUDLVWindow::GetCell(int rowIndex, int column) const {
    if (rowIndex < 0 || rowIndex >= GetRowCount()) return nullptr;
    for (CHUDListViewItem* cell = rows_[rowIndex]; cell; cell = NextCell(cell))
        if (cell->GetColumn() == column) return cell;
    return nullptr;
}

void CHUDLVWindow::SelectByKey(int rowKey) {
    MarkDrawChanged();
    // The last row is the fallback for an unknown key. No event is fired for a selection made
    // here.
    selectedRow_ = rows_.empty() ? nullptr : rows_.back();
    for (CHUDListViewItem* head : rows_)
        if (head->GetRowKey() == rowKey) {
            selectedRow_ = head;
            break;
        }
}

// The gaps belong to no row: with heights 20 and 16 and no offset, the rows start at 2 and 24, and
// a point at y = 23 gives null.
CHUDListViewItem* CHUDLVWindow::RowFromPoint(const HUD_POSITION& point) const {
    const int width = columnSet_ ? columnSet_->GetTotalWidth() : 0;
    int top = clientOffset_.y + 2;
    for (CHUDListViewItem* head : rows_) {
        if (HUD_RECT(clientOffset_.x, top, width, head->GetRowHeight()).Contains(point)) return head;
        top += head->GetRowHeight() + 2;
    }
    return nullptr;
}

void CHUDLVWindow::FireItem(int eventId, void* item, void* second, int third) {
    CHUDItemEventArgs args(this, id_, eventId);
    args.item = item;
    args.second = second;
    args.third = third;
    FireNativeEvent(eventId, args);
}

// SelectedItem fires only when the row changes and carries the previous one; RowPressed follows on
// every press that hits a row. The code, 1 for the left button and 5 for the right, travels in the
// third value of SelectedItem.
void CHUDLVWindow::PressRow(CHUDMouseMsg& msg, int code) {
    CHUDListViewItem* row = RowFromPoint(msg.point);
    if (!row) return;
    std::weak_ptr<const char> alive = GetLifeToken();
    if (row != selectedRow_) {
        CHUDListViewItem* previous = selectedRow_;
        Change(selectedRow_, row);
        FireItem(HUDEvent::SelectedItem, row, previous, code);
        if (alive.expired()) return;
    }
    FireItem(HUDEvent::RowPressed, row, selectedRow_, 1);
}

void CHUDLVWindow::OnLeftButtonDown(CHUDMouseMsg& msg) {
    // Taken before the base call, since a handler run from there may delete this window;
    // afterwards only the local token can still be asked.
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnLeftButtonDown(msg);
    if (!alive.expired()) PressRow(msg, 1);
}

void CHUDLVWindow::OnRightButtonDown(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnRightButtonDown(msg);
    if (!alive.expired() && rightButtonSelects_) PressRow(msg, 5);
}

void CHUDLVWindow::OnRightButtonUp(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnRightButtonUp(msg);
    if (alive.expired()) return;
    // The menu needs a selected row, not a row under the cursor.
    if (selectedRow_ && GetPopupMenu()) GetPopupMenu()->PopupAt(msg.origin + msg.point, nullptr);
}

void CHUDLVWindow::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnLeftButtonDblClk(msg);
    // The point only has to lie on some row; the event carries the selected one.
    if (!alive.expired() && RowFromPoint(msg.point)) FireItem(HUDEvent::RowDoubleClicked, selectedRow_, nullptr, 12);
}

void CHUDLVWindow::OnMouseMove(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnMouseMove(msg);
    // The hover bar follows the row under the cursor, also over the part of a row no cell control covers.
    if (!alive.expired()) Change(hoverRow_, RowFromPoint(msg.point));
}

void CHUDLVWindow::OnMouseLeave() {
    CHUDContainer::OnMouseLeave();
    Change(hoverRow_, nullptr);
}

void CHUDLVWindow::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey != 0x26 && msg.virtualKey != 0x28) {
        CHUDContainer::OnKeyDown(msg);
        return;
    }
    // Both keys count as handled even when the selection cannot move. 0x26 steps to the row above
    // and 0x28 to the one below, without wrapping at either end.
    msg.handledBy = this;
    if (!selectedRow_) return;
    auto it = std::find(rows_.begin(), rows_.end(), selectedRow_);
    if (it == rows_.end()) return;
    CHUDListViewItem* next = nullptr;
    if (msg.virtualKey == 0x26 && it != rows_.begin()) next = *(it - 1);
    if (msg.virtualKey == 0x28 && it + 1 != rows_.end()) next = *(it + 1);
    if (!next || next == selectedRow_) return;
    CHUDListViewItem* previous = selectedRow_;
    Change(selectedRow_, next);
    FireItem(HUDEvent::SelectedItem, next, previous, 0);
}

// The position comes from the first cell's control, so a row without one gets no bar. For a
// control as tall as its row, at y = 24 and 20 high, the bar runs from 22 to 46 and covers the
// gaps on both sides.
void CHUDLVWindow::DrawBar(CHUDSplitRender& render, const CHUDSplitStyle* style, CHUDListViewItem* row,
                           const HUD_RECT& clip) {
    if (!row || !style || !row->GetControl()) return;
    HUD_POSITION at = row->GetControl()->GetScreenPos();
    at.x -= FirstCellIndent(row->GetControl()); // the bar starts with the row, not with its text
    render.SetStyle(style);
    render.SetSize(HUD_SIZE(columnSet_ ? columnSet_->GetTotalWidth() : 0, row->GetRowHeight() + 4));
    render.Draw(HUD_POSITION(at.x, at.y - 2), clip);
}

void CHUDLVWindow::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    if (drawHighlights_) {
        const HUD_RECT clip = Clipped(GetScreenRect(), context.clip);
        // A row both selected and hovered gets one combined bar in place of two on top of each
        // other.
        if (selectedRow_ && selectedRow_ == hoverRow_) {
            DrawBar(hoverSelectedRender_, hoverSelectedStyle_, selectedRow_, clip);
        } else {
            DrawBar(selectedRender_, selectedStyle_, selectedRow_, clip);
            DrawBar(hoverRender_, hoverStyle_, hoverRow_, clip);
        }
    }
    // The children come last so that they are drawn over the bars.
    DrawChildren(context);
}
