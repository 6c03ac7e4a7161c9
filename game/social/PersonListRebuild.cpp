/*
 * Refills a list view in place, in a fixed order: the constructor empties it, Label and Insert add
 * the cells, and Finish sorts and scrolls. The object holds a reference to the view, which must
 * outlive it, and nextRow_ follows the highest row key used. The static helpers need no rebuild in
 * progress: they read a removal message and the selected row.
 */
#include "game/social/PersonListRebuild.h"

#include <algorithm>

#include "engine/LTMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"

PersonListRebuild::PersonListRebuild(CHUDListView& view) : view_(view) {
    int maximum = 0;
    // Read while the old rows still exist; after the deletion it would describe an empty list.
    hadScroll_ = view_.GetVScrollInfo(scrollPos_, maximum);
    view_.DeleteAllRows(true);
}

const CHUDColorStyle* PersonListRebuild::RowColor(bool online) {
    return CHUDRes_Instance().GetColorStyle(online ? kOnlineColor : kOfflineColor);
}

CHUDLabel* PersonListRebuild::Label(int column, const CHUDString& text, bool online, std::uint32_t format) {
    CHUDLabel* label = CHUDListView::AddCellLabel(&view_, column, text, format);
    if (label) label->SetColorStyle(RowColor(online));
    return label;
}

void PersonListRebuild::Insert(int row, int column, CHUDWindow* cell, std::int32_t value) {
    if (!cell) return;
    view_.InsertRow(row, column, cell, 0, value);
    // Further cells of the same row leave the key alone, and keys may come out of order: rows 0,
    // 2, 1 give 3. A null cell returns earlier and uses up no key.
    nextRow_ = std::max(nextRow_, row + 1);
}

int PersonListRebuild::NextRow() const {
    return nextRow_;
}

void PersonListRebuild::Finish(int defaultColumn) {
    if (view_.GetSortedColumn() >= 0)
        view_.Resort();
    else
        view_.SortByColumn(defaultColumn);
    // Done after sorting and before the range is read, so that the maximum below belongs to the
    // new rows.
    view_.SyncScrollBars();
    int position = 0;
    int maximum = 0;
    // The old position is capped at the new maximum, so a shortened list ends at its bottom: 300
    // noted with a maximum of 120 scrolls to -120.
    if (hadScroll_ && view_.GetVScrollInfo(position, maximum))
        view_.ScrollTo(HUD_POSITION(0, -std::min(scrollPos_, maximum)));
}

bool PersonListRebuild::RemovalConcerns(engine::MessageReader* reader, std::uint32_t bits) {
    if (!reader) return false;
    // The id is not needed here, but its bits must be consumed to reach the flags.
    reader->TakeBits64(64);
    const std::uint32_t flags = reader->TakeBits(32);
    return !reader->Overrun() && (flags & bits) != 0;
}

bool PersonListRebuild::SelectedPerson(const CHUDListView* view, int nameColumn, std::wstring& name,
                                       std::uint32_t& characterId) {
    CHUDListViewItem* head = view ? view->GetSelectedRow() : nullptr;
    // For column 0 the row's head is itself the name cell; the id is read from the head whichever
    // column holds the name.
    CHUDListViewItem* cell = head && nameColumn > 0 ? CHUDListViewItem::GetNext(head, nameColumn) : head;
    auto* label = cell ? dynamic_cast<CHUDLabel*>(cell->GetControl()) : nullptr;
    if (!label) return false;
    name = label->GetCaption();
    characterId = static_cast<std::uint32_t>(head->GetData());
    return true;
}
