/*
 * Divides a list's area between a header container, a row window and scroll bars made on demand,
 * and keeps the three in step. Row and selection calls pass through to the row window; calls that
 * change size, columns or rows lead to Layout, which picks the bars to show and turns their
 * positions into negative client offsets. Sideways scrolling moves header and rows by the same
 * amount, so captions stay over their columns. Events of the row window are fired again with the
 * list as sender, and a header click either reaches a handler or flips a sort flag.
 */
#include "hudlib/HUDList.h"

#include <cstring>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListWindow.h"
#include "hudlib/HUDScrollBar.h"

namespace {
// GetItemText returns a reference, so its empty answer needs an object that outlives the call.
const CHUDString kEmptyText;
}

// The row window and the header start with empty rectangles and get their place from the two
// layout calls at the end, which use both pointers and so cannot run earlier. One column exists
// from the start; scroll bars are left to Layout.
CHUDList::CHUDList(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDContainer(kTypeId, parent, id, rect) {
    CHUDRes& res = CHUDRes_Instance();
    headerColor_ = res.GetColorStyle(kDefaultStyleId);
    headerBG_ = res.GetBGStyle(kDefaultStyleId);
    headerSplit_ = res.GetSplitStyle(kDefaultStyleId);
    headerFont_ = res.GetFontStyle(kDefaultStyleId);
    columns_.SetCount(1);
    listWindow_ = new CHUDListWindow(this, kListWindowId, HUD_RECT());
    listWindow_->SetColumnSet(&columns_);
    // One handler serves all three events, since OnWindowItem takes the event id from its
    // arguments.
    listWindow_->BindNativeEvent(this, HUDEvent::SelectedItem, &CHUDList::OnWindowItem);
    listWindow_->BindNativeEvent(this, HUDEvent::RowPressed, &CHUDList::OnWindowItem);
    listWindow_->BindNativeEvent(this, HUDEvent::RowDoubleClicked, &CHUDList::OnWindowItem);
    header_ = new CHUDContainer(this, kHeaderId, HUD_RECT());
    columns_.SetHeaderParent(header_);
    LayoutHeader();
    Layout();
}

// The detaching happens in the body because columns_ is destroyed before the CHUDContainer base,
// while header_ is still in place here.
CHUDList::~CHUDList() {
    columns_.SetHeaderParent(nullptr); // the header buttons go with the header container
}

void CHUDList::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    LayoutHeader();
    Layout();
}

void CHUDList::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    // The split style decides the client rectangle, so a new style moves header and rows just as a
    // new size does.
    LayoutHeader();
    Layout();
}

void CHUDList::SetFocus(int flag) {
    MarkDrawChanged();
    CHUDContainer::SetFocus(flag);
    // Gaining focus hands it on to the row window; a zero flag leaves the focus child as the base
    // call left it.
    if (flag) SetFocusChild(listWindow_);
}

void CHUDList::SetPopupMenu(CHUDMenu* menu) {
    MarkDrawChanged();
    listWindow_->SetPopupMenu(menu);
}

CHUDMenu* CHUDList::GetPopupMenu() const {
    return listWindow_->GetPopupMenu();
}

int CHUDList::SetColumnCount(int n) {
    MarkDrawChanged();
    columns_.SetCount(n);
    // When the row window refuses the column set, the answer is 0 and no layout is done.
    if (!listWindow_->SetColumnSet(&columns_)) return 0;
    LayoutHeader();
    Layout();
    return 1;
}

int CHUDList::SetColumnInfo(int column, int width, const CHUDString& caption) {
    MarkDrawChanged();
    if (column < 0 || column >= columns_.GetCount()) return 0;
    // The button id carries the column: column 3 gets 5103, and OnHeaderClick subtracts the base
    // again.
    auto* button = new CHUDButton(header_, kHeaderIdBase + column, HUD_RECT());
    button->BindNativeEvent(this, HUDEvent::Click, &CHUDList::OnHeaderClick);
    button->SetColorStyle(headerColor_);
    button->SetBGStyle(headerBG_);
    button->SetSplitStyle(headerSplit_);
    button->SetFontStyle(headerFont_);
    button->SetCaption(caption);
    // A refused column must not leave its button behind in the header.
    if (!columns_.SetColumn(column, width, caption, button)) {
        header_->RemoveChild(button);
        return 0;
    }
    listWindow_->SetColumnSet(&columns_);
    LayoutHeader();
    Layout();
    return 1;
}

