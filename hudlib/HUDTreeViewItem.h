// One node of a tree view: a control of any kind (owned: taken out of the window and deleted with the
// item), the child items, an expander picture and a highlight bar. Its size is the size of its subtree
// as shown.
#pragma once

#include <vector>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDItem.h"
#include "hudlib/HUDSplitRender.h"

class CHUDTreeViewWindow;

class CHUDTreeViewItem : public CHUDItem {
public:
    static constexpr int kIndent = 40;

    CHUDTreeViewItem(CHUDWindow* control, CHUDTreeViewItem* parentItem, CHUDTreeViewWindow* owner);
    ~CHUDTreeViewItem() override;

    // A change of the expanded bit recomputes the sizes up to the root.
    std::uint32_t SetState(std::uint32_t bits, bool on) override;
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) override;

    // 0 outside 0..count.
    int InsertChild(CHUDTreeViewItem* item, int position);
    // Deletes the child; 1 when found.
    int RemoveChild(CHUDTreeViewItem* item);
    void DeleteChildren();
    CHUDTreeViewItem* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    const std::vector<CHUDTreeViewItem*>& GetChildren() const { return children_; }
    void ExpandAll();
    void CollapseAll();
    bool IsExpanded() const { return TestState(kExpanded); }
    CHUDWindow* GetControl() const { return control_; }
    CHUDTreeViewItem* GetParentTreeItem() const { return parentItem_; }
    int GetDepth() const;
    // This item's size and then each ancestor's.
    void UpdateSizes();
    HUD_SIZE ExpanderSize() const;
    int ControlHeight() const;

private:
    void ComputeSize();
    void SetExpandedDeep(bool on);

    CHUDTreeViewWindow* treeWindow_ = nullptr;
    CHUDTreeViewItem* parentItem_ = nullptr;
    CHUDWindow* control_ = nullptr;
    std::vector<CHUDTreeViewItem*> children_;
    CHUDImageRender expander_;
    CHUDSplitRender highlight_;
};
