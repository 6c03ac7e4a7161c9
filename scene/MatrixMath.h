// Row-major 4 x 4 float matrices of the effect shaders and the head labels.
#pragma once

#include "engine/EffectShader.h"

// out = a x b (out[i][j] = sum over k of a[i][k] * b[k][j], k from 0 to 3). out may be a or b.
void Matrix4x4Multiply(engine::LTMatrix& out, const engine::LTMatrix& a, const engine::LTMatrix& b);

// Gauss-Jordan inversion in place with pivoting: each column's pivot is the unused row with the greatest
// magnitude there, which must exceed 0.001. False, the matrix unchanged, when there is none (singular).
bool Matrix4x4Invert(engine::LTMatrix& matrix);

// destination := the inverse of a copy of source (destination unchanged when source is singular).
bool InvertMatrixCopy(const engine::LTMatrix& source, engine::LTMatrix& destination);
