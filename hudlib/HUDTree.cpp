/*
 * Wraps an inner window that holds the items and puts a background and two scroll bars around it.
 * After a successful change of the items or the size, Layout decides which bars show and gives the
 * window the space left over. The vertical scroll position lives twice, in the bar and as the
 * window's negated client offset, so code that moves the bar also sets the offset. Selection
 * events of the inner window are fired again in the tree's own name.
 */
#include "hudlib/HUDTree.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTreeItem.h"
#include "hudlib/HUDTreeWindow.h"

CHUDTree::CHUDTree(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDContainer(kTypeId, parent, id, rect) {
    window_ = new CHUDTreeWindow(this, kWindowId, HUD_RECT());
    window_->SetFontStyle(GetFontStyle());
    window_->BindNativeEvent(this, HUDEvent::SelectedItem, &CHUDTree::OnWindowSelected);
    window_->BindNativeEvent(this, HUDEvent::LayoutChanged, &CHUDTree::OnWindowLayout);
    hScroll_ = new CHUDScrollBar(this, kHScrollId, HUD_RECT(0, 0, 0, 20), false);
    hScroll_->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDTree::OnHScroll);
    hScroll_->Show(0);
    vScroll_ = new CHUDScrollBar(this, kVScrollId, HUD_RECT(0, 0, 20, 0), true);
    vScroll_->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDTree::OnVScroll);
    vScroll_->Show(0);
    // Comes last, because Layout uses the window and both bars without a null check.
    Layout();
}

CHUDTree::~CHUDTree() = default;

void CHUDTree::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    // Layout works from GetSize, so the base class has to take the new size first.
    CHUDWindow::SetSize(size);
    Layout();
}

void CHUDTree::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    Layout();
}

void CHUDTree::SetBGStyle(const CHUDBGStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetBGStyle(style);
    Layout();
}

void CHUDTree::SetFontStyle(const CHUDFontStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetFontStyle(style);
    if (window_) window_->SetFontStyle(style);
}

void CHUDTree::Layout() {
    background_.SetStyle(GetSplitStyle());
    background_.SetSize(GetSize());
    HUD_RECT r = background_.GetPieceRect(1, 1);
    window_->SetBGStyle(GetBGStyle());
    window_->Relayout();
    const HUD_SIZE c = window_->GetContentSize();
    const HUD_POSITION offset = window_->GetClientOffset();
    // Both needs are judged against the full middle piece, before either bar takes space from it.
    const bool needV = r.size.height < c.height;
    const bool needW = r.size.width < c.width;
    if (needV && needW) {
        // In a 200x100 piece with bars 20 thick, the vertical bar sits 180 from the left and is 80
        // high, the horizontal one sits 80 down and is 180 wide. The corner between them stays
        // free and the window gets 180x80.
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
        // The ranges are set after the subtraction, so the visible extent passed in leaves out the
        // strip under the other bar.
        vScroll_->SetRange(0, c.height, r.size.height, 10);
        vScroll_->SetPos(-offset.y);
        hScroll_->SetRange(0, c.width, r.size.width, 10);
        hScroll_->SetPos(offset.x);
        window_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), -vScroll_->GetPos()));
    } else if (needV) {
        const int vw = vScroll_->GetSize().width;
        vScroll_->SetPos(HUD_POSITION(r.pos.x + r.size.width - vw, r.pos.y));
        vScroll_->SetSize(vw, r.size.height);
        vScroll_->Show(1);
        hScroll_->Show(0);
        r.size.width -= vw;
        vScroll_->SetRange(0, c.height, r.size.height, 10);
        vScroll_->SetPos(-offset.y);
        // Taken from the bar and not from the old offset, so the window follows whatever position
        // the bar settled on. With no horizontal bar shown, x goes back to 0.
        window_->SetClientOffset(HUD_POSITION(0, -vScroll_->GetPos()));
    } else if (needW) {
        const int hh = hScroll_->GetSize().height;
        hScroll_->SetPos(HUD_POSITION(r.pos.x, r.pos.y + r.size.height - hh));
        hScroll_->SetSize(r.size.width, hh);
        hScroll_->Show(1);
        vScroll_->Show(0);
        r.size.height -= hh;
        hScroll_->SetRange(0, c.width, r.size.width, 10);
        hScroll_->SetPos(offset.x);
        window_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
    } else {
        vScroll_->Show(0);
        hScroll_->Show(0);
        // With no bars there is no way to scroll back, so an old offset is dropped.
        window_->SetClientOffset(HUD_POSITION(0, 0));
    }
    window_->SetPos(r.pos);
    window_->SetSize(r.size);
}

void CHUDTree::OnWindowSelected(CHUDItemEventArgs* args) {
    // A new event is built with the tree's id, so that listeners bound to the tree see it, and not
    // the inner window, as the sender.
    CHUDItemEventArgs again(this, id_, HUDEvent::SelectedItem);
    again.item = args->item;
    again.second = args->second;
    again.third = args->third;
    FireEvent(HUDEvent::SelectedItem, again);
}

