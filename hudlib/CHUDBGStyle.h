// A background style: 6 items, each a textured piece per drawing state.
#pragma once

#include <cstdint>

#include "hudlib/CHUDStylePiece.h"
#include "hudlib/HUDStyleStates.h"

struct CHUDBGStyle {
    static constexpr int kItems = 6;
    std::int32_t id = 0;
    CHUDStylePiece items[kItems][kHUDStateCount];
};
