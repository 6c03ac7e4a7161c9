/*
 * Puts a HUD check box into a paragraph and passes drawing and mouse input on to it. Init scales
 * the wanted size and builds the control, and each draw moves it to the element's place before
 * drawing it. A left press sets a flag that the release reads, so a release without a press
 * reports no click.
 */
#include "game/richtext/RichCheckBoxElement.h"

#include "game/richtext/GuiTripleIntEvent1016.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDManager.h"

RichCheckBoxElement::RichCheckBoxElement() = default;
RichCheckBoxElement::~RichCheckBoxElement() = default;

void RichCheckBoxElement::Init(RichParagraph* paragraph, int id, int type, int bgStyle, int width, int height) {
    typeId_ = kCheckBox;
    paragraph_ = paragraph;
    controlId_ = id;
    controlType_ = type;
    HUD_RECT rect(0, 0, width, height);
    CHUDManager_Instance().ScaleRect(rect);
    size_ = rect.size;
    box_ = std::make_unique<CHUDCheckBox>(nullptr, -1, rect);
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(bgStyle);
    if (!style) return;
    // A scaled size below 1 in either direction gives way to the size of the style's first item,
    // so 0 by 20 takes both numbers from the style.
    if (size_.width < 1 || size_.height < 1) size_ = HUD_SIZE(style->items[0][0].width, style->items[0][0].height);
    box_->SetBGStyle(style);
    box_->SetSize(size_);
}

void RichCheckBoxElement::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    CHUDDrawContext context;
    context.origin = origin + pos_;
    context.clip = clip;
    context.drawState = 0;
    DrawControl(context);
}

void RichCheckBoxElement::DrawControl(const CHUDDrawContext& context) {
    // The control has no parent: its screen position is its own position.
    if (!box_) return;
    box_->SetPos(context.origin);
    box_->Draw(context);
}

void RichCheckBoxElement::OnLeftButtonDown(CHUDMouseMsg& msg) {
    leftPressed_ = 1;
    inputResult_ = 1;
    if (box_) box_->OnLeftButtonDown(msg);
}

void RichCheckBoxElement::OnLeftButtonUp(CHUDMouseMsg& msg) {
    if (leftPressed_) {
        // The control handles the release before its state is read for the event; the other order
        // would report the state from before the click.
        if (box_) box_->OnLeftButtonUp(msg);
        if (RichDocument* document = GetDocument()) {
            GuiTripleIntEvent1016 args(document->GetID(), kEventClick, controlId_, controlType_,
                                       box_ ? box_->GetCheck() : 0);
            document->FireEvent(kEventClick, args);
        }
    }
    leftPressed_ = 0;
    inputResult_ = 1;
}

void RichCheckBoxElement::OnMouseMove(CHUDMouseMsg& msg) {
    if (box_) box_->OnMouseMove(msg);
}

void RichCheckBoxElement::OnMouseEnter(CHUDMouseMsg& msg) {
    if (box_) box_->OnMouseEnter(msg);
}

void RichCheckBoxElement::OnMouseLeave() {
    if (box_) box_->OnMouseLeave();
}
