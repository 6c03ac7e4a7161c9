// A font style: the shared font and the text effects drawn with it.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDFont;

struct CHUDFontStyle {
    std::int32_t id = 0;
    CHUDFont* font = nullptr; // owned by the HUD resources
    std::uint8_t shadow = 0;
    std::uint8_t outline = 0;
    HUD_POSITION shadowOffset;
    std::uint8_t renderMode = 0; // the "antialiase" value
};
