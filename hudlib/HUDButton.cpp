#include "hudlib/HUDButton.h"

#include "hudlib/HUDClickNotify.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

CHUDButton::CHUDButton(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDButton(kTypeId, parent, id, rect) {}

CHUDButton::CHUDButton(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(typeId, parent, id, rect) {}

CHUDButton::~CHUDButton() {
    if (caption_) CHUDManager_Instance().ReleaseTextBlock(caption_);
    caption_ = nullptr;
}

int CHUDButton::SetCaption(const CHUDString& text) {
    if (!caption_) {
        caption_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        if (!caption_) return 0;
        if (fontStyle_) caption_->SetFont(*fontStyle_);
    }
    caption_->SetText(text.c_str());
    return 1;
}

const CHUDString& CHUDButton::GetCaption() const {
    static const CHUDString kEmpty;
    return caption_ ? caption_->GetText() : kEmpty;
}

void CHUDButton::PlayPropertySound(const char* name) {
    std::int32_t sound = 0;
    if (props_.GetInt(name, sound)) CHUDManager_Instance().PlaySound(sound);
}

void CHUDButton::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    CHUDEventArgs args(this, id_, HUDEvent::LeftPressed);
    FireEvent(HUDEvent::LeftPressed, args);
}

void CHUDButton::OnLeftButtonUp(CHUDMouseMsg& msg) {
    const bool pressed = (state_ & kLeftPressed) != 0;
    CHUDWindow::OnLeftButtonUp(msg);
    if (!pressed) return;
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDEventArgs args(this, id_, HUDEvent::LeftReleased);
    FireEvent(HUDEvent::LeftReleased, args);
    if (alive.expired()) return;
    Click();
    if (alive.expired()) return;
    PlayPropertySound("Sound_Click");
}

void CHUDButton::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnRightButtonDown(msg);
    CHUDEventArgs args(this, id_, HUDEvent::RightPressed);
    FireEvent(HUDEvent::RightPressed, args);
}

void CHUDButton::OnRightButtonUp(CHUDMouseMsg& msg) {
    const bool pressed = (state_ & kRightPressed) != 0;
    CHUDWindow::OnRightButtonUp(msg);
    if (!pressed) return;
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDEventArgs args(this, id_, HUDEvent::RightReleased);
    FireEvent(HUDEvent::RightReleased, args);
    if (alive.expired()) return;
    Click();
    if (alive.expired()) return;
    PlayPropertySound("Sound_Click");
}

void CHUDButton::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseEnter(msg);
    CHUDEventArgs args(this, id_, HUDEvent::MouseEnter);
    FireEvent(HUDEvent::MouseEnter, args);
}

void CHUDButton::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    CHUDEventArgs args(this, id_, HUDEvent::MouseLeave);
    FireEvent(HUDEvent::MouseLeave, args);
}

void CHUDButton::Click() {
    if (!enabled_) return;
    std::weak_ptr<const char> alive = GetLifeToken();
    FireClickNotify(this);
    if (alive.expired()) return;
    CHUDEventArgs args(this, id_, HUDEvent::Click);
    FireEvent(HUDEvent::Click, args);
}

int CHUDButton::GetDrawState(const CHUDDrawContext& context) const {
    if (context.drawState == 3 || !enabled_) return 3;
    if (state_ & kLeftPressed) return 1;
    if (state_ & kHovered) return 2;
    return 0;
}

void CHUDButton::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT rect = GetScreenRect();
    if (caption_) caption_->Draw(rect.pos, context.clip);
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}

void CHUDButton::SetAlpha(int alpha) {
    alpha_ = static_cast<std::uint32_t>(alpha) & 0xFF;
}
