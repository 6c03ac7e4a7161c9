/*
 * Turns a piece's texels into texture coordinates, offset to the texel centre; a size that is not
 * positive zeroes all four.
 */
#include "hudlib/CHUDStylePiece.h"

void CHUDStylePiece::ComputeCoords(int textureWidth, int textureHeight) {
    if (textureWidth <= 0 || textureHeight <= 0) {
        u = v = du = dv = 0.0f;
        return;
    }
    u = (x + 0.5f) / textureWidth;
    v = (y + 0.5f) / textureHeight;
    du = static_cast<float>(width) / textureWidth;
    dv = static_cast<float>(height) / textureHeight;
}
