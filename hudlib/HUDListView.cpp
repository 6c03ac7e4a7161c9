/*
 * Places a row of header buttons over an inner window of rows and keeps both in step with two
 * scroll bars. Resizing, setting up columns and adding or deleting rows end in LayoutView, which
 * chooses the bars from the content size and gives the inner window the room that is left. Client
 * offsets are negated bar positions, and the header follows only the horizontal one. Item events
 * of the inner window are raised again in the view's own name, while header clicks go to a bound
 * handler or else sort the rows.
 */
#include "hudlib/HUDListView.h"

#include <algorithm>
#include <cstring>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDScrollBar.h"

CHUDListView::CHUDListView(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {
    columns_.SetCount(1);
    lv_ = new CHUDLVWindow(this, -1, HUD_RECT());
    lv_->SetColumnSet(&columns_);
    lv_->BindNativeEvent(this, HUDEvent::SelectedItem, &CHUDListView::OnInnerItem);
    lv_->BindNativeEvent(this, HUDEvent::RowPressed, &CHUDListView::OnInnerItem);
    lv_->BindNativeEvent(this, HUDEvent::RowDoubleClicked, &CHUDListView::OnInnerItem);
    header_ = new CHUDContainer(this, -1, HUD_RECT());
    columns_.SetHeaderParent(header_);
    LayoutHeader();
    LayoutView();
}

CHUDListView::~CHUDListView() {
    // The header controls go with the header container; the rows with the inner window.
    columns_.SetHeaderParent(nullptr);
}

void CHUDListView::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    LayoutHeader();
    LayoutView();
}

void CHUDListView::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    LayoutHeader();
    LayoutView();
}

void CHUDListView::SetPopupMenu(CHUDMenu* menu) {
    MarkDrawChanged();
    lv_->SetPopupMenu(menu);
}

CHUDMenu* CHUDListView::GetPopupMenu() const {
    return lv_->GetPopupMenu();
}

int CHUDListView::SetColumnCount(int n) {
    MarkDrawChanged();
    if (!columns_.SetCount(n)) return 0;
    lv_->SetColumnSet(&columns_);
    LayoutHeader();
    LayoutView();
    return 1;
}

// The button takes the four header style ids as they are at this moment, so SetColumnColorStyle
// and its siblings must be called first; they do not restyle buttons that exist. Its id is
// kHeaderIdBase plus the column, which OnHeaderClick turns back into the column: column 3 gets id
// 5103.
int CHUDListView::SetColumnInfo(int column, int width, const CHUDString& title, const CHUDString& tips) {
    MarkDrawChanged();
    if (column < 0 || column >= columns_.GetCount()) return 0;
    CHUDRes& res = CHUDRes_Instance();
    auto* button = new CHUDButton(header_, kHeaderIdBase + column, HUD_RECT());
    button->BindNativeEvent(this, HUDEvent::Click, &CHUDListView::OnHeaderClick);
    button->SetColorStyle(res.GetColorStyle(headerColorStyle_));
    button->SetBGStyle(res.GetBGStyle(headerBGStyle_));
    button->SetSplitStyle(res.GetSplitStyle(headerSplitStyle_));
    button->SetFontStyle(res.GetFontStyle(headerFontStyle_));
    button->SetCaption(title);
    if (!tips.empty()) button->SetTips(tips);
    columns_.SetColumn(column, width, title, button);
    LayoutHeader();
    LayoutView();
    return 1;
}

void CHUDListView::SetColumnHeight(int height) {
    MarkDrawChanged();
    columns_.SetHeaderHeight(height);
    LayoutHeader();
    LayoutView();
}

// Changes only the text on the button; widths and layout stay as they are. Returns 0 when the
// column has no header button, as before SetColumnInfo has made one.
int CHUDListView::SetColumnCaption(int column, const CHUDString& text) {
    MarkDrawChanged();
    auto* button = dynamic_cast<CHUDButton*>(columns_.GetHeaderControl(column));
    if (!button) return 0;
    return button->SetCaption(text);
}

