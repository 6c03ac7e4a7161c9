/*
 * Turns mouse messages into button events and draws the result. A press fires only its pressed
 * event; a release that follows a press on this button fires the released event, then Click, then
 * the click sound. Handlers run in between and may destroy the button, so the release paths and
 * Click test a life token before they touch a member again. Draw picks one look number from the
 * flags and uses it for both background and caption colour.
 */
#include "hudlib/HUDButton.h"

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDClickNotify.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

CHUDButton::CHUDButton(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDButton(kTypeId, parent, id, rect) {}

CHUDButton::CHUDButton(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(typeId, parent, id, rect) {}

CHUDButton::~CHUDButton() {
    // The manager hands out the caption block, so the block goes back there and is not deleted
    // here.
    if (caption_) CHUDManager_Instance().ReleaseTextBlock(caption_);
    caption_ = nullptr;
}

int CHUDButton::SetCaption(const CHUDString& text) {
    // The block marks its own format and text changes: setting the same caption again changes nothing.
    if (!caption_) {
        MarkDrawChanged();
        caption_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        if (!caption_) return 0;
        // The font is given only when the block is made; a later change of fontStyle_ does not
        // reach the block through this method.
        if (fontStyle_) caption_->SetFont(*fontStyle_);
    }
    caption_->SetFormat(kCaptionFormat);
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
    // Read before the base handler runs, so the answer does not depend on what that handler does
    // to state_. A release without a press here fires nothing.
    const bool pressed = (state_ & kLeftPressed) != 0;
    CHUDWindow::OnLeftButtonUp(msg);
    if (!pressed) return;
    std::weak_ptr<const char> alive = GetLifeToken();
    CHUDEventArgs args(this, id_, HUDEvent::LeftReleased);
    FireEvent(HUDEvent::LeftReleased, args);
    // A handler may have deleted the button by now, and both Click and the sound's property lookup
    // use members.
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
    // The order decides: disabled beats pressed, and pressed beats hover, so with kLeftPressed and
    // kHovered both set the answer is 1. A right press does not change the look.
    if (context.drawState == 3 || !enabled_) return 3;
    if (state_ & kLeftPressed) return 1;
    if (state_ & kHovered) return 2;
    return 0;
}

void CHUDButton::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT rect = GetScreenRect();
    const int state = GetDrawState(context);
    const CHUDColorStyle* colours = GetColorStyle();
    const std::uint32_t colour = colours ? colours->colors[0][state] : 0xFFFFFFFF;
    if (forceBGRender_) {
        backgroundImage_.SetImage(GetBGStyle() ? GetBGStyle()->items[0] : nullptr);
        backgroundImage_.SetSize(rect.size);
        backgroundImage_.SetMode(state);
        backgroundImage_.Draw(rect.pos, context.clip);
    } else {
        background_.SetStyle(GetSplitStyle());
        background_.SetSize(rect.size);
        background_.SetState(state);
        background_.Draw(rect.pos, context.clip);
    }
    // Only this copy is cut; the block keeps the full size, so a partly hidden caption stays in
    // place.
    HUD_RECT clip = rect;
    if (caption_ && CHUDRenderer::ClipRect(clip, context.clip)) {
        caption_->SetSize(rect.size);
        caption_->SetColor(colour);
        caption_->Draw(rect.pos, clip);
    }
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}

void CHUDButton::SetAlpha(int alpha) {
    MarkDrawChanged();
    // Only the low byte counts: 128 turns 0xFFFFFFFF into 0x80FFFFFF, and 256 wraps to 0. The
    // caption takes its colour from the style in Draw.
    const std::uint32_t top = static_cast<std::uint32_t>(alpha & 0xFF) << 24;
    backgroundImage_.SetColor((backgroundImage_.GetColor() & 0x00FFFFFFu) | top);
    background_.SetColor((background_.GetColor() & 0x00FFFFFFu) | top);
}
