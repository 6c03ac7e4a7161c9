// A multi-column list: a header row of column buttons over a list window of text rows, with scroll
// bars that appear only when the rows do not fit. It keeps per-column sort state but does not reorder
// its rows.
#pragma once

#include <cstdint>
#include <functional>

#include "hudlib/HUDColumnSet.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDSplitRender.h"

class CHUDItem;
class CHUDListItem;
class CHUDListWindow;
class CHUDScrollBar;

// Callers add rows and columns here, not on the inner windows, because these methods also renew
// the layout. The column count has to be set before SetColumnInfo can fill a column.
class CHUDList : public CHUDContainer {
public:
    static constexpr int kTypeId = 17;
    static constexpr int kListWindowId = 5000;
    static constexpr int kHeaderId = 5001;
    static constexpr int kHScrollId = 5002;
    static constexpr int kVScrollId = 5003;
    // Header button ids run upwards from here, one for each column index, clear of the four fixed
    // child ids above.
    static constexpr int kHeaderIdBase = 5100;
    // Size of the sort arrays, not a limit on columns: a column from index 50 on can have a header
    // but no sort state.
    static constexpr int kSortColumns = 50;
    using RowCompare = std::function<bool(const CHUDListItem* a, const CHUDListItem* b)>;

    CHUDList(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDList() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void SetFocus(int flag) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;
    void SetPopupMenu(CHUDMenu* menu) override;
    CHUDMenu* GetPopupMenu() const override;

    int SetColumnCount(int n);
    // Returns 0 for a column outside the current count or one the column set refuses.
    int SetColumnInfo(int column, int width, const CHUDString& caption);
    int GetColumnCount() const { return columns_.GetCount(); }
    int GetColumnWidth(int column) const { return columns_.GetColumn(column).width; }
    void SetHeaderHeight(int height);
    void SetHeaderStyles(const CHUDColorStyle* colour, const CHUDBGStyle* background, const CHUDSplitStyle* split,
                         const CHUDFontStyle* font);

    // Appends a row and stores the value as its data; null when no row was made.
    CHUDListItem* InsertItem(const CHUDString& text, std::int32_t value);
    int SetItemText(CHUDItem* item, const CHUDString& text);
    int DeleteAllItems();
    CHUDListItem* GetItem(int index) const;
    int GetItemCount() const;
    CHUDListItem* GetChildItem(CHUDItem* item, int index) const;
    const CHUDString& GetItemText(CHUDItem* item) const;
    CHUDListItem* SelectItemAt(int index);
    void SetSelectedItem(CHUDListItem* item);
    CHUDListItem* GetSelectedItem() const;
    int IndexOf(const CHUDItem* item) const;
    void StretchLastColumn();

    // Sort state: a column's compare function and its ascending flag (the list never sorts).
    void SetColumnSortFunc(int column, const RowCompare& compare);
    // An index outside the sort arrays reads as not ascending.
    bool IsColumnAscending(int column) const { return column >= 0 && column < kSortColumns && ascending_[column] != 0; }

    CHUDListWindow* GetListWindow() const { return listWindow_; }
    CHUDContainer* GetHeader() const { return header_; }
    // Null until Layout has first needed this bar, and possibly hidden afterwards; the same holds
    // for the horizontal one.
    CHUDScrollBar* GetVScrollBar() const { return vScroll_; }
    CHUDScrollBar* GetHScrollBar() const { return hScroll_; }
    void Layout();

private:
    void LayoutHeader();
    // Not const, because it updates background_ before asking it for the inner rectangle.
    HUD_RECT ClientArea();
    void OnHeaderClick(CHUDEventArgs* args);
    void OnWindowItem(CHUDItemEventArgs* args);
    void OnHScroll(CHUDValueEventArgs* args);
    void OnVScroll(CHUDValueEventArgs* args);

    // Serves both for drawing the frame and for finding the area inside it.
    CHUDSplitRender background_;
    CHUDListWindow* listWindow_ = nullptr;
    CHUDContainer* header_ = nullptr;
    CHUDScrollBar* vScroll_ = nullptr;
    CHUDScrollBar* hScroll_ = nullptr;
    CHUDColumnSet columns_;
    // Styles for header buttons still to be made; the list points to them and does not delete
    // them.
    const CHUDColorStyle* headerColor_ = nullptr;
    const CHUDBGStyle* headerBG_ = nullptr;
    const CHUDSplitStyle* headerSplit_ = nullptr;
    const CHUDFontStyle* headerFont_ = nullptr;
    RowCompare compare_[kSortColumns];
    // Nonzero for at most one column, as a header click clears the whole array before setting a
    // flag.
    std::uint8_t ascending_[kSortColumns] = {};
};