void CHUDListView::SetColumnColorStyle(int id) {
    MarkDrawChanged();
    headerColorStyle_ = id;
}
void CHUDListView::SetColumnBGStyle(int id) {
    MarkDrawChanged();
    headerBGStyle_ = id;
}
void CHUDListView::SetColumnSplitStyle(int id) {
    MarkDrawChanged();
    headerSplitStyle_ = id;
}
void CHUDListView::SetColumnFontStyle(int id) {
    MarkDrawChanged();
    headerFontStyle_ = id;
}

// Affects only the visibility of the buttons. LayoutView goes by the header height and not by this
// flag, so the rows keep their place when the header is hidden.
void CHUDListView::ShowHeader(bool show) {
    MarkDrawChanged();
    header_->Show(show ? 1 : 0);
}

// Adds a single cell, so a row of three columns takes three calls with the same rowKey. If the
// inner window refuses the cell, the cell is deleted but the control is not: a cell does not own
// its control, which stays with the caller.
CHUDListViewItem* CHUDListView::InsertRow(int rowKey, int column, CHUDWindow* control, std::intptr_t data2,
                                          std::int32_t data) {
    MarkDrawChanged();
    auto* cell = new CHUDListViewItem(lv_, rowKey, column, control);
    cell->SetData2(data2);
    cell->SetData(data);
    if (!lv_->AddRow(cell)) {
        delete cell;
        return nullptr;
    }
    LayoutView();
    return cell;
}

// Makes the label as a child of the inner window but puts it in no row; the result is meant to be
// passed to InsertRow as the control. Its width is copied from the column now, so the column
// widths should be set beforehand.
CHUDLabel* CHUDListView::AddCellLabel(CHUDListView* view, int column, const CHUDString& text, std::uint32_t format) {
    if (!view) return nullptr;
    view->MarkDrawChanged();
    auto* label = new CHUDLabel(view->lv_, -1, HUD_RECT());
    label->SetCaption(text);
    label->SetTextFormat(format);
    HUD_SIZE size;
    // The text is measured only after the caption and format are in place, and only the height is
    // used, as the width comes from the column.
    label->GetTextSize(size);
    label->SetSize(view->columns_.GetColumn(column).width, size.height);
    return label;
}

CHUDPicture* CHUDListView::AddCellPicture(CHUDListView* view, int bgStyleId) {
    if (!view) return nullptr;
    view->MarkDrawChanged();
    auto* picture = new CHUDPicture(view->lv_, -1, HUD_RECT());
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(bgStyleId);
    picture->SetBGStyle(style);
    // The picture is as large as the first image rectangle of its style after scaling. If the
    // style is not found, it keeps the rectangle it was made with.
    if (style) picture->SetSize(GetScaledRectSize(style->items[0][0]));
    return picture;
}

int CHUDListView::DeleteRow(CHUDListViewItem* head, bool deleteControls) {
    MarkDrawChanged();
    if (!lv_->RemoveRow(head, deleteControls)) return 0;
    LayoutView();
    return 1;
}

void CHUDListView::DeleteAllRows(bool deleteControls) {
    MarkDrawChanged();
    lv_->Clear(deleteControls);
    LayoutView();
}

void CHUDListView::SetHoverItemSplitStyle(int id) {
    MarkDrawChanged();
    lv_->SetHoverStyle(CHUDRes_Instance().GetSplitStyle(id));
}
void CHUDListView::SetSelectedItemSplitStyle(int id) {
    MarkDrawChanged();
    lv_->SetSelectedStyle(CHUDRes_Instance().GetSplitStyle(id));
}
void CHUDListView::SetHoverSelectedItemSplitStyle(int id) {
    MarkDrawChanged();
    lv_->SetHoverSelectedStyle(CHUDRes_Instance().GetSplitStyle(id));
}

