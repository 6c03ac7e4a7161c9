/*
 * Draws the first image set of the background style in a state taken from the mouse and the
 * enabled flag, and turns mouse messages into events. Each mouse handler lets the base class act
 * first and fires afterwards. Draw takes one of two paths: the image renderer draws the picture
 * itself, or, with an effect shader set, it only supplies the clipped rectangle and colour for an
 * effect quad.
 */
#include "hudlib/HUDPicture.h"

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDRenderer.h"

CHUDPicture::CHUDPicture(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {}

CHUDPicture::~CHUDPicture() = default;

void CHUDPicture::OnLeftButtonUp(CHUDMouseMsg& msg) {
    // Read before the base call, which may change state_. A release without a recorded press fires
    // nothing.
    const bool pressed = (state_ & kLeftPressed) != 0;
    CHUDWindow::OnLeftButtonUp(msg);
    if (!pressed || throughOver_) return;
    CHUDEventArgs args(this, id_, HUDEvent::Click);
    FireEvent(HUDEvent::Click, args);
}

void CHUDPicture::OnRightButtonUp(CHUDMouseMsg& msg) {
    const bool pressed = (state_ & kRightPressed) != 0;
    CHUDWindow::OnRightButtonUp(msg);
    if (!pressed || throughOver_) return;
    CHUDEventArgs args(this, id_, HUDEvent::RightReleased);
    FireEvent(HUDEvent::RightReleased, args);
}

void CHUDPicture::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseEnter(msg);
    CHUDEventArgs args(this, id_, HUDEvent::MouseEnter);
    FireEvent(HUDEvent::MouseEnter, args);
}

void CHUDPicture::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    CHUDEventArgs args(this, id_, HUDEvent::MouseLeave);
    FireEvent(HUDEvent::MouseLeave, args);
}

void CHUDPicture::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    // Without a style the picture is skipped, but the base class still draws below.
    if (drawPicture_ && bgStyle_) {
        int state = 0;
        // The order sets the priority: disabled (3) beats pressed (1), which beats hovered (2). A
        // picture both pressed and hovered is drawn in state 1.
        if (context.drawState == 3 || !enabled_)
            state = 3;
        else if (state_ & kLeftPressed)
            state = 1;
        else if (state_ & kHovered)
            state = 2;
        image_.SetImage(bgStyle_->items[0]);
        image_.SetSize(GetSize());
        image_.SetMode(state);
        const HUD_POSITION at = GetScreenPos();
        if (effectShader_ == -1) {
            image_.Draw(at, context.clip);
        } else {
            HUDTexQuad clipped;
            // When this answers false, nothing is submitted for the picture.
            if (image_.GetClippedQuad(clipped, at, context.clip)) {
                // The whole texture over the clipped rectangle, in its place among the submissions: what
                // was drawn before lies under it, what is drawn after over it.
                clipped.u = clipped.v = 0;
                clipped.du = clipped.dv = 1;
                // Carries the tint and alpha set on the image over to the effect path.
                clipped.colour = image_.GetColor();
                CHUDRenderer_Instance().DrawEffectQuad(effectShader_, bgStyle_->items[0][state].texture, clipped);
            }
        }
    }
    CHUDWindow::Draw(context);
}

void CHUDPicture::SetAlpha(int alpha) {
    MarkDrawChanged();
    // Only the low eight bits of alpha count, so 256 becomes 0 rather than 255. The lower 24 bits
    // are kept, so a tint survives: alpha 0x80 on 0xFF336699 gives 0x80336699.
    image_.SetColor((static_cast<std::uint32_t>(alpha & 0xFF) << 24) | (image_.GetColor() & 0xFFFFFF));
}
