/*
 * Picks an edit box's drawing state and fills its selection band.
 */
#include "hudlib/HUDEditPaint.h"

#include <algorithm>

#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDStyleStates.h"

// The order of the tests sets the priority: a disabled box looks disabled even when focused, and
// focus hides hovering.
int CHUDEditPaint::StateOf(bool disabled, bool focused, bool hovered) {
    if (disabled) return kHUDStateDisable;
    if (focused) return kHUDStateFocus;
    if (hovered) return kHoverState;
    return kHUDStateNormal;
}

void CHUDEditPaint::FillSelection(const HUD_POSITION& origin, int endX, int otherEndX, int height, const HUD_RECT& clip,
                                  std::uint32_t colour) {
    // Ends may come in either order: 30 and 10 with origin 100 give a band at 110, 20 wide.
    const int x0 = std::min(endX, otherEndX);
    const int x1 = std::max(endX, otherEndX);
    HUD_RECT band(origin.x + x0, origin.y, x1 - x0, height);
    if (!CHUDRenderer::ClipRect(band, clip)) return;
    const HUDFillRect fill{band.pos.x, band.pos.y, band.size.width, band.size.height, colour};
    CHUDRenderer_Instance().FillRects(&fill, 1);
}
