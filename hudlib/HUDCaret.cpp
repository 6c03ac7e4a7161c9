#include "hudlib/HUDCaret.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDWindow.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"

void CHUDCaret::RestartBlink() {
    if (owner_)
        owner_->MarkDrawChanged();
    else
        HUDMarkChanged();
    lastToggle_ = CHUDManager_Instance().GetTime();
    blinkOn_ = 1;
}

void CHUDCaret::SetPos(const HUD_POSITION& pos) {
    pos_ = pos;
    RestartBlink();
}

void CHUDCaret::Show(int flag) {
    shown_ = flag ? 1 : 0;
    RestartBlink();
}

void CHUDCaret::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (!shown_) return;
    // The blink turns in the walk its redraw time asked for (the same sum as below, so that the walk due
    // finds it due): that walk draws the new state, and the next frame need not be walked again.
    const float now = CHUDManager_Instance().GetTime();
    if (!(now < lastToggle_ + kBlinkInterval)) {
        blinkOn_ = blinkOn_ ? 0 : 1;
        lastToggle_ = now;
    }
    HUDRedrawBy(lastToggle_ + kBlinkInterval);
    const HUD_RECT rect(origin + pos_, size_);
    HUD_RECT cut;
    if (blinkOn_ && CHUDRenderer::IntersectRect(rect, clip, cut)) {
        fill_ = cut;
        HUDFillRect fill;
        fill.x = cut.pos.x;
        fill.y = cut.pos.y;
        fill.width = cut.size.width;
        fill.height = cut.size.height;
        fill.colour = colour_;
        CHUDRenderer_Instance().FillRects(&fill, 1);
    }
}
