// A colour style: 6 colour blocks, each with an ARGB colour per drawing state.
#pragma once

#include <cstdint>

#include "hudlib/HUDStyleStates.h"

struct CHUDColorStyle {
    static constexpr int kBlocks = 6;
    std::int32_t id = 0;
    std::uint32_t colors[kBlocks][kHUDStateCount] = {};
};
