/*
 * Keeps each node's subtree size in size_ and draws the highlight bars and expander pictures of a
 * node and its shown descendants. A parent's size is built from the stored sizes of its children,
 * so a change to the child list or the expanded bit is followed by a walk up to the root that
 * recomputes each ancestor. The window relies on these sizes for placing controls and for hit
 * testing, and it draws the controls itself. Destroying an item calls back into the window, so the
 * window must outlive its items.
 */
#include "hudlib/HUDTreeViewItem.h"

#include <algorithm>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDTreeViewWindow.h"

CHUDTreeViewItem::CHUDTreeViewItem(CHUDWindow* control, CHUDTreeViewItem* parentItem, CHUDTreeViewWindow* owner)
    : CHUDItem(owner, kTreeViewItem), treeWindow_(owner), parentItem_(parentItem), control_(control) {
    parent_ = parentItem;
    ComputeSize();
}

CHUDTreeViewItem::~CHUDTreeViewItem() {
    // Children go first, and each clears itself from the window's hover and selection through
    // ForgetItem. Once this destructor ends, neither pointer refers into the deleted subtree.
    for (CHUDTreeViewItem* child : children_) delete child;
    children_.clear();
    if (treeWindow_) treeWindow_->ForgetItem(this);
    if (control_ && treeWindow_) {
        treeWindow_->RemoveChild(control_);
    } else {
        delete control_;
    }
    control_ = nullptr;
}

std::uint32_t CHUDTreeViewItem::SetState(std::uint32_t bits, bool on) {
    HUDMarkChanged();
    const bool was = IsExpanded();
    const std::uint32_t answer = CHUDItem::SetState(bits, on);
    // Other bits, such as hovered and selected, do not affect size, so they skip the walk to the
    // root.
    if (was != IsExpanded()) UpdateSizes();
    return answer;
}

HUD_SIZE CHUDTreeViewItem::ExpanderSize() const {
    const CHUDBGStyle* style = treeWindow_ ? treeWindow_->GetBGStyle() : nullptr;
    if (style) return GetScaledRectSize(style->items[0][0]);
    return expander_.GetSize();
}

int CHUDTreeViewItem::ControlHeight() const {
    return control_ ? control_->GetSize().height : 0;
}

int CHUDTreeViewItem::GetDepth() const {
    int depth = 0;
    for (const CHUDTreeViewItem* p = parentItem_; p; p = p->parentItem_) ++depth;
    return depth;
}

// Reads the children's stored sizes, so those must be current first. Example for an expanded item
// below the root: a 100x20 control, a 16 wide expander and one 120x20 child give width max(100 +
// 16 + 3, 120 + 40) = 160 and height 20 + 20 = 40. The root adds no indent because it is laid out
// one indent to the left of the client area.
void CHUDTreeViewItem::ComputeSize() {
    int width = control_ ? control_->GetSize().width : 0;
    int height = ControlHeight();
    if (!children_.empty()) width += ExpanderSize().width + 3;
    if (IsExpanded())
        for (CHUDTreeViewItem* child : children_) {
            height += child->GetSize().height;
            width = std::max(width, child->GetSize().width + (parentItem_ ? kIndent : 0));
        }
    size_ = HUD_SIZE(width, height);
}

void CHUDTreeViewItem::UpdateSizes() {
    for (CHUDTreeViewItem* item = this; item; item = item->parentItem_) item->ComputeSize();
}

int CHUDTreeViewItem::InsertChild(CHUDTreeViewItem* item, int position) {
    HUDMarkChanged();
    if (!item || position < 0 || position > GetChildCount()) return 0;
    children_.insert(children_.begin() + position, item);
    UpdateSizes();
    return 1;
}

int CHUDTreeViewItem::RemoveChild(CHUDTreeViewItem* item) {
    HUDMarkChanged();
    // Only direct children are searched; a deeper descendant answers 0 and stays in the tree.
    auto it = std::find(children_.begin(), children_.end(), item);
    if (it == children_.end()) return 0;
    children_.erase(it);
    delete item;
    UpdateSizes();
    return 1;
}

void CHUDTreeViewItem::DeleteChildren() {
    HUDMarkChanged();
    std::vector<CHUDTreeViewItem*> children;
    // The list is emptied before the deletes, so children_ never holds a pointer to a child that
    // is already gone.
    children.swap(children_);
    for (CHUDTreeViewItem* child : children) delete child;
    UpdateSizes();
}

CHUDTreeViewItem* CHUDTreeViewItem::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return children_[index];
}

void CHUDTreeViewItem::SetExpandedDeep(bool on) {
    HUDMarkChanged();
    for (CHUDTreeViewItem* child : children_) {
        // The base SetState is called directly to avoid a walk to the root for each node. Sizes
        // are instead computed on the way back up, children before parents, and the caller
        // finishes with UpdateSizes. This node's own bit is untouched, which keeps the root
        // expanded in CollapseAll.
        child->CHUDItem::SetState(kExpanded, on);
        child->SetExpandedDeep(on);
        child->ComputeSize();
    }
}

void CHUDTreeViewItem::ExpandAll() {
    HUDMarkChanged();
    SetExpandedDeep(true);
    UpdateSizes();
}

void CHUDTreeViewItem::CollapseAll() {
    HUDMarkChanged();
    SetExpandedDeep(false);
    UpdateSizes();
}

void CHUDTreeViewItem::Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) {
    const int controlHeight = ControlHeight();
    const bool hovered = TestState(kHovered) && treeWindow_ && treeWindow_->IsHoverTracking();
    const bool selected = TestState(kSelected);
    if ((hovered || selected) && control_ && treeWindow_) {
        const int style = hovered && selected ? 2112 : hovered ? 2110 : 2111;
        highlight_.SetStyle(CHUDRes_Instance().GetSplitStyle(style));
        const int width = std::max(treeWindow_->GetContentSize().width, treeWindow_->GetSize().width);
        highlight_.SetSize(HUD_SIZE(width, controlHeight));
        // Cancels the indentation so that the bar starts at the left edge of the content at any
        // depth: depth 1 has x 0 and gives 0 + 40 - 40 = 0, depth 2 has x 40 and gives 40 + 40 -
        // 80 = 0.
        highlight_.Draw(HUD_POSITION(origin.x + kIndent - kIndent * GetDepth(), origin.y), clip);
    }
    if (!children_.empty()) {
        const CHUDBGStyle* style = treeWindow_ ? treeWindow_->GetBGStyle() : nullptr;
        if (style) {
            expander_.SetImage(style->items[0]);
            expander_.SetMode(IsExpanded() ? 1 : 0);
            const HUD_SIZE e = expander_.GetSize();
            expander_.Draw(HUD_POSITION(origin.x, origin.y + (controlHeight - e.height) / 2), clip);
        }
    }
    if (!IsExpanded()) return;
    int y = origin.y + controlHeight;
    for (CHUDTreeViewItem* child : children_) {
        const int h = child->GetSize().height;
        // The height covers the child's whole shown subtree, so one test can skip a complete
        // branch. y still advances for skipped children.
        if (y + h >= clip.pos.y && y <= clip.pos.y + clip.size.height)
            child->Draw(HUD_POSITION(origin.x + kIndent, y), clip, drawState);
        y += h;
    }
}
