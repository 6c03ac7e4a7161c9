// One textured rectangle of a style: its texels in the texture and their texture coordinates.
#pragma once

#include <cstdint>

#include "hudlib/IHUDTextureDevice.h"

struct CHUDStylePiece {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    float u = 0.0f;  // (x + 0.5) / texture width
    float v = 0.0f;  // (y + 0.5) / texture height
    float du = 0.0f; // width / texture width
    float dv = 0.0f; // height / texture height
    HUDTexture texture = 0;

    // Coordinates from the absolute x and y and the texture's size.
    void ComputeCoords(int textureWidth, int textureHeight);
};
