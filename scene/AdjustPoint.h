// One record of a walkability map's adjust file: a marker point measured from the centre of its cell.
#pragma once

#include <cstdint>

struct AdjustPoint {
    std::int32_t cellIndex = 0; // x + z * grid width
    float offsetX = 0.0f;       // world units from the cell's centre
    float offsetZ = 0.0f;
};
