/*
 * Derives a quaternion from a rotation matrix by computing one component from the diagonal and
 * dividing the others by it. The branches exist to keep that divisor away from zero.
 */
#include "scene/MatrixToRotation.h"

#include <cmath>

void MatrixToRotation(engine::LTRotation& out, const float m[3][4]) {
    const double trace = double(m[0][0]) + m[1][1] + m[2][2];
    if (trace > -0.999) {
        // The identity has trace 3, so s = 4 and w = 1. Near trace -1, s would approach 0.
        const double s = std::sqrt(trace + 1.0) * 2.0; // 4w
        out.w = float(0.25 * s);
        out.x = float((m[2][1] - m[1][2]) / s);
        out.y = float((m[0][2] - m[2][0]) / s);
        out.z = float((m[1][0] - m[0][1]) / s);
    } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        // A half turn about x has the diagonal (1, -1, -1): s = 4, x = 1, w = 0.
        const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0; // 4x
        out.w = float((m[2][1] - m[1][2]) / s);
        out.x = float(0.25 * s);
        out.y = float((m[0][1] + m[1][0]) / s);
        out.z = float((m[0][2] + m[2][0]) / s);
    } else if (m[1][1] >= m[2][2]) {
        const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0; // 4y
        out.w = float((m[0][2] - m[2][0]) / s);
        out.x = float((m[0][1] + m[1][0]) / s);
        out.y = float(0.25 * s);
        out.z = float((m[1][2] + m[2][1]) / s);
    } else {
        const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0; // 4z
        out.w = float((m[1][0] - m[0][1]) / s);
        out.x = float((m[0][2] + m[2][0]) / s);
        out.y = float((m[1][2] + m[2][1]) / s);
        out.z = float(0.25 * s);
    }
}
