/*
 * Keeps column records next to the header controls they point to, and deletes those controls
 * through headerParent_ when a column is dropped, refilled or destroyed. totalWidth_ is a cached
 * sum, so a change to a width or to the column list has to end in Recount. The setters here stamp
 * a change before they check their arguments, so a rejected call still counts as one.
 */
#include "hudlib/HUDColumnSet.h"

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDContainer.h"

namespace {
const HUDColumnInfo kEmptyColumn;
}

CHUDColumnSet::CHUDColumnSet() {
    CHUDRes& res = CHUDRes_Instance();
    colorStyle = res.GetColorStyle(CHUDWindow::kDefaultStyleId);
    bgStyle = res.GetBGStyle(CHUDWindow::kDefaultStyleId);
    splitStyle = res.GetSplitStyle(CHUDWindow::kDefaultStyleId);
    fontStyle = res.GetFontStyle(CHUDWindow::kDefaultStyleId);
}

CHUDColumnSet::~CHUDColumnSet() {
    for (HUDColumnInfo& column : columns_) RemoveHeader(column.header);
}

// Without a header parent the control is left alone. Otherwise RemoveChild deletes it, so the
// caller must drop its pointer.
void CHUDColumnSet::RemoveHeader(CHUDWindow* header) {
    HUDMarkChanged();
    if (header && headerParent_) headerParent_->RemoveChild(header);
}

void CHUDColumnSet::Recount() {
    totalWidth_ = 0;
    for (const HUDColumnInfo& column : columns_) totalWidth_ += column.width;
}

int CHUDColumnSet::SetCount(int n) {
    HUDMarkChanged();
    if (n < 0) n = 0;
    const int count = GetCount();
    if (n == count) return 0;
    if (n < count) {
        // The controls go first, because resize discards the only pointers to them held here.
        for (int i = n; i < count; ++i) RemoveHeader(columns_[i].header);
        columns_.resize(n);
    } else {
        for (int i = count; i < n; ++i) {
            HUDColumnInfo column;
            column.height = headerHeight_;
            columns_.push_back(column);
        }
    }
    Recount();
    return 1;
}

int CHUDColumnSet::SetColumn(int index, int width, const CHUDString& title, CHUDWindow* header) {
    HUDMarkChanged();
    if (index < 0 || index >= GetCount()) return 0;
    HUDColumnInfo& column = columns_[index];
    column.width = width;
    column.height = headerHeight_;
    column.title = title;
    CHUDWindow* old = column.header;
    // Cleared before the removal so the record never points at a deleted control; passing the same
    // header again keeps it.
    column.header = nullptr;
    if (old && old != header) RemoveHeader(old);
    if (header) {
        header->SetSize(width, headerHeight_);
        column.header = header;
    }
    Recount();
    return 1;
}

int CHUDColumnSet::SetColumnWidth(int index, int width) {
    HUDMarkChanged();
    if (index < 0 || index >= GetCount()) return 0;
    columns_[index].width = width;
    Recount();
    return 1;
}

const HUDColumnInfo& CHUDColumnSet::GetColumn(int index) const {
    if (index < 0 || index >= GetCount()) return kEmptyColumn;
    return columns_[index];
}

// Widths 40, 60 and 30 put column 2 at 100. An index past the end gives the full 130, a negative
// one 0.
int CHUDColumnSet::GetColumnX(int index) const {
    int x = 0;
    for (int i = 0; i < index && i < GetCount(); ++i) x += columns_[i].width;
    return x;
}

void CHUDColumnSet::LayoutHeaders(const HUD_POSITION& origin) {
    int x = origin.x;
    for (HUDColumnInfo& column : columns_) {
        if (column.header) column.header->SetPos(x, origin.y);
        x += column.width;
    }
}
