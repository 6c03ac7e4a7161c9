#include "game/richtext/RichIconElement.h"

#include "game/richtext/GuiIconEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/SlotObjectLink.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWindow.h"
#include "platform/VirtualKeys.h"

RichIconElement::RichIconElement() = default;
RichIconElement::~RichIconElement() = default;

void RichIconElement::Init(int id, int type, int item, int sum, RichParagraph* paragraph) {
    typeId_ = kIcon;
    paragraph_ = paragraph;
    iconId_ = id;
    iconType_ = type;
    itemId_ = item;
    leftPressed_ = rightPressed_ = 0;
    HUD_RECT rect(0, 0, kIconSize, kIconSize);
    CHUDManager_Instance().ScaleRect(rect);
    size_ = rect.size;
    slot_.reset(CreateIconSlot(id, rect));
    FillIconSlot(slot_.get(), id, type, item, sum);
}

void RichIconElement::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    CHUDDrawContext context;
    context.origin = origin + pos_;
    context.clip = clip;
    context.drawState = 0;
    DrawControl(context);
}

void RichIconElement::DrawControl(const CHUDDrawContext& context) {
    if (!slot_) return;
    // The slot has no parent: it stands at the context's origin, drawn against the screen.
    slot_->SetPos(context.origin);
    CHUDDrawContext screen = context;
    screen.origin = HUD_POSITION();
    slot_->Draw(screen);
}

void RichIconElement::OnLeftButtonDown(CHUDMouseMsg&) {
    inputResult_ = 1;
    if (IsHUDKeyDown(platform::VK_CONTROL)) {
        if (SlotObject* object = IconSlotItem(slot_.get())) InsertSlotItemIntoChat(object);
        return;
    }
    leftPressed_ = 1;
}

void RichIconElement::OnLeftButtonUp(CHUDMouseMsg&) {
    inputResult_ = 1;
    if (!leftPressed_) return;
    leftPressed_ = 0;
    if (RichDocument* document = GetDocument()) {
        GuiIconEvent args(document->GetID(), kEventClick, iconId_, iconType_, itemId_);
        document->FireEvent(kEventClick, args);
    }
}

void RichIconElement::OnRightButtonDown(CHUDMouseMsg&) {
    inputResult_ = 1;
    rightPressed_ = 1;
}

void RichIconElement::OnRightButtonUp(CHUDMouseMsg&) {
    inputResult_ = 1;
    rightPressed_ = 0;
}

void RichIconElement::OnLeftButtonDblClk(CHUDMouseMsg&) {
    inputResult_ = 1;
}

void RichIconElement::OnMouseMove(CHUDMouseMsg& msg) {
    if (slot_) slot_->OnMouseMove(msg);
    inputResult_ = 1;
}

void RichIconElement::OnMouseEnter(CHUDMouseMsg& msg) {
    if (slot_) slot_->OnMouseEnter(msg);
}

void RichIconElement::OnMouseLeave() {
    if (slot_) slot_->OnMouseLeave();
}
