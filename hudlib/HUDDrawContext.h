// What a window draws against: the screen position of its parent's client area, the clip rectangle in
// screen coordinates, and the draw state (0 normal, 3 disabled).
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDDrawContext {
public:
    HUD_POSITION origin;
    HUD_RECT clip;
    std::int32_t drawState = 0;
};
