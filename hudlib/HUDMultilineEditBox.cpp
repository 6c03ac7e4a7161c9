#include "hudlib/HUDMultilineEditBox.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEditPaint.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDMultilineEditBoxView.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStyleStates.h"

CHUDMultilineEditBox::CHUDMultilineEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {
    view_ = new CHUDMultilineEditBoxView(this, kViewId, HUD_RECT(HUD_POSITION(), rect.size));
    view_->BindNativeEvent(this, HUDEvent::LayoutChanged, &CHUDMultilineEditBox::OnViewChanged);
    view_->BindNativeEvent(this, HUDEvent::CaretMoved, &CHUDMultilineEditBox::OnCaretMoved);
    hScrollBar_ = new CHUDScrollBar(this, kHScrollBarId, HUD_RECT(), false);
    hScrollBar_->Show(0);
    hScrollBar_->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDMultilineEditBox::OnHScroll);
    vScrollBar_ = new CHUDScrollBar(this, kVScrollBarId, HUD_RECT(), true);
    vScrollBar_->Show(0);
    vScrollBar_->BindNativeEvent(this, HUDEvent::DragCursor, &CHUDMultilineEditBox::OnVScroll);
    Relayout();
}

CHUDMultilineEditBox::~CHUDMultilineEditBox() = default;

HUD_RECT CHUDMultilineEditBox::InnerArea() {
    background_.SetStyle(splitStyle_);
    background_.SetSize(GetSize());
    return background_.GetPieceRect(1, 1);
}

int CHUDMultilineEditBox::FollowCaret(int y0, int contentHeight, int viewHeight) {
    vScrollBar_->SetRange(0, contentHeight, viewHeight, 1);
    const int cy = view_->GetCaretPos().y;
    const int chh = view_->GetCaretSize().height;
    if (cy + y0 < 0) y0 = -cy;
    if (chh + cy + y0 > viewHeight) y0 = viewHeight - 2 * chh - cy;
    vScrollBar_->SetPos(-y0);
    return -vScrollBar_->GetPos();
}

int CHUDMultilineEditBox::FollowHorizontal(int x0, int contentWidth, int viewWidth) {
    hScrollBar_->SetRange(0, contentWidth, viewWidth, 1);
    hScrollBar_->SetPos(x0); // a client offset is never positive: the bar clamps it to its start
    return -hScrollBar_->GetPos();
}

void CHUDMultilineEditBox::Relayout() {
    if (!view_ || !hScrollBar_ || !vScrollBar_) return;
    const HUD_RECT inner = InnerArea();
    int iw = inner.size.width;
    int ih = inner.size.height;
    const HUD_SIZE content = view_->GetContentSize();
    const bool needV = content.height > ih;
    const bool needH = content.width > iw;
    const int vw = vScrollBar_->GetSize().width;
    const int hh = hScrollBar_->GetSize().height;
    HUD_POSITION offset = view_->GetClientOffset();
    if (needV && needH) {
        vScrollBar_->SetPos(HUD_POSITION(inner.pos.x + iw - vw, inner.pos.y));
        vScrollBar_->SetSize(HUD_SIZE(vw, ih - hh));
        hScrollBar_->SetPos(HUD_POSITION(inner.pos.x, inner.pos.y + ih - hh));
        hScrollBar_->SetSize(HUD_SIZE(iw - vw, hh));
        vScrollBar_->Show(1);
        hScrollBar_->Show(1);
        iw -= vw;
        ih -= hh;
        offset.y = FollowCaret(offset.y, content.height, ih);
        offset.x = FollowHorizontal(offset.x, content.width, iw);
    } else if (needV) {
        vScrollBar_->SetPos(HUD_POSITION(inner.pos.x + iw - vw, inner.pos.y));
        vScrollBar_->SetSize(HUD_SIZE(vw, ih));
        vScrollBar_->Show(1);
        hScrollBar_->Show(0);
        iw -= vw;
        offset.y = FollowCaret(offset.y, content.height, ih);
        offset.x = 0;
    } else if (needH) {
        hScrollBar_->SetPos(HUD_POSITION(inner.pos.x, inner.pos.y + ih - hh));
        hScrollBar_->SetSize(HUD_SIZE(iw, hh));
        hScrollBar_->Show(1);
        vScrollBar_->Show(0);
        ih -= hh;
        offset.x = FollowHorizontal(offset.x, content.width, iw);
        offset.y = 0;
    } else {
        hScrollBar_->Show(0);
        vScrollBar_->Show(0);
        offset = HUD_POSITION();
    }
    view_->SetClientOffset(offset);
    view_->SetPos(inner.pos);
    view_->SetSize(HUD_SIZE(iw, ih));
}

