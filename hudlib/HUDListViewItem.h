// One cell of a list view: the row key, the column, the row height (kept in the row's first cell) and
// the cell's control, a window inside the list view's inner window that draws itself. The cells of one
// row are chained left to right through the item's next link.
#pragma once

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDItem.h"

class CHUDListViewItem : public CHUDItem {
public:
    CHUDListViewItem(CHUDWindow* owner, int rowKey, int column, CHUDWindow* control)
        : CHUDItem(owner, kListViewItem), rowKey_(rowKey), column_(column), control_(control) {}

    void Draw(const HUD_POSITION&, const HUD_RECT&, int) override {}

    int GetRowKey() const { return rowKey_; }
    int GetColumn() const { return column_; }
    int GetRowHeight() const { return rowHeight_; }
    void SetRowHeight(int height) {
        HUDMarkChanged();
        rowHeight_ = height;
    }
    CHUDWindow* GetControl() const { return control_; }
    void SetControl(CHUDWindow* control) { control_ = control; }
    // The cell n columns to the right, or null.
    static CHUDListViewItem* GetNext(CHUDListViewItem* cell, int n);

private:
    int rowKey_ = 0;
    int column_ = 0;
    int rowHeight_ = 0;
    CHUDWindow* control_ = nullptr;
};
