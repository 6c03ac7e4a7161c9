/*
 * Owns the item tree and keeps the item controls, which are ordinary child windows, in step with
 * it. Operations that change the structure or the expansion first let the items update their sizes
 * and then call Relayout, which moves, shows or hides the controls from those sizes. Mouse input
 * is turned into content coordinates, resolved to an item by ItemFromPoint, and ends in state bits
 * on the items plus the hovered_ and selected_ pointers. Handlers of the fired events may destroy
 * the window, so the click code holds a life token and checks it before touching members again.
 */
#include "hudlib/HUDTreeViewWindow.h"

#include <algorithm>
#include <functional>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDTreeViewItem.h"

namespace {

HUD_RECT Clipped(const HUD_RECT& a, const HUD_RECT& b) {
    const int left = std::max(a.pos.x, b.pos.x);
    const int top = std::max(a.pos.y, b.pos.y);
    const int right = std::min(a.pos.x + a.size.width, b.pos.x + b.size.width);
    const int bottom = std::min(a.pos.y + a.size.height, b.pos.y + b.size.height);
    // Rectangles that do not overlap give a zero size, never a negative one: x 0 width 100 against
    // x 120 width 50 has left 120 and right 100, so the width is 0.
    return HUD_RECT(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// Positions the controls of a subtree, with point as the item's top left corner. The expander
// shifts only the item's own control: with a 16 wide expander at x 0 the control goes to 19, while
// the children start at 40. Items in collapsed branches are visited as well, because their
// controls have to be hidden.
void Place(CHUDTreeViewItem* item, const HUD_POSITION& point, bool shown) {
    int x = point.x;
    int y = point.y;
    if (item->GetChildCount() > 0) x += item->ExpanderSize().width + 3;
    if (CHUDWindow* control = item->GetControl()) {
        control->SetPos(x, y);
        control->Show(shown ? 1 : 0);
        y += control->GetSize().height;
    }
    for (CHUDTreeViewItem* child : item->GetChildren()) {
        Place(child, HUD_POSITION(point.x + CHUDTreeViewItem::kIndent, y), shown && item->IsExpanded());
        y += child->GetSize().height;
    }
}

void ForEach(CHUDTreeViewItem* item, const std::function<void(CHUDTreeViewItem*)>& f) {
    f(item);
    for (CHUDTreeViewItem* child : item->GetChildren()) ForEach(child, f);
}

// An item counts as below itself, so callers that must exclude the root test for it separately.
bool Below(const CHUDTreeViewItem* item, const CHUDTreeViewItem* ancestor) {
    for (const CHUDTreeViewItem* p = item; p; p = p->GetParentTreeItem())
        if (p == ancestor) return true;
    return false;
}

} // namespace

CHUDTreeViewWindow::CHUDTreeViewWindow(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {
    root_ = new CHUDTreeViewItem(nullptr, nullptr, this);
    root_->SetState(CHUDItem::kExpanded, true);
}

CHUDTreeViewWindow::~CHUDTreeViewWindow() {
    // The controls are children and go with the container.
    CHUDTreeViewItem* root = root_;
    // Items call ForgetItem and RemoveChild on this window while they are destroyed, so the tree
    // is deleted here, before the base class goes. With root_ already null, GetContentSize answers
    // an empty size during that time.
    root_ = nullptr;
    hovered_ = nullptr;
    selected_ = nullptr;
    delete root;
}

CHUDTreeViewItem* CHUDTreeViewWindow::AsTreeViewItem(CHUDItem* item) {
    if (!item || item->GetKind() != CHUDItem::kTreeViewItem) return nullptr;
    return static_cast<CHUDTreeViewItem*>(item);
}

void CHUDTreeViewWindow::ForgetItem(CHUDTreeViewItem* item) {
    if (hovered_ == item) hovered_ = nullptr;
    if (selected_ == item) selected_ = nullptr;
}

CHUDTreeViewItem* CHUDTreeViewWindow::InsertItem(CHUDWindow* control, int position) {
    MarkDrawChanged();
    return InsertChildItem(root_, control, position);
}

CHUDTreeViewItem* CHUDTreeViewWindow::InsertChildItem(CHUDItem* parent, CHUDWindow* control, int position) {
    MarkDrawChanged();
    CHUDTreeViewItem* owner = AsTreeViewItem(parent);
    if (!owner || position < 0 || position > owner->GetChildCount()) return nullptr;
    // The control must already be a child of this window, since Place sets its position relative
    // to it. A null control is accepted and gives an item with a row of height 0. All checks come
    // before the allocation, so a refusal leaves nothing behind.
    if (control && control->GetParent() != this) return nullptr;
    auto* item = new CHUDTreeViewItem(control, owner, this);
    owner->InsertChild(item, position);
    Relayout();
    return item;
}

int CHUDTreeViewWindow::DeleteItem(CHUDItem* item) {
    MarkDrawChanged();
    return DeleteChildItem(root_, item);
}

int CHUDTreeViewWindow::DeleteChildItem(CHUDItem* parent, CHUDItem* item) {
    MarkDrawChanged();
    CHUDTreeViewItem* owner = AsTreeViewItem(parent);
    CHUDTreeViewItem* child = AsTreeViewItem(item);
    if (!owner || !child) return 0;
    // Works only when the item is a direct child of the given parent, so DeleteItem, which passes
    // the root, removes top level items only.
    if (!owner->RemoveChild(child)) return 0;
    Relayout();
    return 1;
}

void CHUDTreeViewWindow::DeleteAllItems() {
    MarkDrawChanged();
    root_->DeleteChildren();
    hovered_ = nullptr;
    selected_ = nullptr;
    Relayout();
}

int CHUDTreeViewWindow::Expand(CHUDItem* item) {
    MarkDrawChanged();
    CHUDTreeViewItem* node = AsTreeViewItem(item);
    if (!node) return 0;
    node->SetState(CHUDItem::kExpanded, true);
    Relayout();
    return 1;
}

int CHUDTreeViewWindow::Collapse(CHUDItem* item) {
    MarkDrawChanged();
    CHUDTreeViewItem* node = AsTreeViewItem(item);
    // The root has to stay expanded: drawing and hit testing both stop at a collapsed item, so a
    // collapsed root would hide the whole tree.
    if (!node || node == root_) return 0;
    node->SetState(CHUDItem::kExpanded, false);
    Relayout();
    return 1;
}

void CHUDTreeViewWindow::ExpandAll() {
    MarkDrawChanged();
    root_->ExpandAll();
    Relayout();
    // The expanded bit is not involved here, so the base SetState is enough and no sizes are
    // recomputed.
    ForEach(root_, [](CHUDTreeViewItem* i) { i->CHUDItem::SetState(CHUDItem::kHovered | CHUDItem::kSelected, false); });
    hovered_ = nullptr;
    selected_ = nullptr;
}

void CHUDTreeViewWindow::CollapseAll() {
    MarkDrawChanged();
    root_->CollapseAll();
    Relayout();
    ForEach(root_, [](CHUDTreeViewItem* i) { i->CHUDItem::SetState(CHUDItem::kHovered | CHUDItem::kSelected, false); });
    hovered_ = nullptr;
    selected_ = nullptr;
}

int CHUDTreeViewWindow::SelectItem(CHUDItem* item) {
    MarkDrawChanged();
    CHUDTreeViewItem* node = AsTreeViewItem(item);
    // Refuses null, other kinds of item, the root, and items that belong to another tree.
    if (!node || node == root_ || !Below(node, root_)) return 0;
    if (node == selected_) return 1;
    for (CHUDTreeViewItem* p = node->GetParentTreeItem(); p; p = p->GetParentTreeItem())
        p->SetState(CHUDItem::kExpanded, true);
    Relayout();
    if (selected_) selected_->SetState(CHUDItem::kSelected, false);
    selected_ = node;
    node->SetState(CHUDItem::kSelected, true);
    return 1;
}

bool CHUDTreeViewWindow::GetItemPos(HUD_POSITION& out, CHUDItem* item) const {
    CHUDTreeViewItem* node = AsTreeViewItem(item);
    if (!node || !node->GetControl()) return false;
    out = node->GetControl()->GetPos();
    return true;
}

// Finds the item whose row contains point.y; x matters only for the expander. Example with 20 high
// rows, where the first top level item is expanded and has one child: y 30 falls in that item's
// subtree, 0 to 40, but below its own row, 0 to 20, so the search moves into it and finds the
// child at 20 to 40, with its expander starting at x 40.
CHUDTreeViewItem* CHUDTreeViewWindow::ItemFromPoint(const HUD_POSITION& point, bool& onExpander) const {
    onExpander = false;
    // Descends from the root: each item's first row is its control's height.
    CHUDTreeViewItem* item = root_;
    HUD_POSITION origin(kRootX, 0);
    while (item) {
        int y = origin.y + item->ControlHeight();
        CHUDTreeViewItem* next = nullptr;
        if (!item->IsExpanded()) return nullptr;
        for (CHUDTreeViewItem* child : item->GetChildren()) {
            const int h = child->GetSize().height;
            if (point.y >= y && point.y < y + h) {
                const int childX = origin.x + CHUDTreeViewItem::kIndent;
                if (point.y < y + child->ControlHeight()) {
                    onExpander = child->GetChildCount() > 0 && point.x >= childX &&
                                 point.x < childX + child->ExpanderSize().width;
                    return child;
                }
                next = child;
                origin = HUD_POSITION(childX, y);
                break;
            }
            y += h;
        }
        item = next;
    }
    return nullptr;
}

HUD_SIZE CHUDTreeViewWindow::GetContentSize() const {
    return root_ ? root_->GetSize() : HUD_SIZE();
}

void CHUDTreeViewWindow::Relayout() {
    Place(root_, HUD_POSITION(kRootX, 0), true);
}

// Picks up changed control sizes throughout the tree. Children are handled before their parent,
// because a parent adds up their stored sizes. Controls are not moved until Relayout is called.
void CHUDTreeViewWindow::RecomputeSizes() {
    std::function<void(CHUDTreeViewItem*)> deep = [&deep](CHUDTreeViewItem* item) {
        for (CHUDTreeViewItem* child : item->GetChildren()) deep(child);
        item->UpdateSizes();
    };
    deep(root_);
}

void CHUDTreeViewWindow::FireLayoutChanged() {
    CHUDEventArgs args(this, id_, HUDEvent::LayoutChanged);
    FireNativeEvent(HUDEvent::LayoutChanged, args);
}

void CHUDTreeViewWindow::OnLeftButtonDown(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnLeftButtonDown(msg);
    if (alive.expired()) return;
    bool onExpander = false;
    // clientOffset_ is the scroll offset that Draw adds, so it is subtracted here: with an offset
    // of -40, a click at y 10 means content y 50.
    CHUDTreeViewItem* item = ItemFromPoint(msg.point - clientOffset_, onExpander);
    if (!item) return;
    if (onExpander) {
        item->SetState(CHUDItem::kExpanded, !item->IsExpanded());
        Relayout();
        FireLayoutChanged();
        return;
    }
    if (selectOnClick_) {
        CHUDTreeViewItem* previous = selected_;
        if (previous && previous != item) previous->SetState(CHUDItem::kSelected, false);
        selected_ = item;
        item->SetState(CHUDItem::kSelected, true);
        // A click on the row of an item with children selects it and also toggles it, so the
        // expander is not the only way to open a branch.
        if (item->GetChildCount() > 0) {
            item->SetState(CHUDItem::kExpanded, !item->IsExpanded());
            Relayout();
            FireLayoutChanged();
            // A handler may have destroyed this window, and the code below reads id_ and other
            // members.
            if (alive.expired()) return;
        }
        CHUDItemEventArgs args(this, id_, HUDEvent::SelectedItem);
        args.item = item;
        // Equals args.item when the selected item is clicked again; the event is fired in that
        // case too.
        args.second = previous;
        args.third = 1;
        FireNativeEvent(HUDEvent::SelectedItem, args);
        if (alive.expired()) return;
    }
    Relayout();
}

void CHUDTreeViewWindow::OnMouseMove(CHUDMouseMsg& msg) {
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnMouseMove(msg);
    // Switching tracking off leaves the hovered bit set until the mouse leaves; the item's Draw
    // checks the flag as well, so no hover bar appears meanwhile.
    if (alive.expired() || !hoverTracking_) return;
    bool onExpander = false;
    CHUDTreeViewItem* item = ItemFromPoint(msg.point - clientOffset_, onExpander);
    if (item == hovered_) return;
    if (hovered_) hovered_->SetState(CHUDItem::kHovered, false);
    hovered_ = item;
    if (item) item->SetState(CHUDItem::kHovered, true);
}

void CHUDTreeViewWindow::OnMouseLeave() {
    CHUDContainer::OnMouseLeave();
    if (hovered_) hovered_->SetState(CHUDItem::kHovered, false);
    hovered_ = nullptr;
}

void CHUDTreeViewWindow::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT clip = Clipped(GetScreenRect(), context.clip);
    if (clip.size.width <= 0 || clip.size.height <= 0) return;
    root_->Draw(GetScreenPos() + clientOffset_ + HUD_POSITION(kRootX, 0), clip, context.drawState);
    // The controls are drawn after the items, so they appear on top of the highlight bars.
    DrawChildren(context);
}
