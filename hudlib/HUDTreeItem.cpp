/*
 * Keeps a tree of text nodes whose stored size covers the node's own row and, when expanded, its
 * children below. Draw, HitTest and Layout step from child to child by these stored heights, so a
 * change to the children or the expanded bit is followed by a size update that climbs from the
 * node to the root. A node owns its children: RemoveChild, Clear and the destructor delete them.
 * The root has no parent item and draws no row of its own, only its children.
 */
#include "hudlib/HUDTreeItem.h"

#include <algorithm>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTreeWindow.h"

namespace {
const CHUDString kEmpty;
}

// Does not enter the item into the parent's child list; InsertChild does that. The item must be
// built with that same parent, since size updates climb by parentItem_.
CHUDTreeItem::CHUDTreeItem(const CHUDString& text, CHUDTreeItem* parentItem, CHUDTreeWindow* owner)
    : CHUDItem(owner, kTreeItem), treeWindow_(owner), parentItem_(parentItem) {
    parent_ = parentItem;
    text_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (text_) {
        if (owner && owner->GetFontStyle()) text_->SetFont(*owner->GetFontStyle());
        text_->SetFormat(8);
        text_->SetText(text);
        // The oversized box keeps the measured text size from being limited by the box, which then
        // shrinks to fit.
        text_->SetSize(HUD_SIZE(10000, 10000));
        text_->SetSize(text_->GetTextSize());
    }
    UpdateSizes();
}

CHUDTreeItem::~CHUDTreeItem() {
    for (CHUDTreeItem* child : children_) delete child;
    children_.clear();
    // By now each child has made the same call from its own destructor, so the window hears of the
    // whole subtree.
    if (treeWindow_) treeWindow_->ForgetItem(this);
    if (text_) CHUDManager_Instance().ReleaseTextBlock(text_);
    text_ = nullptr;
}

const CHUDString& CHUDTreeItem::GetText() const {
    return text_ ? text_->GetText() : kEmpty;
}

void CHUDTreeItem::SetTextColor(std::uint32_t argb) {
    HUDMarkChanged();
    if (text_) text_->SetColor(argb);
}

std::uint32_t CHUDTreeItem::GetTextColor() const {
    return text_ ? text_->GetColor() : 0;
}

void CHUDTreeItem::ResetSize(int flag) {
    if (!flag) return;
    size_ = HUD_SIZE(0, 0);
    if (text_) text_->SetSize(HUD_SIZE(0, 0));
}

std::uint32_t CHUDTreeItem::SetState(std::uint32_t bits, bool on) {
    HUDMarkChanged();
    // Only a flip of the expanded bit changes what is shown below the row, so other state changes
    // skip the climb to the root.
    const bool was = IsExpanded();
    const std::uint32_t answer = CHUDItem::SetState(bits, on);
    if (was != IsExpanded()) UpdateSizes();
    return answer;
}

HUD_SIZE CHUDTreeItem::ExpanderSize() const {
    const CHUDBGStyle* style = treeWindow_ ? treeWindow_->GetBGStyle() : nullptr;
    if (style) return GetScaledRectSize(style->items[0][0]);
    return expander_.GetSize();
}

int CHUDTreeItem::TextHeight() const {
    return text_ ? text_->GetSize().height : 0;
}

void CHUDTreeItem::ComputeSize() {
    // With a 60x16 text and an expander 9 wide, the width is 72. An expanded child of 80x16 makes
    // the item 100x32, as the indent of 20 counts for the child; at the root that indent is left
    // out.
    int width = (text_ ? text_->GetSize().width : 0) + ExpanderSize().width + 3;
    int height = TextHeight();
    if (IsExpanded())
        for (CHUDTreeItem* child : children_) {
            height += child->GetSize().height;
            width = std::max(width, child->GetSize().width + (parentItem_ ? kIndent : 0));
        }
    size_ = HUD_SIZE(width, height);
}

void CHUDTreeItem::UpdateSizes() {
    for (CHUDTreeItem* item = this; item; item = item->parentItem_) item->ComputeSize();
}

int CHUDTreeItem::InsertChild(CHUDTreeItem* child, int index) {
    HUDMarkChanged();
    // An index equal to the count appends. On 0 the child is not taken over and stays with the
    // caller.
    if (!child || index < 0 || index > GetChildCount()) return 0;
    children_.insert(children_.begin() + index, child);
    UpdateSizes();
    return 1;
}

int CHUDTreeItem::RemoveChild(CHUDTreeItem* child) {
    HUDMarkChanged();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return 0;
    // The child leaves the list before it is deleted, so no walk over the children can meet a
    // dying item.
    children_.erase(it);
    delete child;
    UpdateSizes();
    return 1;
}

