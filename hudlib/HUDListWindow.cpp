/*
 * Keeps the rows of a list, draws them from top to bottom and turns mouse and keyboard input into
 * selection events. Hit testing and drawing step through the rows in the same order and with the
 * same heights, so a click finds the row seen there. The list deletes its rows but not the column
 * set, which supplies the widths. Event handlers run in the middle of these methods and may refill
 * or destroy the list, which is why row pointers need care after an event.
 */
#include "hudlib/HUDListWindow.h"

#include <algorithm>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDColumnSet.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDMenu.h"

namespace {

// The overlap of two rectangles. Without one the size is held at zero instead of going negative:
// spans 0 to 100 and 150 to 200 give a left of 150, a right of 100 and a width of 0.
HUD_RECT Clipped(const HUD_RECT& a, const HUD_RECT& b) {
    const int left = std::max(a.pos.x, b.pos.x);
    const int top = std::max(a.pos.y, b.pos.y);
    const int right = std::min(a.pos.x + a.size.width, b.pos.x + b.size.width);
    const int bottom = std::min(a.pos.y + a.size.height, b.pos.y + b.size.height);
    return HUD_RECT(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// The room left of a cell's text inside its column.
constexpr int kCellTextInset = 4;

HUD_RECT CellTextRect(int x, int y, int width, int height) {
    // A column no wider than the inset gets none, so its text keeps some width. A width of 60
    // gives text 4 pixels in and 56 wide; a width of 4 stays 4.
    const int inset = width > kCellTextInset ? kCellTextInset : 0;
    return HUD_RECT(x + inset, y, width - inset, height);
}

} // namespace

CHUDListWindow::CHUDListWindow(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(kTypeId, parent, id, rect) {}

CHUDListWindow::~CHUDListWindow() {
    for (CHUDListItem* row : rows_) delete row;
    rows_.clear();
}

int CHUDListWindow::SetColumnSet(CHUDColumnSet* set) {
    MarkDrawChanged();
    columnSet_ = set;
    sizesValid_ = 0;
    return 1;
}

// A position equal to the item count appends; anything beyond it returns null. The row gets its
// cells from the column set as it is now, so the set should be attached and counted first: three
// columns give the row's own text plus sub items 0 and 1.
CHUDListItem* CHUDListWindow::InsertItem(const CHUDString& text, int position) {
    MarkDrawChanged();
    if (position < 0 || position > GetItemCount()) return nullptr;
    auto* row = new CHUDListItem(this, nullptr, text);
    const int columns = columnSet_ ? columnSet_->GetCount() : 1;
    for (int i = 1; i < columns; ++i) row->InsertSubItem(CHUDString(), i - 1);
    rows_.insert(rows_.begin() + position, row);
    sizesValid_ = 0;
    return row;
}

int CHUDListWindow::SetItemText(CHUDItem* item, const CHUDString& text) {
    MarkDrawChanged();
    auto* row = dynamic_cast<CHUDListItem*>(item);
    if (!row) return 0;
    row->SetText(text);
    sizesValid_ = 0;
    return 1;
}

int CHUDListWindow::DeleteAllItems() {
    MarkDrawChanged();
    if (rows_.empty()) return 0;
    // Both pointers are cleared before the rows go, so that neither is left pointing at a deleted
    // row.
    hovered_ = nullptr;
    selected_ = nullptr;
    for (CHUDListItem* row : rows_) delete row;
    rows_.clear();
    // Lets PressRow see that its row was deleted during an event, even if the list has been filled
    // again since.
    ++emptied_;
    sizesValid_ = 0;
    return 1;
}

CHUDListItem* CHUDListWindow::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return rows_[index];
}

// The sum is cached until a change clears sizesValid_. The width comes from the columns and not
// from the texts.
const HUD_SIZE& CHUDListWindow::GetContentSize() {
    if (!sizesValid_) {
        int height = 0;
        for (CHUDListItem* row : rows_) height += row->GetSize().height;
        contentSize_ = HUD_SIZE(columnSet_ ? columnSet_->GetTotalWidth() : 0, height);
        sizesValid_ = 1;
    }
    return contentSize_;
}

CHUDListItem* CHUDListWindow::ItemFromPoint(const HUD_POSITION& point) {
    const int width = columnSet_ ? columnSet_->GetTotalWidth() : 0;
    // Starts at the scroll offset, which is negative once scrolled. With rows 20 high and an
    // offset of -30, the tops are -30, -10 and 10, so a point at y 15 hits the third row.
    int top = clientOffset_.y;
    for (CHUDListItem* row : rows_) {
        const int h = row->GetSize().height;
        if (HUD_RECT(clientOffset_.x, top, width, h).Contains(point)) return row;
        top += h;
    }
    return nullptr;
}

int CHUDListWindow::IndexOf(const CHUDItem* row) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == row) return static_cast<int>(i);
    return -1;
}