void CHUDTree::OnWindowLayout(CHUDEventArgs*) {
    Layout();
}

void CHUDTree::OnHScroll(CHUDValueEventArgs* args) {
    window_->SetClientOffset(HUD_POSITION(-args->value, window_->GetClientOffset().y));
}

void CHUDTree::OnVScroll(CHUDValueEventArgs* args) {
    window_->SetClientOffset(HUD_POSITION(window_->GetClientOffset().x, -args->value));
}

void CHUDTree::OnMouseWheel(CHUDMouseMsg& msg) {
    // A handler run by the base call may destroy this tree. The token then expires, and no member
    // may be touched after that.
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnMouseWheel(msg);
    if (alive.expired()) return;
    if (vScroll_->IsVisible()) {
        // A positive delta scrolls towards the top: from 50, a delta of 30 asks the bar for 20.
        vScroll_->SetPos(vScroll_->GetPos() - msg.wheelDelta);
        window_->SetClientOffset(HUD_POSITION(window_->GetClientOffset().x, -vScroll_->GetPos()));
    }
}

void CHUDTree::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    background_.SetStyle(GetSplitStyle());
    background_.SetSize(GetSize());
    background_.SetState(0);
    background_.Draw(context.origin + rect_.pos, context.clip);
    DrawChildren(context);
}

CHUDTreeItem* CHUDTree::InsertItem(const CHUDString& text, int position) {
    MarkDrawChanged();
    CHUDTreeItem* item = window_->InsertItem(text, position);
    // A null item means nothing was inserted, so the present layout still holds.
    if (item) Layout();
    return item;
}

CHUDTreeItem* CHUDTree::InsertChildItem(CHUDItem* parent, const CHUDString& text, int position) {
    MarkDrawChanged();
    CHUDTreeItem* item = window_->InsertChildItem(parent, text, position);
    if (item) Layout();
    return item;
}

int CHUDTree::DeleteItem(CHUDItem* item) {
    MarkDrawChanged();
    const int done = window_->DeleteItem(item);
    if (done) Layout();
    return done;
}

int CHUDTree::DeleteChildItem(CHUDItem* parent, CHUDItem* item) {
    MarkDrawChanged();
    const int done = window_->DeleteChildItem(parent, item);
    if (done) Layout();
    return done;
}

void CHUDTree::DeleteAllItems() {
    MarkDrawChanged();
    window_->DeleteAllItems();
    Layout();
}

CHUDTreeItem* CHUDTree::GetItem(int index) const {
    // The items seen as top-level are the children of the window's root node. An index out of
    // range gives null.
    return window_->GetRoot()->GetChild(index);
}

int CHUDTree::GetItemCount() const {
    return window_->GetRoot()->GetChildCount();
}

CHUDTreeItem* CHUDTree::GetChildItem(CHUDItem* parent, int index) const {
    // When the cast yields null, the answer is the same as for an item without such a child.
    CHUDTreeItem* node = CHUDTreeWindow::AsTreeItem(parent);
    return node ? node->GetChild(index) : nullptr;
}

int CHUDTree::GetChildItemCount(CHUDItem* parent) const {
    CHUDTreeItem* node = CHUDTreeWindow::AsTreeItem(parent);
    return node ? node->GetChildCount() : 0;
}

bool CHUDTree::IsExpanded(CHUDItem* item) const {
    CHUDTreeItem* node = CHUDTreeWindow::AsTreeItem(item);
    return node && node->IsExpanded();
}

int CHUDTree::Expand(CHUDItem* item) {
    MarkDrawChanged();
    const int done = window_->Expand(item);
    if (done) Layout();
    return done;
}

void CHUDTree::ExpandAll() {
    MarkDrawChanged();
    window_->ExpandAll();
    Layout();
}

void CHUDTree::CollapseAll() {
    MarkDrawChanged();
    window_->CollapseAll();
    Layout();
}

int CHUDTree::SelectItem(CHUDItem* item) {
    MarkDrawChanged();
    if (!window_->SelectItem(item)) return 0;
    // Done before scrolling, so that the bar's visibility and range match the current content.
    Layout();
    HUD_POSITION pos;
    if (item && vScroll_->IsVisible() && window_->GetItemPos(pos, item)) {
        // Aims the top of the view at the item's y. The offset is then read from the bar, which
        // has the last word on the position.
        vScroll_->SetPos(pos.y);
        window_->SetClientOffset(HUD_POSITION(window_->GetClientOffset().x, -vScroll_->GetPos()));
    }
    return 1;
}

CHUDTreeItem* CHUDTree::GetSelectedItem() const {
    return window_->GetSelectedItem();
}

int CHUDTree::SetItemColor(CHUDItem* item, std::uint32_t argb) {
    MarkDrawChanged();
    CHUDTreeItem* node = CHUDTreeWindow::AsTreeItem(item);
    if (!node) return 0;
    // A colour does not change the measured size, so no Layout follows.
    node->SetTextColor(argb);
    return 1;
}
