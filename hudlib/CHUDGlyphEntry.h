// One cached glyph of a font: its cell in a glyph page, its metrics and the texture coordinates of its
// quad. Owned by its font; handed out under a reference count.
#pragma once

#include <cstdint>

#include "hudlib/IHUDTextureDevice.h"

struct CHUDGlyphEntry {
    std::uint16_t code = 0;
    int cellX = 0;
    int cellY = 0;
    int advance = 0;
    int lineSpacing = 0;
    float uLeft = 0.0f;
    float vTop = 0.0f;
    // The top of the glyph's outline, in the same page below the glyph (same u, same extent).
    float vOutline = 0.0f;
    float uSize = 0.0f;
    float vSize = 0.0f;
    // The page holding both the glyph and its outline.
    HUDTexture glyphTexture = 0;
    int left = 0;
    int top = 0;
    int quadWidth = 0;
    int quadHeight = 0;
    std::int32_t references = 0;

    // A blank entry owns no cell: it draws nothing and advances by the widest glyph.
    bool IsBlank() const { return glyphTexture == 0; }
};
