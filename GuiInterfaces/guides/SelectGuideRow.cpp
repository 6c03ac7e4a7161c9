/*
 * Walks the rows from the top and adds up the heights of those passed, so that on a match the sum
 * is the found row's offset in the content.
 */
#include "GuiInterfaces/guides/SelectGuideRow.h"

#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDLVWindow.h"

bool SelectGuideRow(CHUDListView* view, std::uint32_t guideId) {
    if (!view) return false;
    CHUDListViewItem* found = nullptr;
    int top = 0;
    for (int row = 0; row < view->GetRowCount(); ++row) {
        CHUDListViewItem* cell = view->GetCell(row, 0);
        if (!cell) continue;
        if (static_cast<std::uint32_t>(cell->GetData()) == guideId) {
            found = cell;
            break;
        }
        if (cell->GetControl()) top += cell->GetControl()->GetSize().height;
    }
    if (!found) return false;
    view->SetSelectedRow(found);
    const int v = view->GetLVWindow()->GetSize().height;
    const int c = view->GetLVWindow()->GetContentSize().height;
    if (c > v) {
        // With a view of 100 and content of 250, a row at 200 scrolls to 150, one at 120 to 120.
        const int t = top > v && c - top < v ? c - v : top;
        view->ScrollTo(HUD_POSITION(view->GetLVWindow()->GetClientOffset().x, -t));
    }
    return true;
}
