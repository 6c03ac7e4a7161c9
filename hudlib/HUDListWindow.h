// The rows of a list: text rows with one cell per further column, drawn under the column set with the
// hover and selection highlights; mouse and arrow keys select rows and fire 117, 119 and 120.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDColumnSet;
class CHUDItem;
class CHUDListItem;

class CHUDListWindow : public CHUDWindow {
public:
    static constexpr int kTypeId = 19;

    CHUDListWindow(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDListWindow() override;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    int SetColumnSet(CHUDColumnSet* set);
    // Null when the position is outside 0..row count.
    CHUDListItem* InsertItem(const CHUDString& text, int position);
    int SetItemText(CHUDItem* item, const CHUDString& text);
    // 0 when there were no rows.
    int DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    CHUDListItem* GetItem(int index) const;
    void SetSelectedItem(CHUDListItem* row) { Change(selected_, row); }
    CHUDListItem* GetSelectedItem() const { return selected_; }
    CHUDListItem* GetHoverItem() const { return hovered_; }
    void SetRightButtonSelect(int flag) { Change(rightButtonSelects_, flag); }
    const HUD_SIZE& GetContentSize();
    // The row under a point in window coordinates.
    CHUDListItem* ItemFromPoint(const HUD_POSITION& point);
    int IndexOf(const CHUDItem* row) const;

private:
    void PressRow(CHUDMouseMsg& msg, int code);
    void Fire(int eventId, void* item, void* second, int third);
    void Select(CHUDListItem* row, int code);

    std::vector<CHUDListItem*> rows_;
    std::uint32_t emptied_ = 0; // times the rows were all deleted
    CHUDListItem* hovered_ = nullptr;
    CHUDListItem* selected_ = nullptr;
    CHUDSplitRender highlight_;
    int sizesValid_ = 0;
    HUD_SIZE contentSize_;
    CHUDColumnSet* columnSet_ = nullptr;
    int rightButtonSelects_ = 1;
};
