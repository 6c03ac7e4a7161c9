// A hierarchical list of texts: an inner tree window and scroll bars made at construction, hidden
// (horizontal id 5001, vertical id 5002), shown only when the content does not fit.
#pragma once

#include <cstdint>

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"

class CHUDItem;
class CHUDScrollBar;
class CHUDTreeItem;
class CHUDTreeWindow;

class CHUDTree : public CHUDContainer {
public:
    static constexpr int kTypeId = 37;
    // These ids are the same in each tree, so they tell the parts apart only within one tree.
    static constexpr int kWindowId = 5000;
    static constexpr int kHScrollId = 5001;
    static constexpr int kVScrollId = 5002;

    CHUDTree(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDTree() override;

    // Overriding one SetSize hides the base class's other overloads; the using line below brings
    // them back.
    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void SetBGStyle(const CHUDBGStyle* style) override;
    void SetFontStyle(const CHUDFontStyle* style) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    CHUDTreeItem* InsertItem(const CHUDString& text, int position);
    CHUDTreeItem* InsertChildItem(CHUDItem* parent, const CHUDString& text, int position);
    // Nonzero when the item was deleted; the layout is redone only then.
    int DeleteItem(CHUDItem* item);
    int DeleteChildItem(CHUDItem* parent, CHUDItem* item);
    void DeleteAllItems();
    // Reaches top-level items only; deeper ones are found through GetChildItem.
    CHUDTreeItem* GetItem(int index) const;
    int GetItemCount() const;
    CHUDTreeItem* GetChildItem(CHUDItem* parent, int index) const;
    int GetChildItemCount(CHUDItem* parent) const;
    bool IsExpanded(CHUDItem* item) const;
    int Expand(CHUDItem* item);
    void ExpandAll();
    void CollapseAll();
    // 0 when the window refuses the item, else 1, with the view scrolled to the item if the
    // vertical bar shows.
    int SelectItem(CHUDItem* item);
    CHUDTreeItem* GetSelectedItem() const;
    int SetItemColor(CHUDItem* item, std::uint32_t argb);

    CHUDTreeWindow* GetTreeWindow() const { return window_; }
    CHUDScrollBar* GetVScrollBar() const { return vScroll_; }
    CHUDScrollBar* GetHScrollBar() const { return hScroll_; }
    // Refits the bars and the window to the current content and size, carrying the vertical scroll
    // position over.
    void Layout();

private:
    void OnWindowSelected(CHUDItemEventArgs* args);
    void OnWindowLayout(CHUDEventArgs* args);
    void OnHScroll(CHUDValueEventArgs* args);
    void OnVScroll(CHUDValueEventArgs* args);

    // Its middle piece bounds the inner window and the bars.
    CHUDSplitRender background_;
    // The window and both bars are set in the constructor and used unchecked afterwards; a bar
    // that is not needed is hidden, not removed.
    CHUDTreeWindow* window_ = nullptr;
    CHUDScrollBar* hScroll_ = nullptr;
    CHUDScrollBar* vScroll_ = nullptr;
};