// Only stores the function and sorts nothing. The index is checked against kSortColumns and not
// the column count, so functions may be set before the columns exist.
void CHUDListView::SetColumnSortFunc(int column, const CHUDLVWindow::RowCompare& compare) {
    if (column >= 0 && column < kSortColumns) compare_[column] = compare;
}

void CHUDListView::ClearAscending() {
    MarkDrawChanged();
    std::memset(ascending_, 0, sizeof(ascending_));
}

// Unlike a header click this does not toggle: the rows are put in the order of the compare
// function each time. The column is remembered even without such a function, in which case the
// rows stay as they are.
void CHUDListView::SortByColumn(int column) {
    MarkDrawChanged();
    if (column < 0 || column >= columns_.GetCount()) return;
    sortedColumn_ = column;
    if (column >= kSortColumns || !compare_[column]) return;
    lv_->Sort(compare_[column]);
    lv_->Relayout();
    ClearAscending();
    ascending_[column] = 1;
}

// Applies the remembered column and direction again, for instance after rows were added. The
// direction is read from ascending_, where 0 means the sorted rows are turned round; the flags
// themselves do not change.
void CHUDListView::Resort() {
    if (sortedColumn_ < 0 || sortedColumn_ >= kSortColumns || !compare_[sortedColumn_]) return;
    lv_->Sort(compare_[sortedColumn_]);
    if (!ascending_[sortedColumn_]) lv_->Reverse();
    lv_->Relayout();
}

void CHUDListView::ResetSort() {
    MarkDrawChanged();
    sortedColumn_ = -1;
    ClearAscending();
}

// A bound HeaderClicked handler replaces the built-in sorting altogether. It receives the button's
// raw id, so a click on column 2 arrives as 5102 and not as 2.
void CHUDListView::OnHeaderClick(CHUDEventArgs* args) {
    if (FindEventHandler(HUDEvent::HeaderClicked)) {
        CHUDValueEventArgs clicked(this, id_, HUDEvent::HeaderClicked);
        clicked.value = args->senderId;
        FireEvent(HUDEvent::HeaderClicked, clicked);
        return;
    }
    const int column = args->senderId - kHeaderIdBase;
    if (column < 0 || column >= columns_.GetCount()) return;
    if (column >= kSortColumns || !compare_[column]) return;
    sortedColumn_ = column;
    // The old direction has to be read before ClearAscending wipes it. A first click on a column
    // finds 0, sorts forward and sets the flag; a second finds 1, sorts, reverses and leaves the
    // flags at 0; a third sorts forward again. Clicking another column clears the flag, so coming
    // back starts forward.
    const bool wasAscending = ascending_[column] != 0;
    lv_->Sort(compare_[column]);
    if (wasAscending) lv_->Reverse();
    lv_->Relayout();
    ClearAscending();
    if (!wasAscending) ascending_[column] = 1;
}

// Serves all three events bound in the constructor. The arguments are rebuilt with this view as
// sender and its id, so that handlers bound to the view need not know of the inner window; the
// event id and the item data pass through unchanged.
void CHUDListView::OnInnerItem(CHUDItemEventArgs* args) {
    CHUDItemEventArgs again(this, id_, args->eventId);
    again.item = args->item;
    again.second = args->second;
    again.third = args->third;
    FireEvent(args->eventId, again);
}

void CHUDListView::OnHScroll(CHUDValueEventArgs* args) {
    lv_->SetClientOffset(HUD_POSITION(-args->value, lv_->GetClientOffset().y));
    // The header gets the same horizontal offset as the rows, otherwise the buttons would no
    // longer stand above their columns.
    header_->SetClientOffset(HUD_POSITION(-args->value, 0));
}

void CHUDListView::OnVScroll(CHUDValueEventArgs* args) {
    lv_->SetClientOffset(HUD_POSITION(lv_->GetClientOffset().x, -args->value));
}

