// The multi-column table of the HUD: a row of column-header buttons, an inner window holding the rows
// of cells, and scroll bars that appear only when the rows do not fit. Rows sort per column with a
// compare function from the feature code; a header click sorts by its column, a second click reverses.
#pragma once

#include <cstdint>

#include "hudlib/HUDColumnSet.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDSplitRender.h"

class CHUDListViewItem;
class CHUDScrollBar;
class CHUDLabel;
class CHUDPicture;

// The header and the inner window are made in the constructor, so the inline methods use lv_
// without a test. The columns are held by value and shared by pointer with the inner window, which
// makes this object their owner.
class CHUDListView : public CHUDContainer {
public:
    static constexpr int kTypeId = 18;
    // The length of compare_ and ascending_. A view may have more columns, but those from index 50
    // on cannot be sorted.
    static constexpr int kSortColumns = 50;
    static constexpr int kHeaderIdBase = 5100;
    static constexpr int kScrollStep = 10;

    CHUDListView(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDListView() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;
    void SetPopupMenu(CHUDMenu* menu) override;
    CHUDMenu* GetPopupMenu() const override;

    // Columns.
    int SetColumnCount(int n);
    // The column must already exist through SetColumnCount; an index outside the count returns 0
    // and creates no button.
    int SetColumnInfo(int column, int width, const CHUDString& title, const CHUDString& tips);
    void SetColumnHeight(int height);
    int SetColumnCaption(int column, const CHUDString& text);
    const HUDColumnInfo& GetColumnInfo(int column) const { return columns_.GetColumn(column); }
    int GetColumnCount() const { return columns_.GetCount(); }
    void SetColumnColorStyle(int id);
    void SetColumnBGStyle(int id);
    void SetColumnSplitStyle(int id);
    void SetColumnFontStyle(int id);
    void ShowHeader(bool show);

    // Rows and cells.
    CHUDListViewItem* InsertRow(int rowKey, int column, CHUDWindow* control, std::intptr_t data2, std::int32_t data);
    // A static method that takes its view as an argument and returns null when that is null, so
    // the result needs a check before use.
    static CHUDLabel* AddCellLabel(CHUDListView* view, int column, const CHUDString& text, std::uint32_t format);
    static CHUDPicture* AddCellPicture(CHUDListView* view, int bgStyleId);
    int DeleteRow(CHUDListViewItem* head, bool deleteControls);
    void DeleteAllRows(bool deleteControls);
    CHUDListViewItem* GetItem(int rowKey, int column) const { return lv_->FindCell(rowKey, column); }
    CHUDListViewItem* GetCell(int rowIndex, int column) const { return lv_->GetCell(rowIndex, column); }
    CHUDListViewItem* FindItem(int column, int data) const { return lv_->FindCellByValue(column, data); }
    int GetRowCount() const { return lv_->GetRowCount(); }
    CHUDListViewItem* GetSelectedRow() const { return lv_->GetSelectedRow(); }
    void SetSelectedRow(CHUDListViewItem* head) { lv_->SetSelectedRow(head); }
    void SelectRowByKey(int key) { lv_->SelectByKey(key); }
    void SetHoverItemSplitStyle(int id);
    void SetSelectedItemSplitStyle(int id);
    void SetHoverSelectedItemSplitStyle(int id);
    void SetRowHighlight(bool on) { lv_->SetDrawHighlights(on ? 1 : 0); }

    // Sorting.
    void SetColumnSortFunc(int column, const CHUDLVWindow::RowCompare& compare);
    void SortByColumn(int column);
    void Resort();
    void ResetSort();
    int GetSortedColumn() const { return sortedColumn_; }
    // False means descending, not sorted or out of range alike; GetSortedColumn helps to tell the
    // first two apart.
    bool IsColumnAscending(int column) const { return column >= 0 && column < kSortColumns && ascending_[column] != 0; }

    // Scrolling and size.
    // Moves the content and the vertical bar; while the bar shows, the content stops where the bar does.
    void ScrollTo(const HUD_POSITION& offset);
    void SyncScrollBars();
    // Returns false while no vertical bar shows, and then leaves both arguments untouched, so
    // callers should give them a value beforehand.
    bool GetVScrollInfo(int& position, int& maximum) const;
    void GetPreferredSize(HUD_SIZE& size);
    CHUDLVWindow* GetLVWindow() const { return lv_; }
    CHUDContainer* GetHeaderContainer() const { return header_; }
    CHUDScrollBar* GetVScrollBar() const { return vScroll_; }
    CHUDScrollBar* GetHScrollBar() const { return hScroll_; }

private:
    void LayoutHeader();
    void LayoutView();
    void OnHeaderClick(CHUDEventArgs* args);
    void OnInnerItem(CHUDItemEventArgs* args);
    void OnHScroll(CHUDValueEventArgs* args);
    void OnVScroll(CHUDValueEventArgs* args);
    void ClearAscending();
    CHUDScrollBar* MakeBar(bool vertical);

    // Holds no lasting layout of its own: each method that needs it first sets the current size
    // and style again.
    CHUDSplitRender background_;
    CHUDColumnSet columns_;
    CHUDContainer* header_ = nullptr;
    CHUDLVWindow* lv_ = nullptr;
    // Both bars stay null until LayoutView first needs them and are hidden when unneeded, so code
    // must test the pointer and then IsVisible.
    CHUDScrollBar* vScroll_ = nullptr;
    CHUDScrollBar* hScroll_ = nullptr;
    // An empty entry marks a column that cannot be sorted; clicking its header changes nothing.
    CHUDLVWindow::RowCompare compare_[kSortColumns];
    // At most one entry is 1, because the whole array is cleared before a flag is set. After a
    // descending sort all are 0, and sortedColumn_ alone tells which column was used.
    std::uint8_t ascending_[kSortColumns] = {};
    // The column Resort goes by, or -1 when none was chosen or ResetSort was called. It can name a
    // column without a compare function, which Resort then ignores.
    int sortedColumn_ = -1;
    // These four are ids and not pointers; they are looked up in CHUDRes each time SetColumnInfo
    // makes a button.
    int headerColorStyle_ = kDefaultStyleId;
    int headerBGStyle_ = kDefaultStyleId;
    int headerSplitStyle_ = kDefaultStyleId;
    int headerFontStyle_ = kDefaultStyleId;
};
