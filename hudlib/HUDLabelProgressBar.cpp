/*
 * Pairs a label with a progress bar, both made as children in the constructor and therefore owned
 * by the container. Changing the size of either through this class runs Layout again, which moves
 * only the bar. Enter and leave events are fired by the window itself.
 */
#include "hudlib/HUDLabelProgressBar.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"

CHUDLabelProgressBar::CHUDLabelProgressBar(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDContainer(kTypeId, parent, id, rect) {
    label_ = new CHUDLabel(this, kLabelId, HUD_RECT(0, 0, rect.size.width / 2, rect.size.height));
    // The bar takes what the halving leaves over, so no pixel is lost: a width of 101 gives the
    // label 50 and the bar 51.
    bar_ = new CHUDProgressBar(this, kBarId, HUD_RECT(0, 0, rect.size.width - rect.size.width / 2, rect.size.height), 1,
                               0);
    Layout();
}

CHUDLabelProgressBar::~CHUDLabelProgressBar() = default;

void CHUDLabelProgressBar::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
}

void CHUDLabelProgressBar::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDContainer::OnMouseEnter(msg);
    CHUDEventArgs args(this, id_, HUDEvent::MouseEnter);
    FireEvent(HUDEvent::MouseEnter, args);
}

void CHUDLabelProgressBar::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    CHUDEventArgs args(this, id_, HUDEvent::MouseLeave);
    FireEvent(HUDEvent::MouseLeave, args);
}

void CHUDLabelProgressBar::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    DrawChildren(context);
    OnHoverUpdate(HUDGetCursorPos());
}

void CHUDLabelProgressBar::SetText(const CHUDString& text) {
    MarkDrawChanged();
    if (label_) label_->SetCaption(text);
}

void CHUDLabelProgressBar::SetLabelSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    if (label_) label_->SetSize(size);
    Layout();
}

void CHUDLabelProgressBar::SetBarSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    if (bar_) bar_->SetSize(size);
    Layout();
}

// With a label 50 wide, a window 30 high and a bar 10 high, the bar goes to x = 50, y = 15 - 5 =
// 10.
void CHUDLabelProgressBar::Layout() {
    if (!label_ || !bar_) return;
    const HUD_SIZE bar = bar_->GetSize();
    bar_->SetPos(HUD_POSITION(label_->GetSize().width, GetSize().height / 2 - bar.height / 2));
}
