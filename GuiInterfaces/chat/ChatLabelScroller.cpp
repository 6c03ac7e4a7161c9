/*
 * Keeps two numbers in step: the scroll bar's position and the label's client offset, which is its
 * negative. Attach has to come first, since Update and OnWheel do nothing without a bar. Update
 * follows changes of the content, while OnWheel and OnDragCursor carry the player's moves to the
 * label.
 */
#include "GuiInterfaces/chat/ChatLabelScroller.h"

#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDScrollBar.h"

namespace {
constexpr int kDefaultStep = 14;
}

void ChatLabelScroller::Attach(CHUDDialog* dialog, RichDocument* label, CHUDWindow* place) {
    dialog_ = dialog;
    label_ = label;
    place_ = place;
    if (!dialog_ || !label_) return;
    const int width = place_ ? place_->GetSize().width : 16;
    bar_ = new CHUDScrollBar(dialog_, kScrollBarId, HUD_RECT(0, 0, width, 32), true);
    bar_->BindNativeEvent(this, HUDEvent::DragCursor, &ChatLabelScroller::OnDragCursor);
    bar_->Show(0);
}

void ChatLabelScroller::Update() {
    if (!bar_ || !label_) return;
    const int content = label_->GetContentSize().height;
    const int height = label_->GetSize().height;
    if (content <= height) {
        label_->SetClientOffset(HUD_POSITION(0, 0));
        bar_->Show(0);
        return;
    }
    // Read before the bar gets its new size and range, which could change the answer. A hidden bar
    // counts as at the end, since the text fitted until now.
    const bool atEnd = !bar_->IsVisible() || bar_->IsAtEnd();
    if (place_) bar_->SetPos(place_->GetPos());
    bar_->SetSize(HUD_SIZE(bar_->GetSize().width, height));
    bar_->Show(1);
    const CHUDFontStyle* font = dialog_ ? dialog_->GetFontStyle() : nullptr;
    const int step = font && font->font && font->font->GetLineHeight() > 0 ? font->font->GetLineHeight() : kDefaultStep;
    bar_->SetRange(0, content, height, step);
    if (toEnd_ || atEnd) {
        // With 500 of content in a label 200 high, the bar goes to 300 and the label's offset to
        // -300.
        bar_->SetPos(content - height);
        label_->SetClientOffset(HUD_POSITION(0, -bar_->GetPos()));
        toEnd_ = false;
    }
}

bool ChatLabelScroller::OnWheel(const CHUDMouseMsg& msg) {
    if (!bar_ || !label_ || !bar_->IsVisible()) return false;
    bar_->SetPos(bar_->GetPos() - msg.wheelDelta);
    label_->SetClientOffset(HUD_POSITION(0, -bar_->GetPos()));
    return true;
}

void ChatLabelScroller::OnDragCursor(CHUDValueEventArgs* args) {
    if (args && label_) label_->SetClientOffset(HUD_POSITION(0, -args->value));
}