void CHUDList::SetHeaderHeight(int height) {
    MarkDrawChanged();
    columns_.SetHeaderHeight(height);
    LayoutHeader();
    Layout();
}

// The styles are only stored and reach the buttons made by later SetColumnInfo calls; header
// buttons that exist already keep theirs, so call this first.
void CHUDList::SetHeaderStyles(const CHUDColorStyle* colour, const CHUDBGStyle* background, const CHUDSplitStyle* split,
                               const CHUDFontStyle* font) {
    MarkDrawChanged();
    headerColor_ = colour;
    headerBG_ = background;
    headerSplit_ = split;
    headerFont_ = font;
}

CHUDListItem* CHUDList::InsertItem(const CHUDString& text, std::int32_t value) {
    MarkDrawChanged();
    // Inserting at the current count appends the row. Layout follows because one more row, or a
    // wider text, can call for a scroll bar.
    CHUDListItem* row = listWindow_->InsertItem(text, listWindow_->GetItemCount());
    if (!row) return nullptr;
    row->SetData(value);
    Layout();
    return row;
}

int CHUDList::SetItemText(CHUDItem* item, const CHUDString& text) {
    MarkDrawChanged();
    const int changed = listWindow_->SetItemText(item, text);
    if (changed) Layout();
    return changed;
}

int CHUDList::DeleteAllItems() {
    MarkDrawChanged();
    const int changed = listWindow_->DeleteAllItems();
    if (changed) Layout();
    return changed;
}

CHUDListItem* CHUDList::GetItem(int index) const {
    return listWindow_->GetItem(index);
}

int CHUDList::GetItemCount() const {
    return listWindow_->GetItemCount();
}

CHUDListItem* CHUDList::GetChildItem(CHUDItem* item, int index) const {
    // The kind check is what makes the downcast valid; null and items of another kind give null.
    if (!item || item->GetKind() != CHUDItem::kListItem) return nullptr;
    return static_cast<CHUDListItem*>(item)->GetSubItem(index);
}

const CHUDString& CHUDList::GetItemText(CHUDItem* item) const {
    if (!item || item->GetKind() != CHUDItem::kListItem) return kEmptyText;
    return static_cast<CHUDListItem*>(item)->GetText();
}

CHUDListItem* CHUDList::SelectItemAt(int index) {
    MarkDrawChanged();
    CHUDListItem* row = listWindow_->GetItem(index);
    // Without a row at this index the selection stays as it is and the answer is null.
    if (row) listWindow_->SetSelectedItem(row);
    return row;
}

void CHUDList::SetSelectedItem(CHUDListItem* item) {
    MarkDrawChanged();
    listWindow_->SetSelectedItem(item);
}

CHUDListItem* CHUDList::GetSelectedItem() const {
    return listWindow_->GetSelectedItem();
}

int CHUDList::IndexOf(const CHUDItem* item) const {
    return listWindow_->IndexOf(item);
}

void CHUDList::StretchLastColumn() {
    const HUD_RECT client = ClientArea();
    const int count = columns_.GetCount();
    // The last column takes the width left over: with a client width of 300, a total of 240 and a
    // last column of 80, it becomes 80 + 300 - 240 = 140. Columns that already fill the width are
    // not shrunk.
    if (count > 0 && client.size.width > columns_.GetTotalWidth())
        columns_.SetColumnWidth(count - 1,
                                columns_.GetColumn(count - 1).width + client.size.width - columns_.GetTotalWidth());
    listWindow_->SetColumnSet(&columns_);
    Layout();
}

