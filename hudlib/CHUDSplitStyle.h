// A split style: per drawing state a nine-piece frame (row order: top-left, top, top-right, left, centre,
// right, bottom-left, bottom, bottom-right); piece positions are relative to the top-left piece.
#pragma once

#include <cstdint>

#include "hudlib/CHUDStylePiece.h"
#include "hudlib/HUDStyleStates.h"

struct CHUDSplitStyle {
    static constexpr int kPieces = 9;
    std::int32_t id = 0;
    CHUDStylePiece states[kHUDStateCount][kPieces];
};