void CHUDListWindow::Fire(int eventId, void* item, void* second, int third) {
    CHUDItemEventArgs args(this, id_, eventId);
    args.item = item;
    args.second = second;
    args.third = third;
    FireEvent(eventId, args);
}

void CHUDListWindow::Select(CHUDListItem* row, int code) {
    MarkDrawChanged();
    CHUDListItem* previous = selected_;
    // Set before the event, so a handler that asks for the selection sees the new row; the old one
    // travels as the second argument, null if there was none.
    selected_ = row;
    Fire(HUDEvent::SelectedItem, row, previous, code);
}

void CHUDListWindow::PressRow(CHUDMouseMsg& msg, int code) {
    CHUDListItem* row = ItemFromPoint(msg.point);
    if (!row) return;
    // The token covers the destruction of the whole window and emptied_ the loss of its rows;
    // either one ends the press without RowPressed. Pressing the row already selected raises
    // RowPressed alone.
    std::weak_ptr<const char> alive = GetLifeToken();
    if (row != selected_) {
        // A handler of the selection may run frames (a modal question) in which the list is refilled:
        // the pressed row is then gone.
        const std::uint32_t emptied = emptied_;
        Select(row, code);
        if (alive.expired() || emptied != emptied_) return;
    }
    Fire(HUDEvent::RowPressed, row, selected_, code);
}

void CHUDListWindow::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    PressRow(msg, 1);
}

void CHUDListWindow::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnRightButtonDown(msg);
    if (rightButtonSelects_) PressRow(msg, 5);
}

void CHUDListWindow::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnRightButtonUp(msg);
    if (selected_ && GetPopupMenu()) GetPopupMenu()->PopupAt(msg.origin + msg.point, nullptr);
}

void CHUDListWindow::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDblClk(msg);
    if (CHUDListItem* row = ItemFromPoint(msg.point)) Fire(HUDEvent::RowDoubleClicked, row, nullptr, 12);
}

void CHUDListWindow::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    Change(hovered_, ItemFromPoint(msg.point));
}

void CHUDListWindow::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    Change(hovered_, nullptr);
}

void CHUDListWindow::OnKeyDown(CHUDKeyMsg& msg) {
    // 0x26 and 0x28 are the Windows virtual key codes for Up and Down; other keys are left to the
    // base class.
    if (msg.virtualKey != 0x26 && msg.virtualKey != 0x28) {
        CHUDWindow::OnKeyDown(msg);
        return;
    }
    msg.handledBy = this;
    // This is -1 without a selection, in which case Down picks the first row and Up does nothing.
    // At either end the selection stays, with no wrap and no event.
    const int index = IndexOf(selected_);
    CHUDListItem* next = nullptr;
    if (msg.virtualKey == 0x26) {
        if (index > 0) next = rows_[index - 1];
    } else if (index < 0) {
        next = rows_.empty() ? nullptr : rows_.front();
    } else if (index + 1 < GetItemCount()) {
        next = rows_[index + 1];
    }
    if (next && next != selected_) Select(next, 0);
}

void CHUDListWindow::Draw(const CHUDDrawContext& context) {
    if (!visible_ || !columnSet_) return;
    const HUD_RECT clip = Clipped(GetScreenRect(), context.clip);
    const HUD_POSITION origin = GetScreenPos() + clientOffset_;
    const int width = columnSet_->GetTotalWidth();
    int y = origin.y;
    for (CHUDListItem* row : rows_) {
        const int h = row->GetSize().height;
        const HUD_RECT rect(origin.x, y, width, h);
        if (rect.Contains(clip)) {
            const bool hovered = row == hovered_;
            const bool selected = row == selected_;
            if (hovered || selected) {
                // The case of both is tested first, otherwise a selected row under the mouse would
                // get the plain hover style.
                const int style = hovered && selected ? 2112 : hovered ? 2110 : 2111;
                highlight_.SetStyle(CHUDRes_Instance().GetSplitStyle(style));
                highlight_.SetSize(HUD_SIZE(width, h));
                highlight_.Draw(rect.pos, clip);
            }
            // Each cell's text stands a few pixels in from its column's left edge: flush with it, the first
            // letter touched the highlight's frame and the header button's border above it.
            int x = origin.x;
            row->DrawIn(CellTextRect(x, y, columnSet_->GetColumn(0).width, h), clip);
            for (int i = 0; i < row->GetSubItemCount(); ++i) {
                // Sub item i belongs to column i + 1, so x first moves past column i. With widths
                // 50, 30 and 40, sub item 0 starts its column at 50 and sub item 1 at 80.
                x += columnSet_->GetColumn(i).width;
                row->GetSubItem(i)->DrawIn(CellTextRect(x, y, columnSet_->GetColumn(i + 1).width, h), clip);
            }
        }
        // Rows that are not drawn still count, or those after them would move up.
        y += h;
    }
}