CHUDScrollBar* CHUDListView::MakeBar(bool vertical) {
    auto* bar = new CHUDScrollBar(this, -1, HUD_RECT(), vertical);
    if (vertical)
        bar->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDListView::OnVScroll);
    else
        bar->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDListView::OnHScroll);
    return bar;
}

void CHUDListView::LayoutHeader() {
    background_.SetSize(GetSize());
    background_.SetStyle(GetSplitStyle());
    // Piece (1, 1) is the middle of the background, inside the frame. The buttons are placed from
    // (0, 0) because their positions are relative to the header container, which itself is moved
    // to the middle piece.
    const HUD_RECT content = background_.GetPieceRect(1, 1);
    columns_.LayoutHeaders(HUD_POSITION(0, 0));
    header_->SetPos(content.pos);
    header_->SetSize(content.size.width, columns_.GetHeaderHeight());
}

// Compares the middle piece, less the header, with the content and handles four cases: no bar,
// horizontal only, both, vertical only. With a room of 200 by 100 and content of 180 by 150, only
// the vertical bar shows; if it is 16 wide, the rows get 184 by 100. The inner window is placed
// last, when the bars have taken their share.
void CHUDListView::LayoutView() {
    background_.SetSize(GetSize());
    background_.SetStyle(GetSplitStyle());
    HUD_RECT r = background_.GetPieceRect(1, 1);
    const int headerHeight = columns_.GetHeaderHeight();
    if (headerHeight != 0) {
        r.pos.y += headerHeight;
        r.size.height -= headerHeight;
    }
    const HUD_SIZE c = lv_->GetContentSize();
    const HUD_POSITION offset = lv_->GetClientOffset();
    const bool fitsH = r.size.height >= c.height;
    const bool fitsW = r.size.width >= c.width;
    if (fitsH && fitsW) {
        if (vScroll_) vScroll_->Show(0);
        if (hScroll_) hScroll_->Show(0);
        lv_->SetClientOffset(HUD_POSITION(0, 0));
        header_->SetClientOffset(HUD_POSITION(0, 0));
    } else if (fitsH) {
        // Bars are made the first time they are needed and afterwards only hidden, so a bar that
        // exists may still be out of use.
        if (!hScroll_) hScroll_ = MakeBar(false);
        const int bh = hScroll_->GetSize().height;
        hScroll_->SetPos(HUD_POSITION(r.pos.x, r.pos.y + r.size.height - bh));
        hScroll_->SetSize(r.size.width, bh);
        hScroll_->Show(1);
        if (vScroll_) vScroll_->Show(0);
        r.size.height -= bh;
        hScroll_->SetRange(0, c.width, r.size.width, kScrollStep);
        hScroll_->SetPos(offset.x);
        lv_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
        header_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
    } else if (!fitsW) {
        // The height is already known not to fit, so here both bars are needed. Each is shortened
        // by the other's thickness to leave the corner free: in a room of 200 by 100 with bars 16
        // thick, the vertical one is 84 high and the horizontal one 184 wide.
        if (!vScroll_) vScroll_ = MakeBar(true);
        if (!hScroll_) hScroll_ = MakeBar(false);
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
        // The ranges use the room already reduced by both bars, since that is what the inner
        // window will show.
        vScroll_->SetRange(0, c.height, r.size.height, kScrollStep);
        vScroll_->SetPos(offset.y);
        hScroll_->SetRange(0, c.width, r.size.width, kScrollStep);
        hScroll_->SetPos(offset.x);
        lv_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), -vScroll_->GetPos()));
        header_->SetClientOffset(HUD_POSITION(-hScroll_->GetPos(), 0));
    } else {
        if (!vScroll_) vScroll_ = MakeBar(true);
        const int vw = vScroll_->GetSize().width;
        vScroll_->SetPos(HUD_POSITION(r.pos.x + r.size.width - vw, r.pos.y));
        vScroll_->SetSize(vw, r.size.height);
        vScroll_->Show(1);
        if (hScroll_) hScroll_->Show(0);
        r.size.width -= vw;
        vScroll_->SetRange(0, c.height, r.size.height, kScrollStep);
        vScroll_->SetPos(offset.y);
        lv_->SetClientOffset(HUD_POSITION(0, -vScroll_->GetPos()));
        header_->SetClientOffset(HUD_POSITION(0, 0));
    }
    lv_->SetPos(r.pos);
    lv_->SetSize(r.size);
}