void CHUDTreeItem::Clear() {
    HUDMarkChanged();
    std::vector<CHUDTreeItem*> children;
    children.swap(children_);
    for (CHUDTreeItem* child : children) delete child;
    UpdateSizes();
}

CHUDTreeItem* CHUDTreeItem::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return children_[index];
}

// Changes the descendants only; this item's own expanded bit stays as it is.
void CHUDTreeItem::SetExpandedDeep(bool on) {
    HUDMarkChanged();
    for (CHUDTreeItem* child : children_) {
        // The override would climb to the root for each node, so the base version is called. Sizes
        // are computed after the recursion instead, children before parents.
        child->CHUDItem::SetState(kExpanded, on);
        child->SetExpandedDeep(on);
        child->ComputeSize();
    }
}

void CHUDTreeItem::ExpandAll() {
    HUDMarkChanged();
    SetExpandedDeep(true);
    UpdateSizes();
}

void CHUDTreeItem::CollapseAll() {
    HUDMarkChanged();
    SetExpandedDeep(false);
    UpdateSizes();
}

bool CHUDTreeItem::HasGrandChildren() const {
    for (const CHUDTreeItem* child : children_)
        if (child->GetChildCount() > 0) return true;
    return false;
}

void CHUDTreeItem::Layout(const HUD_POSITION& origin) {
    int x = origin.x;
    if (!children_.empty()) x += ExpanderSize().width + 3;
    textPos_ = HUD_POSITION(x, origin.y);
    int y = origin.y + TextHeight();
    for (CHUDTreeItem* child : children_) {
        child->Layout(HUD_POSITION(origin.x + kIndent, y));
        y += child->GetSize().height;
    }
}

CHUDTreeItem* CHUDTreeItem::HitTest(const HUD_POSITION& point, bool& onExpander) {
    onExpander = false;
    if (point.y < 0 || point.y >= size_.height) return nullptr;
    const int textHeight = TextHeight();
    if (point.y < textHeight) {
        onExpander = !children_.empty() && point.x >= 0 && point.x < ExpanderSize().width;
        return this;
    }
    if (!IsExpanded()) return nullptr;
    // Moves the point into child coordinates. With a text 16 high, y 40 becomes 24; a first child
    // 20 high is passed over and the second is asked with y 4.
    HUD_POSITION p(point.x - kIndent, point.y - textHeight);
    for (CHUDTreeItem* child : children_) {
        if (p.y < child->GetSize().height) return child->HitTest(p, onExpander);
        p.y -= child->GetSize().height;
    }
    return nullptr;
}

void CHUDTreeItem::Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) {
    const int textHeight = TextHeight();
    if (parentItem_ && (TestState(kSelected) || TestState(kHovered)) && treeWindow_) {
        const bool hovered = TestState(kHovered);
        const bool selected = TestState(kSelected);
        const int style = hovered && selected ? 2112 : hovered ? 2110 : 2111;
        int depth = 0;
        for (const CHUDTreeItem* p = parentItem_; p; p = p->parentItem_) ++depth;
        highlight_.SetStyle(CHUDRes_Instance().GetSplitStyle(style));
        highlight_.SetSize(
            HUD_SIZE(std::max(treeWindow_->GetContentSize().width, treeWindow_->GetSize().width), textHeight));
        // Undoes the indent of the deeper levels, so highlights line up: with the root at 0, depth
        // 3 has x 60 and gives 60 + 20 - 60 = 20, the same as depth 1.
        highlight_.Draw(HUD_POSITION(origin.x + kIndent - kIndent * depth, origin.y), clip);
    }
    int x = origin.x;
    if (!children_.empty() && parentItem_) {
        if (const CHUDBGStyle* style = treeWindow_ ? treeWindow_->GetBGStyle() : nullptr) {
            expander_.SetImage(style->items[0]);
            expander_.SetMode(IsExpanded() ? 1 : 0);
            expander_.Draw(HUD_POSITION(origin.x, origin.y + (textHeight - expander_.GetSize().height) / 2), clip);
        }
        x += ExpanderSize().width + 3;
    }
    if (text_ && parentItem_) text_->Draw(HUD_POSITION(x, origin.y), clip);
    if (!IsExpanded()) return;
    int y = origin.y + textHeight;
    for (CHUDTreeItem* child : children_) {
        const int h = child->GetSize().height;
        // A subtree wholly above or below the clip is skipped, but y still advances by its height.
        if (y + h >= clip.pos.y && y <= clip.pos.y + clip.size.height)
            child->Draw(HUD_POSITION(origin.x + kIndent, y), clip, drawState);
        y += h;
    }
}
