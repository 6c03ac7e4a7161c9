/*
 * Shows a tree whose nodes carry controls, held by an inner window with a background and scroll
 * bars around it. Changes go to the window or the base class first, then Layout measures the
 * content again and divides the space between the window and the bars. Layout creates a bar when
 * the content first overflows in that direction and later only hides it, so code outside the
 * overflow branches has to test the bar pointers. The window's client offset mirrors the vertical
 * bar's position with the sign reversed.
 */
#include "hudlib/HUDTreeView.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"

CHUDTreeView::CHUDTreeView(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {
    window_ = new CHUDTreeViewWindow(this, kWindowId, HUD_RECT());
    window_->BindNativeEvent(this, HUDEvent::SelectedItem, &CHUDTreeView::OnWindowSelected);
    window_->BindNativeEvent(this, HUDEvent::LayoutChanged, &CHUDTreeView::OnWindowLayout);
    // The window has to exist by now; the bars need not, as Layout makes them on demand.
    Layout();
}

CHUDTreeView::~CHUDTreeView() = default;

void CHUDTreeView::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    Layout();
}

void CHUDTreeView::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    Layout();
}

void CHUDTreeView::SetBGStyle(const CHUDBGStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetBGStyle(style);
    Layout();
}

void CHUDTreeView::Layout() {
    background_.SetStyle(GetSplitStyle());
    background_.SetSize(GetSize());
    HUD_RECT r = background_.GetPieceRect(1, 1);
    window_->SetBGStyle(GetBGStyle());
    // Sizes and positions are renewed before GetContentSize is asked, so that the need for bars is
    // judged on current values.
    window_->RecomputeSizes();
    window_->Relayout();
    const HUD_SIZE c = window_->GetContentSize();
    const HUD_POSITION offset = window_->GetClientOffset();
    const bool needV = r.size.height < c.height;
    const bool needW = r.size.width < c.width;
    // Makes the bar once. A later call finds the pointer set and keeps the bar with its event
    // binding.
    auto makeV = [this] {
        if (vScroll_) return;
        vScroll_ = new CHUDScrollBar(this, kVScrollId, HUD_RECT(0, 0, 20, 0), true);
        vScroll_->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDTreeView::OnVScroll);
    };
    auto makeH = [this] {
        if (hScroll_) return;
        hScroll_ = new CHUDScrollBar(this, kHScrollId, HUD_RECT(0, 0, 0, 20), false);
        hScroll_->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDTreeView::OnHScroll);
    };
    if (needV && needW) {
        makeV();
        makeH();
        // The thickness can be read only once both bars exist. In a 300x150 piece with bars 20
        // thick, the vertical bar is 130 high, the horizontal one 280 wide, and the window gets
        // 280x130.
        const int vw = vScroll_->GetSize().width;
        const int hh = hScroll_->GetSize().height;
        vScroll_->SetPos(HUD_POSITION(r.pos.x + r.size.width - vw, r.pos.y));
        vScroll_->SetSize(vw, r.size.height - hh);
        hScroll_->SetPos(HUD_POSITION(r.pos.x, r.pos.y + r.size.height - hh));
        hScroll_->SetSize(r.size.width - vw, hh);
        vScroll_->Show(1);
        hScroll_->Show(1);
        r.size.width -= vw;
        r.size.height -= hh;
        vScroll_->SetRange(0, c.height, r.size.height, 10);
        // Turns the offset back into a scroll position: an offset of -60 is position 60, so a new
        // layout does not jump to the top.
        vScroll_->SetPos(-offset.y);
        hScroll_->SetRange(0, c.width, r.size.width, 10);
        hScroll_->SetPos(offset.x);
        window_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), -vScroll_->GetPos()));
    } else if (needV) {
        makeV();
        const int vw = vScroll_->GetSize().width;
        vScroll_->SetPos(HUD_POSITION(r.pos.x + r.size.width - vw, r.pos.y));
        vScroll_->SetSize(vw, r.size.height);
        vScroll_->Show(1);
        // Still null if the content has never been too wide.
        if (hScroll_) hScroll_->Show(0);
        r.size.width -= vw;
        vScroll_->SetRange(0, c.height, r.size.height, 10);
        vScroll_->SetPos(-offset.y);
        window_->SetClientOffset(HUD_POSITION(0, -vScroll_->GetPos()));
    } else if (needW) {
        makeH();
        const int hh = hScroll_->GetSize().height;
        hScroll_->SetPos(HUD_POSITION(r.pos.x, r.pos.y + r.size.height - hh));
        hScroll_->SetSize(r.size.width, hh);
        hScroll_->Show(1);
        if (vScroll_) vScroll_->Show(0);
        r.size.height -= hh;
        hScroll_->SetRange(0, c.width, r.size.width, 10);
        hScroll_->SetPos(offset.x);
        window_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
    } else {
        if (vScroll_) vScroll_->Show(0);
        if (hScroll_) hScroll_->Show(0);
        // Everything fits, so an offset left from earlier scrolling must not keep content out of
        // view.
        window_->SetClientOffset(HUD_POSITION(0, 0));
    }
    // By now r has lost the strips taken by the bars, so the window does not lie under them.
    window_->SetPos(r.pos);
    window_->SetSize(r.size);
}

void CHUDTreeView::OnWindowSelected(CHUDItemEventArgs* args) {
    // The inner window is not the sender that listeners of the view expect, so its arguments move
    // into an event with the view's own id.
    CHUDItemEventArgs again(this, id_, HUDEvent::SelectedItem);
    again.item = args->item;
    again.second = args->second;
    again.third = args->third;
    FireEvent(HUDEvent::SelectedItem, again);
}

void CHUDTreeView::OnWindowLayout(CHUDEventArgs*) {
    Layout();
}