// The offset is a client offset, so its sign is opposite to the bar's: a y of -30 puts the bar at
// 30.
void CHUDListView::ScrollTo(const HUD_POSITION& offset) {
    MarkDrawChanged();
    HUD_POSITION content = offset;
    if (vScroll_) {
        vScroll_->SetPos(-offset.y);
        // The content goes no further than the bar: past its end the rows would scroll out of sight.
        if (vScroll_->IsVisible()) content.y = -vScroll_->GetPos();
    }
    lv_->SetClientOffset(content);
}

void CHUDListView::SyncScrollBars() {
    // Must be read first, because LayoutView writes the client offset itself. The saved value is
    // given back to the bars below, negated: a y of -40 becomes position 40.
    const HUD_POSITION previous = lv_->GetClientOffset();
    lv_->Relayout();
    LayoutView();
    HUD_POSITION offset = lv_->GetClientOffset();
    if (vScroll_ && vScroll_->IsVisible()) {
        vScroll_->SetPos(-previous.y);
        // The position is read back from the bar, so rows and bar agree even where the bar does
        // not take the value as given, such as after the content became shorter.
        offset.y = -vScroll_->GetPos();
    }
    if (hScroll_ && hScroll_->IsVisible()) {
        hScroll_->SetPos(-previous.x);
        offset.x = -hScroll_->GetPos();
        header_->SetClientOffset(HUD_POSITION(offset.x, 0));
    }
    lv_->SetClientOffset(offset);
}

bool CHUDListView::GetVScrollInfo(int& position, int& maximum) const {
    if (!vScroll_ || !vScroll_->IsVisible()) return false;
    position = vScroll_->GetPos();
    maximum = vScroll_->GetRangeMax();
    return true;
}

// The size at which the content would fit inside the frame, taking the corner pieces as the
// frame's thickness. With corners of 5 by 5, columns 200 wide, content 180 by 120 and a header of
// 20, the result is 210 by 150.
void CHUDListView::GetPreferredSize(HUD_SIZE& size) {
    background_.SetSize(GetSize());
    background_.SetStyle(GetSplitStyle());
    const HUD_RECT topLeft = background_.GetPieceRect(0, 0);
    const HUD_RECT bottomRight = background_.GetPieceRect(2, 2);
    const HUD_SIZE content = lv_->GetContentSize();
    size.width = topLeft.size.width + std::max(columns_.GetTotalWidth(), content.width) + bottomRight.size.width;
    size.height = content.height + columns_.GetHeaderHeight() + topLeft.size.height + bottomRight.size.height;
}

void CHUDListView::OnMouseWheel(CHUDMouseMsg& msg) {
    // The base call can run handlers that destroy this view, so the token is tested before another
    // member is touched.
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDContainer::OnMouseWheel(msg);
    if (alive.expired()) return;
    if (vScroll_ && vScroll_->IsVisible()) {
        // A positive delta moves towards the top: position 50 with a delta of 30 gives 20. The
        // rows then take the position the bar reports.
        vScroll_->SetPos(vScroll_->GetPos() - msg.wheelDelta);
        lv_->SetClientOffset(HUD_POSITION(lv_->GetClientOffset().x, -vScroll_->GetPos()));
    }
}

void CHUDListView::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    background_.SetSize(GetSize());
    background_.SetStyle(GetSplitStyle());
    background_.SetState(0);
    background_.Draw(context.origin + rect_.pos, context.clip);
    // The children come after the background, which would otherwise cover them.
    DrawChildren(context);
}
