/*
 * Keeps a checked value, flips it when a pressed mouse button is released, and draws the matching
 * box image with its caption. Both buttons go through Toggle, which changes the value and plays
 * the sound before any handler runs, so handlers see the new state. The left button sends the
 * click notification and then the checked event; the right button sends one event only. SetCheck
 * changes the value without sound or event.
 */
#include "hudlib/HUDCheckBox.h"

#include <memory>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDClickNotify.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

CHUDCheckBox::CHUDCheckBox(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {}

CHUDCheckBox::~CHUDCheckBox() {
    if (caption_) CHUDManager_Instance().ReleaseTextBlock(caption_);
    caption_ = nullptr;
}

void CHUDCheckBox::SetCaption(const CHUDString& text) {
    MarkDrawChanged();
    if (!caption_) {
        caption_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        // Without a block the text is dropped; the next call tries again to make one.
        if (!caption_) return;
        if (fontStyle_) caption_->SetFont(*fontStyle_);
        format_ = kCaptionFormat;
        caption_->SetFormat(format_);
    }
    caption_->SetText(text.c_str());
}

const CHUDString& CHUDCheckBox::GetCaption() const {
    static const CHUDString kEmpty;
    return caption_ ? caption_->GetText() : kEmpty;
}

void CHUDCheckBox::SetForceTextCenter(std::int32_t flag) {
    MarkDrawChanged();
    // The flag is not remembered without a block, so the caption has to be set before centring is
    // asked for.
    if (!caption_) return;
    forceTextCenter_ = flag;
    format_ = flag ? kCentredFormat : kCaptionFormat;
    caption_->SetFormat(format_);
}

std::int32_t CHUDCheckBox::SetCheck(std::int32_t value) {
    if (value != checked_) MarkDrawChanged();
    checked_ = value;
    return checked_;
}

std::int32_t CHUDCheckBox::Toggle() {
    MarkDrawChanged();
    std::int32_t sound = 0;
    // Only 1 counts as checked here: 1 becomes 0, while 0 or another number stored by SetCheck
    // becomes 1. The sound is chosen by the value being left.
    if (checked_ == 1) {
        if (props_.GetInt("Sound_CheckTrue", sound)) CHUDManager_Instance().PlaySound(sound);
        checked_ = 0;
    } else {
        if (props_.GetInt("Sound_CheckFalse", sound)) CHUDManager_Instance().PlaySound(sound);
        checked_ = 1;
    }
    return checked_;
}

void CHUDCheckBox::OnLeftButtonUp(CHUDMouseMsg& msg) {
    const bool pressed = (state_ & kLeftPressed) != 0;
    CHUDWindow::OnLeftButtonUp(msg);
    if (!pressed) return;
    const std::int32_t now = Toggle();
    // The notification may destroy the box, so the token is taken before it and tested before id_
    // is read for the event.
    std::weak_ptr<const char> alive = GetLifeToken();
    FireClickNotify(this);
    if (alive.expired()) return;
    CHUDCheckEventArgs args(this, id_, HUDEvent::Checked);
    // Carries the value this toggle produced, even if the notification has called SetCheck since.
    args.checked = now;
    FireEvent(HUDEvent::Checked, args);
}

void CHUDCheckBox::OnRightButtonUp(CHUDMouseMsg& msg) {
    const bool pressed = (state_ & kRightPressed) != 0;
    CHUDWindow::OnRightButtonUp(msg);
    if (!pressed) return;
    // The record names the checked event; it is delivered as the right-button release.
    CHUDCheckEventArgs args(this, id_, HUDEvent::Checked);
    args.checked = Toggle();
    FireEvent(HUDEvent::RightReleased, args);
}

void CHUDCheckBox::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT rect = GetScreenRect();
    const int state = (context.drawState == kHUDStateDisable || !enabled_) ? kHUDStateDisable
                      : (state_ & kLeftPressed)                            ? 1
                      : (state_ & kHovered)                                ? 2
                                                                           : kHUDStateNormal;
    const CHUDColorStyle* colours = GetColorStyle();
    const std::uint32_t colour = colours ? colours->colors[0][state] : 0xFFFFFFFF;
    const CHUDBGStyle* bg = GetBGStyle();
    boxImage_.SetImage(bg ? bg->items[checked_ ? 1 : 0] : nullptr);
    boxImage_.SetMode(state);
    // The box takes its size from the piece for this state; without a style the size stays empty
    // and nothing is read from the items.
    const CHUDStylePiece* piece = bg ? &bg->items[checked_ ? 1 : 0][state] : nullptr;
    const HUD_SIZE image = piece ? HUD_SIZE(piece->width, piece->height) : HUD_SIZE();
    boxImage_.SetSize(image);
    // Centres the box vertically: a 14 high image in a 20 high rect starts 3 below the top.
    boxImage_.Draw(HUD_POSITION(rect.pos.x, rect.pos.y + (rect.size.height - image.height) / 2), context.clip);
    HUD_RECT clip = rect;
    if (caption_ && CHUDRenderer::ClipRect(clip, context.clip)) {
        // Beside the box, the caption starts 2 past the image: with the rect at 100 and an image
        // 14 wide, at 116. A centred caption starts at the rect's own left edge.
        const HUD_POSITION at(rect.pos.x + (forceTextCenter_ ? 0 : image.width + 2), rect.pos.y);
        caption_->SetSize(rect.size);
        caption_->SetColor(colour);
        caption_->Draw(at, clip);
        caption_->SetFormat(forceTextCenter_ ? kCentredFormat : kCaptionFormat);
    }
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}

void CHUDCheckBox::SetAlpha(int alpha) {
    MarkDrawChanged();
    const std::uint32_t top = static_cast<std::uint32_t>(alpha & 0xFF) << 24;
    boxImage_.SetColor((boxImage_.GetColor() & 0x00FFFFFFu) | top);
}
