/*
 * Draws a window's split style at its screen position, then its sprite, and last updates the hover
 * state from the cursor.
 */
#include "hudlib/HUDFrame.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEntry.h"

CHUDFrame::CHUDFrame(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {}

CHUDFrame::~CHUDFrame() = default;

void CHUDFrame::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_POSITION at = GetScreenPos();
    frameRender_.SetStyle(splitStyle_);
    frameRender_.SetSize(GetSize());
    int state = 0;
    // The first match wins: a disabled window gives 3 even while pressed, and a pressed one under
    // the cursor gives 1, not 2.
    if (context.drawState == 3 || !enabled_)
        state = 3;
    else if (state_ & kLeftPressed)
        state = 1;
    else if (state_ & kHovered)
        state = 2;
    frameRender_.SetState(state);
    frameRender_.Draw(at, context.clip);
    DrawSprite(context.origin, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}

void CHUDFrame::SetAlpha(int alpha) {
    MarkDrawChanged();
    // Alpha 128 on colour 0xFF102030 gives 0x80102030.
    frameRender_.SetColor((static_cast<std::uint32_t>(alpha) << 24) | (frameRender_.GetColor() & 0xFFFFFF));
}
