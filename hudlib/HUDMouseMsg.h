// A mouse message on its way down the window tree. The point is relative to the receiving window's
// top-left corner; the origin is that corner on the screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDWindow;

class CHUDMouseMsg {
public:
    enum Code : std::int32_t {
        kLeftDown = 1,
        kLeftUp = 2,
        kMiddleDown = 3,
        kMiddleUp = 4,
        kRightDown = 5,
        kRightUp = 6,
        kMove = 7,
        kWheel = 8,
        kLeftDblClk = 12,
        kRightDblClk = 14,
    };

    HUD_POSITION point;
    HUD_POSITION origin;
    std::int32_t wheelDelta = 0;
    std::int32_t code = 0;
    std::int32_t flags = 0;
    CHUDWindow* handledBy = nullptr;
};
