// The inner window of a list view: the rows of cells laid out under the column set (rows start at
// y = 2 with 2-pixel gaps, cell controls are moved and never resized), the hover and selection
// highlights, and mouse and arrow keys turned into row events (117, 119, 120) for its native handlers.
#pragma once

#include <functional>
#include <vector>

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDSplitRender.h"

class CHUDColumnSet;
class CHUDListViewItem;

class CHUDLVWindow : public CHUDContainer {
public:
    static constexpr int kTypeId = 20;
    // Answers whether the first row goes before the second.
    using RowCompare = std::function<bool(const CHUDListViewItem* a, const CHUDListViewItem* b)>;

    CHUDLVWindow(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDLVWindow() override;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    // 0 when refused: a column beyond the last, or no cell of the column before in the same row.
    int AddRow(CHUDListViewItem* cell);
    // Deletes the row's cells; their controls are taken out of the window and deleted only with
    // `deleteControls`. 1 when the row was found.
    int RemoveRow(CHUDListViewItem* head, bool deleteControls);
    void Clear(bool deleteControls);
    void Relayout();
    void Reverse();
    // A merge sort (platform/MergeSort.h): stable for a strict order, and well defined for the row
    // comparators of the dialogs that answer true for equal rows, where a standard-library sort needs a
    // strict order. A null function does nothing.
    void Sort(const RowCompare& compare);
    CHUDListViewItem* FindCell(int rowKey, int column) const;
    CHUDListViewItem* FindCellByValue(int column, int value) const;
    CHUDListViewItem* GetCell(int rowIndex, int column) const;
    void SelectByKey(int rowKey);
    CHUDListViewItem* GetSelectedRow() const { return selectedRow_; }
    void SetSelectedRow(CHUDListViewItem* head) { Change(selectedRow_, head); }
    CHUDListViewItem* GetHoverRow() const { return hoverRow_; }
    int SetColumnSet(CHUDColumnSet* set) {
        columnSet_ = set;
        return 1;
    }
    const HUD_SIZE& GetContentSize() const { return contentSize_; }
    const std::vector<CHUDListViewItem*>& GetRows() const { return rows_; }
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    // The row under a point in window coordinates, or null.
    CHUDListViewItem* RowFromPoint(const HUD_POSITION& point) const;

    void SetHoverStyle(const CHUDSplitStyle* style) { Change(hoverStyle_, style); }
    void SetSelectedStyle(const CHUDSplitStyle* style) { Change(selectedStyle_, style); }
    void SetHoverSelectedStyle(const CHUDSplitStyle* style) { Change(hoverSelectedStyle_, style); }
    const CHUDSplitStyle* GetHoverStyle() const { return hoverStyle_; }
    const CHUDSplitStyle* GetSelectedStyle() const { return selectedStyle_; }
    const CHUDSplitStyle* GetHoverSelectedStyle() const { return hoverSelectedStyle_; }
    void SetRightButtonSelect(int flag) { Change(rightButtonSelects_, flag); }
    void SetDrawHighlights(int flag) { Change(drawHighlights_, flag); }

private:
    void DeleteRowCells(CHUDListViewItem* head, bool deleteControls);
    void PressRow(CHUDMouseMsg& msg, int code);
    void FireItem(int eventId, void* item, void* second, int third);
    void DrawBar(CHUDSplitRender& render, const CHUDSplitStyle* style, CHUDListViewItem* row, const HUD_RECT& clip);

    std::vector<CHUDListViewItem*> rows_;
    CHUDListViewItem* hoverRow_ = nullptr;
    CHUDListViewItem* selectedRow_ = nullptr;
    CHUDColumnSet* columnSet_ = nullptr;
    HUD_SIZE contentSize_;
    int dirty_ = 0;
    CHUDSplitRender selectedRender_;
    CHUDSplitRender hoverRender_;
    CHUDSplitRender hoverSelectedRender_;
    const CHUDSplitStyle* hoverStyle_ = nullptr;
    const CHUDSplitStyle* hoverSelectedStyle_ = nullptr;
    const CHUDSplitStyle* selectedStyle_ = nullptr;
    int rightButtonSelects_ = 1;
    int drawHighlights_ = 1;
};
