// A hierarchical list whose items each carry a control: an inner window holding the items and scroll
// bars shown only when the content does not fit (vertical id 5001, horizontal id 5002).
#pragma once

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDSplitRender.h"

class CHUDItem;
class CHUDScrollBar;
class CHUDTreeViewItem;
class CHUDTreeViewWindow;

class CHUDTreeView : public CHUDContainer {
public:
    static constexpr int kTypeId = 38;
    static constexpr int kWindowId = 5000;
    static constexpr int kVScrollId = 5001;
    static constexpr int kHScrollId = 5002;

    CHUDTreeView(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDTreeView() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void SetBGStyle(const CHUDBGStyle* style) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    CHUDTreeViewItem* InsertItem(CHUDWindow* control, int position);
    CHUDTreeViewItem* InsertChildItem(CHUDItem* parent, CHUDWindow* control, int position);
    int DeleteItem(CHUDItem* item);
    int DeleteChildItem(CHUDItem* parent, CHUDItem* item);
    int DeleteChildItemAt(CHUDItem* parent, int index);
    void DeleteAllItems();
    CHUDTreeViewItem* GetItem(int index) const;
    int GetItemCount() const;
    CHUDTreeViewItem* GetChildItem(CHUDItem* parent, int index) const;
    int GetChildItemCount(CHUDItem* parent) const;
    CHUDWindow* GetItemControl(CHUDItem* item) const;
    bool IsExpanded(CHUDItem* item) const;
    CHUDTreeViewItem* GetSelectedItem() const;
    int Expand(CHUDItem* item);
    int Collapse(CHUDItem* item);
    void ExpandAll();
    void CollapseAll();
    // Selects without an event, expands the ancestors and scrolls the item into view; 0 when refused.
    int SelectItem(CHUDItem* item);

    CHUDTreeViewWindow* GetTreeWindow() const { return window_; }
    CHUDScrollBar* GetVScrollBar() const { return vScroll_; }
    CHUDScrollBar* GetHScrollBar() const { return hScroll_; }
    void Layout();

private:
    void OnWindowSelected(CHUDItemEventArgs* args);
    void OnWindowLayout(CHUDEventArgs* args);
    void OnHScroll(CHUDValueEventArgs* args);
    void OnVScroll(CHUDValueEventArgs* args);

    CHUDSplitRender background_;
    CHUDTreeViewWindow* window_ = nullptr;
    CHUDScrollBar* hScroll_ = nullptr;
    CHUDScrollBar* vScroll_ = nullptr;
};
