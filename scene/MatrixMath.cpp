/*
 * Multiplies and inverts 4 x 4 matrices through local working copies, so results are written only
 * once they are complete. InvertMatrixCopy builds on the in-place inversion.
 */
#include "scene/MatrixMath.h"

#include <cmath>

namespace {
constexpr float kSmallestPivot = 0.001f;
}

void Matrix4x4Multiply(engine::LTMatrix& out, const engine::LTMatrix& a, const engine::LTMatrix& b) {
    // Collected in a local, because writing to out directly would spoil a or b when they are the
    // same matrix.
    engine::LTMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    out = r;
}

bool Matrix4x4Invert(engine::LTMatrix& matrix) {
    // The matrix joined with the identity; rows stay in place, pivotRow[j] remembers column j's row.
    float rows[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            rows[i][j] = matrix.m[i][j];
            rows[i][j + 4] = i == j ? 1.0f : 0.0f;
        }
    bool used[4] = {};
    int pivotRow[4] = {};
    for (int j = 0; j < 4; ++j) {
        int pivot = -1;
        // Starting at the threshold makes a column whose free entries are all 0.001 or smaller
        // count as singular.
        float largest = kSmallestPivot;
        for (int i = 0; i < 4; ++i) {
            if (used[i]) continue;
            const float magnitude = std::fabs(rows[i][j]);
            if (magnitude > largest) {
                largest = magnitude;
                pivot = i;
            }
        }
        if (pivot < 0) return false;
        used[pivot] = true;
        pivotRow[j] = pivot;
        float* p = rows[pivot];
        const float divisor = p[j];
        for (int k = 0; k < 8; ++k) p[k] /= divisor;
        // Set exactly, as is the 0 below, so rounding leaves no residue in the finished column.
        p[j] = 1.0f;
        for (int i = 0; i < 4; ++i) {
            if (i == pivot) continue;
            const float factor = rows[i][j];
            for (int k = 0; k < 8; ++k) rows[i][k] -= factor * p[k];
            rows[i][j] = 0.0f;
        }
    }
    // Rows were never swapped, so they are put in order here: if column 0 found its pivot in row
    // 2, row 2 holds row 0 of the inverse.
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) matrix.m[j][k] = rows[pivotRow[j]][k + 4];
    return true;
}

bool InvertMatrixCopy(const engine::LTMatrix& source, engine::LTMatrix& destination) {
    engine::LTMatrix copy = source;
    if (!Matrix4x4Invert(copy)) return false;
    destination = copy;
    return true;
}