void CHUDTreeView::OnHScroll(CHUDValueEventArgs* args) {
    window_->SetClientOffset(HUD_POSITION(-args->value, window_->GetClientOffset().y));
}

void CHUDTreeView::OnVScroll(CHUDValueEventArgs* args) {
    // The offset runs against the bar: value 25 gives y -25, while x is carried over.
    window_->SetClientOffset(HUD_POSITION(window_->GetClientOffset().x, -args->value));
}

void CHUDTreeView::OnMouseWheel(CHUDMouseMsg& msg) {
    // The base call can end in a handler that deletes this view. The weak token reveals that
    // without reading a member.
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnMouseWheel(msg);
    if (alive.expired()) return;
    if (vScroll_ && vScroll_->IsVisible()) {
        // The next line reads the position back from the bar, so both agree even if the bar
        // adjusts the value.
        vScroll_->SetPos(vScroll_->GetPos() - msg.wheelDelta);
        window_->SetClientOffset(HUD_POSITION(window_->GetClientOffset().x, -vScroll_->GetPos()));
    }
}

void CHUDTreeView::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    background_.SetStyle(GetSplitStyle());
    background_.SetSize(GetSize());
    background_.SetState(0);
    background_.Draw(context.origin + rect_.pos, context.clip);
    // The children come last, so that they lie over the background.
    DrawChildren(context);
}

CHUDTreeViewItem* CHUDTreeView::InsertItem(CHUDWindow* control, int position) {
    MarkDrawChanged();
    CHUDTreeViewItem* item = window_->InsertItem(control, position);
    // Only a real insertion changes the extent; on null the layout stays as it is.
    if (item) Layout();
    return item;
}

CHUDTreeViewItem* CHUDTreeView::InsertChildItem(CHUDItem* parent, CHUDWindow* control, int position) {
    MarkDrawChanged();
    CHUDTreeViewItem* item = window_->InsertChildItem(parent, control, position);
    if (item) Layout();
    return item;
}

int CHUDTreeView::DeleteItem(CHUDItem* item) {
    MarkDrawChanged();
    const int done = window_->DeleteItem(item);
    if (done) Layout();
    return done;
}

int CHUDTreeView::DeleteChildItem(CHUDItem* parent, CHUDItem* item) {
    MarkDrawChanged();
    const int done = window_->DeleteChildItem(parent, item);
    if (done) Layout();
    return done;
}

int CHUDTreeView::DeleteChildItemAt(CHUDItem* parent, int index) {
    MarkDrawChanged();
    // A bad index or parent becomes a null item here and is passed on as such.
    return DeleteChildItem(parent, GetChildItem(parent, index));
}

void CHUDTreeView::DeleteAllItems() {
    MarkDrawChanged();
    window_->DeleteAllItems();
    Layout();
}

CHUDTreeViewItem* CHUDTreeView::GetItem(int index) const {
    // Reaches only the direct children of the window's root, which are the top-level items.
    return window_->GetRoot()->GetChild(index);
}

int CHUDTreeView::GetItemCount() const {
    return window_->GetRoot()->GetChildCount();
}

CHUDTreeViewItem* CHUDTreeView::GetChildItem(CHUDItem* parent, int index) const {
    CHUDTreeViewItem* node = CHUDTreeViewWindow::AsTreeViewItem(parent);
    return node ? node->GetChild(index) : nullptr;
}

int CHUDTreeView::GetChildItemCount(CHUDItem* parent) const {
    CHUDTreeViewItem* node = CHUDTreeViewWindow::AsTreeViewItem(parent);
    return node ? node->GetChildCount() : 0;
}

CHUDWindow* CHUDTreeView::GetItemControl(CHUDItem* item) const {
    // An item that does not convert to a tree view node has no control to offer, hence null.
    CHUDTreeViewItem* node = CHUDTreeViewWindow::AsTreeViewItem(item);
    return node ? node->GetControl() : nullptr;
}

bool CHUDTreeView::IsExpanded(CHUDItem* item) const {
    CHUDTreeViewItem* node = CHUDTreeViewWindow::AsTreeViewItem(item);
    return node && node->IsExpanded();
}

CHUDTreeViewItem* CHUDTreeView::GetSelectedItem() const {
    return window_->GetSelectedItem();
}

int CHUDTreeView::Expand(CHUDItem* item) {
    MarkDrawChanged();
    const int done = window_->Expand(item);
    // On 0 the bars and the scroll position are left alone.
    if (done) Layout();
    return done;
}

int CHUDTreeView::Collapse(CHUDItem* item) {
    MarkDrawChanged();
    const int done = window_->Collapse(item);
    if (done) Layout();
    return done;
}

void CHUDTreeView::ExpandAll() {
    MarkDrawChanged();
    window_->ExpandAll();
    // There is no result to test, so the layout is redone even if no node changed.
    Layout();
}

void CHUDTreeView::CollapseAll() {
    MarkDrawChanged();
    window_->CollapseAll();
    Layout();
}

int CHUDTreeView::SelectItem(CHUDItem* item) {
    MarkDrawChanged();
    if (!window_->SelectItem(item)) return 0;
    // Has to come before scrolling: it can create, show or hide the vertical bar, and it sets the
    // range that the new position belongs to.
    Layout();
    HUD_POSITION pos;
    if (vScroll_ && vScroll_->IsVisible() && window_->GetItemPos(pos, item)) {
        // An item at y 120 asks the bar for 120; if the bar takes it, the offset becomes -120 and
        // the item starts at the top of the view.
        vScroll_->SetPos(pos.y);
        window_->SetClientOffset(HUD_POSITION(window_->GetClientOffset().x, -vScroll_->GetPos()));
    }
    return 1;
}