void CHUDList::SetColumnSortFunc(int column, const RowCompare& compare) {
    // An empty function switches the sort flag of that column off for clicks, since OnHeaderClick
    // ignores columns without one.
    if (column >= 0 && column < kSortColumns) compare_[column] = compare;
}

void CHUDList::OnHeaderClick(CHUDEventArgs* args) {
    // A handler takes over the click completely: it gets the button's id, not the column index,
    // and the sort flags stay untouched.
    if (FindEventHandler(HUDEvent::HeaderClicked)) {
        CHUDValueEventArgs clicked(this, id_, HUDEvent::HeaderClicked);
        clicked.value = args->senderId;
        FireEvent(HUDEvent::HeaderClicked, clicked);
        return;
    }
    const int column = args->senderId - kHeaderIdBase;
    if (column < 0 || column >= kSortColumns || !compare_[column]) return;
    // The old flag is read before the whole array is cleared, so at most one column is ascending.
    // Two clicks on column 2 set its flag and then leave all flags at 0.
    const bool wasAscending = ascending_[column] != 0;
    std::memset(ascending_, 0, sizeof(ascending_));
    if (!wasAscending) ascending_[column] = 1;
}

void CHUDList::OnWindowItem(CHUDItemEventArgs* args) {
    // Fresh arguments name the list and its id as sender, so handlers bound to the list need not
    // know the inner window.
    CHUDItemEventArgs again(this, id_, args->eventId);
    again.item = args->item;
    again.second = args->second;
    again.third = args->third;
    FireEvent(args->eventId, again);
}

void CHUDList::OnHScroll(CHUDValueEventArgs* args) {
    // Scrolling right by 40 means a client offset of -40. The rows keep their vertical offset, and
    // the header follows sideways only.
    listWindow_->SetClientOffset(HUD_POSITION(-args->value, listWindow_->GetClientOffset().y));
    header_->SetClientOffset(HUD_POSITION(-args->value, 0));
}

void CHUDList::OnVScroll(CHUDValueEventArgs* args) {
    listWindow_->SetClientOffset(HUD_POSITION(listWindow_->GetClientOffset().x, -args->value));
}

// Size and style are handed to the background renderer on each call, so the piece rectangle
// matches the current state even before the first Draw.
HUD_RECT CHUDList::ClientArea() {
    background_.SetSize(GetSize());
    background_.SetStyle(GetSplitStyle());
    return background_.GetPieceRect(1, 1);
}

void CHUDList::LayoutHeader() {
    const HUD_RECT client = ClientArea();
    // The buttons are placed from (0, 0) because they are children of the header container, which
    // is then moved to the client corner itself.
    columns_.LayoutHeaders(HUD_POSITION(0, 0));
    header_->SetPos(client.pos);
    header_->SetSize(client.size.width, columns_.GetHeaderHeight());
}

