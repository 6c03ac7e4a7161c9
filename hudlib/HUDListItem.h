// One row of a list, or one cell of a row: a text in the owner window's font, and for a row the cells
// of its further columns.
#pragma once

#include <vector>

#include "hudlib/HUDItem.h"
#include "hudlib/HUDString.h"

class CHUDTextBlock;

class CHUDListItem : public CHUDItem {
public:
    CHUDListItem(CHUDWindow* owner, CHUDListItem* parentItem, const CHUDString& text);
    ~CHUDListItem() override;

    // Lays the text out to the given rectangle's size and draws it at origin, clipped.
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) override;
    void DrawIn(const HUD_RECT& rect, const HUD_RECT& clip);

    void SetText(const CHUDString& text);
    const CHUDString& GetText() const;
    // Null when the position is outside 0..count.
    CHUDListItem* InsertSubItem(const CHUDString& text, int position);
    CHUDListItem* GetSubItem(int index) const;
    int GetSubItemCount() const { return static_cast<int>(subItems_.size()); }

private:
    std::vector<CHUDListItem*> subItems_;
    CHUDTextBlock* text_ = nullptr;
};