void CHUDMultilineEditBox::Rescroll() {
    if (!view_ || !hScrollBar_ || !vScrollBar_) return;
    const HUD_RECT inner = InnerArea();
    const int iw = inner.size.width;
    const int ih = inner.size.height;
    const HUD_SIZE content = view_->GetContentSize();
    const bool needV = content.height > ih;
    const bool needH = content.width > iw;
    if (!needV && !needH) return;
    HUD_POSITION offset = view_->GetClientOffset();
    if (needV) {
        offset.y = FollowCaret(offset.y, content.height, ih);
        if (needH) offset.x = FollowHorizontal(offset.x, content.width, iw);
    } else {
        offset.x = FollowHorizontal(offset.x, content.width, iw);
        offset.y = 0;
    }
    view_->SetClientOffset(offset);
}

void CHUDMultilineEditBox::OnViewChanged(CHUDEventArgs*) {
    Relayout();
}

void CHUDMultilineEditBox::OnCaretMoved(CHUDEventArgs*) {
    Rescroll();
}

void CHUDMultilineEditBox::OnHScroll(CHUDValueEventArgs* args) {
    if (!hScrollBar_ || !view_) return;
    view_->SetClientOffset(HUD_POSITION(-args->value, view_->GetClientOffset().y));
}

void CHUDMultilineEditBox::OnVScroll(CHUDValueEventArgs* args) {
    if (!vScrollBar_ || !view_) return;
    view_->SetClientOffset(HUD_POSITION(view_->GetClientOffset().x, -args->value));
}

void CHUDMultilineEditBox::AppendText(const CHUDString& text) {
    MarkDrawChanged();
    if (!view_) return;
    view_->AppendText(text); // the view's change notice lays the box out again
    Rescroll();
}

void CHUDMultilineEditBox::SetText(const CHUDString& text) {
    MarkDrawChanged();
    if (!view_) return;
    view_->SetText(text);
    Relayout();
}

CHUDString CHUDMultilineEditBox::GetText() const {
    return view_ ? view_->GetText() : CHUDString();
}

void CHUDMultilineEditBox::SetMaxLength(int length) {
    MarkDrawChanged();
    if (view_) view_->lengthLimit = length;
}

void CHUDMultilineEditBox::SetReadOnly(int flag) {
    MarkDrawChanged();
    if (view_) view_->readOnly = flag;
}

void CHUDMultilineEditBox::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    Relayout();
}

void CHUDMultilineEditBox::SetColorStyle(const CHUDColorStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetColorStyle(style);
    if (view_) view_->SetColorStyle(style);
}

void CHUDMultilineEditBox::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    Relayout();
}

void CHUDMultilineEditBox::SetFontStyle(const CHUDFontStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetFontStyle(style);
    if (view_) view_->SetFontStyle(style);
    Relayout();
}

int CHUDMultilineEditBox::SetTips(const CHUDString& text, int mode) {
    MarkDrawChanged();
    const int own = CHUDWindow::SetTips(text, mode);
    const int inner = view_ ? view_->SetTips(text, mode) : 0;
    return own == 1 && inner == 1 ? 1 : 0;
}

void CHUDMultilineEditBox::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDContainer::OnMouseWheel(msg);
    if (!vScrollBar_ || !vScrollBar_->IsVisible() || !view_) return;
    vScrollBar_->SetPos(vScrollBar_->GetPos() - msg.wheelDelta);
    view_->SetClientOffset(HUD_POSITION(view_->GetClientOffset().x, -vScrollBar_->GetPos()));
}

void CHUDMultilineEditBox::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    background_.SetStyle(splitStyle_);
    background_.SetSize(GetSize());
    const int state =
        CHUDEditPaint::StateOf(context.drawState == kHUDStateDisable || !enabled_, GetFocus() != 0, IsHovered());
    background_.SetState(state);
    background_.Draw(context.origin + rect_.pos, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
    DrawChildren(context);
}
