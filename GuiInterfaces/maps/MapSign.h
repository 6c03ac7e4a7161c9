// One sign of a map control: its type bit, its picture window (and the name label above it), the picture
// point it stands on and, while it lies outside the control, the border point its edge arrow is drawn at.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDLabel;
class CHUDPicture;
struct CHUDBGStyle;

struct MapSign {
    enum Flags : std::uint32_t { kEdgeArrow = 1, kPlaced = 2, kPinned = 8 };

    std::int32_t type = 0;
    std::int32_t arrowFrame = 0;
    std::uint32_t flags = kPlaced;
    CHUDPicture* picture = nullptr;
    CHUDLabel* label = nullptr;
    HUD_POSITION point;
    const CHUDBGStyle* edgeArrow = nullptr;
    HUD_POSITION pinnedPoint;
    // The dynamic background the picture shows (released with the sign), or null.
    const CHUDBGStyle* dynamicIcon = nullptr;
};
