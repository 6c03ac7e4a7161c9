// The inner window of a tree: the items of text under an invisible, expanded root laid out at
// (-20, 0), each level indented by 20 pixels, drawn by the window itself. A click selects (117) and
// toggles; the expander toggles only (event 4).
#pragma once

#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDItem;
class CHUDTreeItem;

class CHUDTreeWindow : public CHUDWindow {
public:
    static constexpr int kTypeId = 40;
    static constexpr int kRootX = -20;

    CHUDTreeWindow(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDTreeWindow() override;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;

    CHUDTreeItem* InsertItem(const CHUDString& text, int position);
    CHUDTreeItem* InsertChildItem(CHUDItem* parent, const CHUDString& text, int position);
    int DeleteItem(CHUDItem* item);
    int DeleteChildItem(CHUDItem* parent, CHUDItem* item);
    void DeleteAllItems();
    int Expand(CHUDItem* item);
    void ExpandAll();
    void CollapseAll();
    // Null clears the selection.
    int SelectItem(CHUDItem* item);
    CHUDTreeItem* ItemFromPoint(const HUD_POSITION& point, bool& onExpander) const;
    HUD_SIZE GetContentSize() const;
    bool GetItemPos(HUD_POSITION& out, CHUDItem* item) const;
    void Relayout();

    CHUDTreeItem* GetRoot() const { return root_; }
    CHUDTreeItem* GetHoverItem() const { return hovered_; }
    CHUDTreeItem* GetSelectedItem() const { return selected_; }
    void ForgetItem(CHUDTreeItem* item);
    static CHUDTreeItem* AsTreeItem(CHUDItem* item);

private:
    HUD_POSITION RootOrigin() const;

    CHUDTreeItem* root_ = nullptr;
    CHUDTreeItem* hovered_ = nullptr;
    CHUDTreeItem* selected_ = nullptr;
};
