// One node of a tree: a text with an expand box and child items; it measures, lays out, hit-tests and
// draws its own subtree. Its size is the size of the subtree as shown.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDItem.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"

class CHUDTextBlock;
class CHUDTreeWindow;

class CHUDTreeItem : public CHUDItem {
public:
    static constexpr int kIndent = 20;

    CHUDTreeItem(const CHUDString& text, CHUDTreeItem* parentItem, CHUDTreeWindow* owner);
    ~CHUDTreeItem() override;

    std::uint32_t SetState(std::uint32_t bits, bool on) override;
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) override;

    const CHUDString& GetText() const;
    void SetTextColor(std::uint32_t argb);
    std::uint32_t GetTextColor() const;
    void ResetSize(int flag);
    int InsertChild(CHUDTreeItem* child, int index);
    int RemoveChild(CHUDTreeItem* child);
    void Clear();
    void ExpandAll();
    void CollapseAll();
    bool HasGrandChildren() const;
    void Layout(const HUD_POSITION& origin);
    // A point relative to the item's origin.
    CHUDTreeItem* HitTest(const HUD_POSITION& point, bool& onExpander);

    CHUDTreeItem* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    const std::vector<CHUDTreeItem*>& GetChildren() const { return children_; }
    CHUDTreeItem* GetParentTreeItem() const { return parentItem_; }
    bool IsExpanded() const { return TestState(kExpanded); }
    const HUD_POSITION& GetTextPos() const { return textPos_; }
    HUD_SIZE ExpanderSize() const;
    int TextHeight() const;
    void UpdateSizes();

private:
    void ComputeSize();
    void SetExpandedDeep(bool on);

    CHUDTreeWindow* treeWindow_ = nullptr;
    CHUDTreeItem* parentItem_ = nullptr;
    CHUDTextBlock* text_ = nullptr;
    std::vector<CHUDTreeItem*> children_;
    CHUDImageRender expander_;
    CHUDSplitRender highlight_;
    HUD_POSITION textPos_;
};