void CHUDList::Layout() {
    HUD_RECT r = ClientArea();
    const int headerHeight = columns_.GetHeaderHeight();
    // A height of 0 leaves the header untouched here; LayoutHeader is what gives it the zero
    // height, so it must run first after such a change.
    if (headerHeight != 0) {
        header_->SetPos(r.pos);
        header_->SetSize(r.size.width, headerHeight);
        r.pos.y += headerHeight;
        r.size.height -= headerHeight;
    }
    const HUD_SIZE c = listWindow_->GetContentSize();
    const HUD_POSITION offset = listWindow_->GetClientOffset();
    // Both tests use the area below the header before any bar is taken off. An area of 300 by 200
    // with content of 280 by 500 gets the vertical bar alone.
    const bool fitsH = r.size.height >= c.height;
    const bool fitsW = r.size.width >= c.width;
    // A bar is created the first time it is needed and from then on only shown or hidden, so its
    // event binding is made once.
    auto makeBar = [this](bool vertical) {
        auto* bar = new CHUDScrollBar(this, vertical ? kVScrollId : kHScrollId, HUD_RECT(), vertical);
        if (vertical)
            bar->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDList::OnVScroll);
        else
            bar->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDList::OnHScroll);
        return bar;
    };
    if (fitsH && fitsW) {
        if (vScroll_) vScroll_->Show(0);
        if (hScroll_) hScroll_->Show(0);
        // Nothing is left to scroll, so an offset from earlier, larger content has to be reset or
        // the rows would stay shifted.
        listWindow_->SetClientOffset(HUD_POSITION(0, 0));
        header_->SetClientOffset(HUD_POSITION(0, 0));
    } else if (fitsH) {
        if (!hScroll_) hScroll_ = makeBar(false);
        const int bh = hScroll_->GetSize().height;
        hScroll_->SetPos(HUD_POSITION(r.pos.x, r.pos.y + r.size.height - bh));
        hScroll_->SetSize(r.size.width, bh);
        hScroll_->Show(1);
        if (vScroll_) vScroll_->Show(0);
        r.size.height -= bh;
        // The range is set before the position, and the offset is then read back from the bar, so
        // rows and header follow the position the bar really holds.
        hScroll_->SetRange(0, c.width, r.size.width, 10);
        hScroll_->SetPos(-offset.x);
        listWindow_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
        header_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
    } else if (!fitsW) {
        if (!vScroll_) vScroll_ = makeBar(true);
        if (!hScroll_) hScroll_ = makeBar(false);
        // Both directions overflow here. Each bar is shortened by the other's thickness, so they
        // do not overlap in the bottom right corner.
        const int vw = vScroll_->GetSize().width;
        const int bh = hScroll_->GetSize().height;
        vScroll_->SetPos(HUD_POSITION(r.pos.x + r.size.width - vw, r.pos.y));
        vScroll_->SetSize(vw, r.size.height - bh);
        hScroll_->SetPos(HUD_POSITION(r.pos.x, r.pos.y + r.size.height - bh));
        hScroll_->SetSize(r.size.width - vw, bh);
        vScroll_->Show(1);
        hScroll_->Show(1);
        r.size.width -= vw;
        r.size.height -= bh;
        vScroll_->SetRange(0, c.height, r.size.height, 10);
        vScroll_->SetPos(-offset.y);
        hScroll_->SetRange(0, c.width, r.size.width, 10);
        hScroll_->SetPos(-offset.x);
        listWindow_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), -vScroll_->GetPos()));
        header_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
    } else {
        // Only the height overflows, so the horizontal offsets of rows and header return to 0.
        if (!vScroll_) vScroll_ = makeBar(true);
        const int vw = vScroll_->GetSize().width;
        vScroll_->SetPos(HUD_POSITION(r.pos.x + r.size.width - vw, r.pos.y));
        vScroll_->SetSize(vw, r.size.height);
        vScroll_->Show(1);
        if (hScroll_) hScroll_->Show(0);
        r.size.width -= vw;
        vScroll_->SetRange(0, c.height, r.size.height, 10);
        vScroll_->SetPos(-offset.y);
        listWindow_->SetClientOffset(HUD_POSITION(0, -vScroll_->GetPos()));
        header_->SetClientOffset(HUD_POSITION(0, 0));
    }
    // Placed last, because the branches above have taken the bars' thickness off the rectangle.
    listWindow_->SetPos(r.pos);
    listWindow_->SetSize(r.size);
}

void CHUDList::OnMouseWheel(CHUDMouseMsg& msg) {
    // The base handler may end in this list being destroyed; the token tells so without touching a
    // member.
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnMouseWheel(msg);
    if (alive.expired()) return;
    if (vScroll_ && vScroll_->IsVisible()) {
        // A positive delta lowers the position, towards the first row. The offset again comes from
        // the bar, not from the sum.
        vScroll_->SetPos(vScroll_->GetPos() - msg.wheelDelta);
        listWindow_->SetClientOffset(HUD_POSITION(listWindow_->GetClientOffset().x, -vScroll_->GetPos()));
    }
}

void CHUDList::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    background_.SetSize(GetSize());
    background_.SetStyle(GetSplitStyle());
    background_.SetState(0);
    background_.Draw(context.origin + rect_.pos, context.clip);
    // Children come after the background so that they are drawn over it.
    DrawChildren(context);
}
