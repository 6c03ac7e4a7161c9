/*
 * Runs a tree of text items that the window draws without a child window per item. Edits and
 * expansion go to the items under the hidden root_, and Relayout then has them take new positions
 * from RootOrigin. Clicks and mouse moves pass through ItemFromPoint, which subtracts the same
 * origin that Draw adds, so the two must change together. hovered_ and selected_ mirror the state
 * bits of at most one item each, and they are cleared whenever the bits are cleared in bulk.
 */
#include "hudlib/HUDTreeWindow.h"

#include <algorithm>
#include <functional>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDTreeItem.h"

namespace {

HUD_RECT Clipped(const HUD_RECT& a, const HUD_RECT& b) {
    const int left = std::max(a.pos.x, b.pos.x);
    const int top = std::max(a.pos.y, b.pos.y);
    const int right = std::min(a.pos.x + a.size.width, b.pos.x + b.size.width);
    const int bottom = std::min(a.pos.y + a.size.height, b.pos.y + b.size.height);
    return HUD_RECT(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// Clears both marks in the whole subtree, including collapsed branches. Callers must also null
// hovered_ and selected_, otherwise the pointers would name items that no longer carry the bit.
void ClearMarks(CHUDTreeItem* item) {
    item->CHUDItem::SetState(CHUDItem::kHovered | CHUDItem::kSelected, false);
    for (CHUDTreeItem* child : item->GetChildren()) ClearMarks(child);
}

bool Below(const CHUDTreeItem* item, const CHUDTreeItem* ancestor) {
    for (const CHUDTreeItem* p = item; p; p = p->GetParentTreeItem())
        if (p == ancestor) return true;
    return false;
}

} // namespace

CHUDTreeWindow::CHUDTreeWindow(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(kTypeId, parent, id, rect) {
    root_ = new CHUDTreeItem(CHUDString(), nullptr, this);
    root_->ResetSize(1);
    root_->SetState(CHUDItem::kExpanded, true);
}

CHUDTreeWindow::~CHUDTreeWindow() {
    CHUDTreeItem* root = root_;
    // The pointers are cleared before the delete, so GetContentSize answers an empty size while
    // the items are being destroyed.
    root_ = nullptr;
    hovered_ = nullptr;
    selected_ = nullptr;
    delete root;
}

CHUDTreeItem* CHUDTreeWindow::AsTreeItem(CHUDItem* item) {
    // The kind check is what makes the static_cast valid; null and items of other kinds both give
    // nullptr, which callers treat as a refusal.
    if (!item || item->GetKind() != CHUDItem::kTreeItem) return nullptr;
    return static_cast<CHUDTreeItem*>(item);
}

void CHUDTreeWindow::ForgetItem(CHUDTreeItem* item) {
    if (hovered_ == item) hovered_ = nullptr;
    if (selected_ == item) selected_ = nullptr;
}

HUD_POSITION CHUDTreeWindow::RootOrigin() const {
    return HUD_POSITION(kRootX, 0);
}

CHUDTreeItem* CHUDTreeWindow::InsertItem(const CHUDString& text, int position) {
    MarkDrawChanged();
    return InsertChildItem(root_, text, position);
}

CHUDTreeItem* CHUDTreeWindow::InsertChildItem(CHUDItem* parent, const CHUDString& text, int position) {
    MarkDrawChanged();
    CHUDTreeItem* owner = AsTreeItem(parent);
    // A position equal to the child count appends. Nothing is allocated until the parent and the
    // position have been accepted.
    if (!owner || position < 0 || position > owner->GetChildCount()) return nullptr;
    auto* item = new CHUDTreeItem(text, owner, this);
    owner->InsertChild(item, position);
    Relayout();
    return item;
}

int CHUDTreeWindow::DeleteItem(CHUDItem* item) {
    MarkDrawChanged();
    return DeleteChildItem(root_, item);
}

int CHUDTreeWindow::DeleteChildItem(CHUDItem* parent, CHUDItem* item) {
    MarkDrawChanged();
    CHUDTreeItem* owner = AsTreeItem(parent);
    CHUDTreeItem* child = AsTreeItem(item);
    // The item must belong to the given parent's child list; otherwise RemoveChild refuses and no
    // layout is done.
    if (!owner || !child || !owner->RemoveChild(child)) return 0;
    Relayout();
    return 1;
}

void CHUDTreeWindow::DeleteAllItems() {
    MarkDrawChanged();
    root_->Clear();
    hovered_ = nullptr;
    selected_ = nullptr;
    Relayout();
}

int CHUDTreeWindow::Expand(CHUDItem* item) {
    MarkDrawChanged();
    CHUDTreeItem* node = AsTreeItem(item);
    if (!node) return 0;
    node->SetState(CHUDItem::kExpanded, true);
    Relayout();
    return 1;
}

void CHUDTreeWindow::ExpandAll() {
    MarkDrawChanged();
    root_->ExpandAll();
    ClearMarks(root_);
    hovered_ = nullptr;
    selected_ = nullptr;
    Relayout();
}

void CHUDTreeWindow::CollapseAll() {
    MarkDrawChanged();
    root_->CollapseAll();
    ClearMarks(root_);
    hovered_ = nullptr;
    selected_ = nullptr;
    Relayout();
}

int CHUDTreeWindow::SelectItem(CHUDItem* item) {
    MarkDrawChanged();
    // Null is a valid request here: it clears the selection and answers 1.
    if (!item) {
        if (selected_) selected_->SetState(CHUDItem::kSelected, false);
        selected_ = nullptr;
        return 1;
    }
    CHUDTreeItem* node = AsTreeItem(item);
    if (!node || node == root_ || !Below(node, root_)) return 0;
    if (node == selected_) return 1;
    // Expands the ancestors only; the selected item keeps its own expanded state. No event is
    // fired, unlike a selection made by a click.
    for (CHUDTreeItem* p = node->GetParentTreeItem(); p; p = p->GetParentTreeItem())
        p->SetState(CHUDItem::kExpanded, true);
    Relayout();
    if (selected_) selected_->SetState(CHUDItem::kSelected, false);
    selected_ = node;
    node->SetState(CHUDItem::kSelected, true);
    return 1;
}

CHUDTreeItem* CHUDTreeWindow::ItemFromPoint(const HUD_POSITION& point, bool& onExpander) const {
    onExpander = false;
    CHUDTreeItem* hit = root_->HitTest(point - RootOrigin(), onExpander);
    // The root has no row of its own for the user, so a hit on it counts as a miss. This keeps it
    // from ever being hovered or selected by the mouse.
    return hit == root_ ? nullptr : hit;
}

HUD_SIZE CHUDTreeWindow::GetContentSize() const {
    return root_ ? root_->GetSize() : HUD_SIZE();
}

bool CHUDTreeWindow::GetItemPos(HUD_POSITION& out, CHUDItem* item) const {
    CHUDTreeItem* node = AsTreeItem(item);
    if (!node) return false;
    // The position is that of the text as of the last layout, in content coordinates without the
    // scroll offset.
    out = node->GetTextPos();
    return true;
}

void CHUDTreeWindow::Relayout() {
    root_->Layout(RootOrigin());
}

void CHUDTreeWindow::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    std::weak_ptr<const char> alive = GetLifeToken();
    bool onExpander = false;
    // Removing the scroll offset turns the client point into a content point: an offset of -30 and
    // a click at y 5 give y 35.
    CHUDTreeItem* item = ItemFromPoint(msg.point - clientOffset_, onExpander);
    if (!item) return;
    CHUDEventArgs layout(this, id_, HUDEvent::LayoutChanged);
    if (onExpander) {
        item->SetState(CHUDItem::kExpanded, !item->IsExpanded());
        // Layout comes before the event, so a handler that asks for item positions gets the new
        // ones.
        Relayout();
        FireNativeEvent(HUDEvent::LayoutChanged, layout);
        return;
    }
    CHUDTreeItem* previous = selected_;
    if (previous && previous != item) previous->SetState(CHUDItem::kSelected, false);
    selected_ = item;
    item->SetState(CHUDItem::kSelected, true);
    if (item->GetChildCount() > 0) {
        item->SetState(CHUDItem::kExpanded, !item->IsExpanded());
        Relayout();
        FireNativeEvent(HUDEvent::LayoutChanged, layout);
        // The handler may have destroyed the window; building the next event would then read id_
        // from freed memory.
        if (alive.expired()) return;
    }
    CHUDItemEventArgs args(this, id_, HUDEvent::SelectedItem);
    args.item = item;
    // Null when nothing was selected before, and the same as args.item when the selected item is
    // clicked again.
    args.second = previous;
    args.third = 1;
    FireNativeEvent(HUDEvent::SelectedItem, args);
    if (!alive.expired()) Relayout();
}

void CHUDTreeWindow::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    bool onExpander = false;
    CHUDTreeItem* item = ItemFromPoint(msg.point - clientOffset_, onExpander);
    // Moves within one item change nothing. Leaving the rows gives a null item, which clears the
    // old mark and sets no new one.
    if (item == hovered_) return;
    if (hovered_) hovered_->SetState(CHUDItem::kHovered, false);
    hovered_ = item;
    if (item) item->SetState(CHUDItem::kHovered, true);
}

void CHUDTreeWindow::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    if (hovered_) hovered_->SetState(CHUDItem::kHovered, false);
    hovered_ = nullptr;
}

void CHUDTreeWindow::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT clip = Clipped(GetScreenRect(), context.clip);
    // A window scrolled or clipped out of sight skips the whole item walk.
    if (clip.size.width <= 0 || clip.size.height <= 0) return;
    // The scroll offset and the root origin are added here and subtracted in hit testing, which
    // keeps clicks on the rows as drawn.
    root_->Draw(GetScreenPos() + clientOffset_ + RootOrigin(), clip, context.drawState);
    CHUDWindow::Draw(context);
}
