// The inner window of a tree view: the item hierarchy under an invisible, expanded root laid out at
// (-40, 0), each level indented by 40 pixels. It positions the item controls, draws expanders and
// highlights, and turns clicks into expansion (event 4) and selection (event 117).
#pragma once

#include "hudlib/HUDContainer.h"

class CHUDItem;
class CHUDTreeViewItem;

class CHUDTreeViewWindow : public CHUDContainer {
public:
    static constexpr int kTypeId = 39;
    static constexpr int kRootX = -40;

    CHUDTreeViewWindow(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDTreeViewWindow() override;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;

    CHUDTreeViewItem* InsertItem(CHUDWindow* control, int position);
    CHUDTreeViewItem* InsertChildItem(CHUDItem* parent, CHUDWindow* control, int position);
    int DeleteItem(CHUDItem* item);
    int DeleteChildItem(CHUDItem* parent, CHUDItem* item);
    void DeleteAllItems();
    int Expand(CHUDItem* item);
    int Collapse(CHUDItem* item);
    void ExpandAll();
    void CollapseAll();
    int SelectItem(CHUDItem* item);
    bool GetItemPos(HUD_POSITION& out, CHUDItem* item) const;
    // Client coordinates.
    CHUDTreeViewItem* ItemFromPoint(const HUD_POSITION& point, bool& onExpander) const;
    HUD_SIZE GetContentSize() const;
    void SetSelectOnClick(int flag) { Change(selectOnClick_, flag); }
    void SetHoverTracking(int flag) { Change(hoverTracking_, flag); }
    bool IsHoverTracking() const { return hoverTracking_ != 0; }
    void Relayout();
    void RecomputeSizes();

    CHUDTreeViewItem* GetRoot() const { return root_; }
    CHUDTreeViewItem* GetHoverItem() const { return hovered_; }
    CHUDTreeViewItem* GetSelectedItem() const { return selected_; }
    // An item being deleted leaves the hover and selection.
    void ForgetItem(CHUDTreeViewItem* item);
    static CHUDTreeViewItem* AsTreeViewItem(CHUDItem* item);

private:
    void FireLayoutChanged();

    CHUDTreeViewItem* root_ = nullptr;
    CHUDTreeViewItem* hovered_ = nullptr;
    CHUDTreeViewItem* selected_ = nullptr;
    int selectOnClick_ = 1;
    int hoverTracking_ = 1;
};
