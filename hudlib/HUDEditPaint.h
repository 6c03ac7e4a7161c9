// What the edit boxes draw alike: the style state they are drawn in, and the band behind the selected
// part of a line of text.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDEditPaint {
public:
    static constexpr int kHoverState = 2;

    // Disabled wins over focused, focused over hovered; otherwise the normal state.
    static int StateOf(bool disabled, bool focused, bool hovered);
    // Fills the band between the selection's two ends on one line (x relative to `origin`), `height`
    // tall, cut to `clip`; nothing when the band lies outside the clip.
    static void FillSelection(const HUD_POSITION& origin, int endX, int otherEndX, int height, const HUD_RECT& clip,
                              std::uint32_t colour);
};
