/*
 * Converts between quaternions, rotation matrices, Euler angles and look directions, and composes
 * rotations. The axis functions return the columns of the matrix that QuatToMatrix builds for a
 * unit quaternion, and MatrixToQuat reads the same layout back. QuatFromEuler is built on
 * RotateAboutAxis, QuatLookAlong on MatrixToQuat.
 */
#include "scene/QuatMath.h"

#include <cmath>

// Nothing here divides by the length, so q must be a unit quaternion; QuatToMatrix does correct
// for length.
engine::LTVector QuatRight(const engine::LTRotation& q) {
    return {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
}

engine::LTVector QuatUp(const engine::LTRotation& q) {
    return {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
}

engine::LTVector QuatForward(const engine::LTRotation& q) {
    return {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
}

// With column vectors the product applies b first, then a.
engine::LTRotation QuatMultiply(const engine::LTRotation& a, const engine::LTRotation& b) {
    engine::LTRotation r;
    r.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    r.y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
    r.z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
    r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    return r;
}

void RotateAboutAxis(engine::LTRotation& q, const engine::LTVector& axis, float angle) {
    const float s = std::sin(angle / 2);
    const engine::LTRotation r{s * axis.x, s * axis.y, s * axis.z, std::cos(angle / 2)};
    // Multiplying from the left turns q about the fixed axes, not about its own turned ones.
    q = QuatMultiply(r, q);
}

void QuatToMatrix(const engine::LTRotation& q, float m[4][4]) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A zero quaternion gives s = 0 and so the identity matrix, not a division by zero.
    const float s = n > 0 ? 2 / n : 0;
    m[0][0] = 1 - s * (q.y * q.y + q.z * q.z);
    m[0][1] = s * (q.x * q.y - q.w * q.z);
    m[0][2] = s * (q.x * q.z + q.w * q.y);
    m[1][0] = s * (q.x * q.y + q.w * q.z);
    m[1][1] = 1 - s * (q.x * q.x + q.z * q.z);
    m[1][2] = s * (q.y * q.z - q.w * q.x);
    m[2][0] = s * (q.x * q.z - q.w * q.y);
    m[2][1] = s * (q.y * q.z + q.w * q.x);
    m[2][2] = 1 - s * (q.x * q.x + q.y * q.y);
    m[0][3] = m[1][3] = m[2][3] = 0;
    m[3][0] = m[3][1] = m[3][2] = 0;
    m[3][3] = 1;
}

void MatrixToQuat(engine::LTRotation& out, const float (*m)[4]) {
    const float t = m[0][0] + m[1][1] + m[2][2];
    // For a rotation t + 1 is 4 w^2, so r is 2 |w|; the limit keeps the divisor clear of zero.
    if (t >= -0.999f) {
        const float r = std::sqrt(t + 1);
        out.w = r / 2;
        out.x = (m[2][1] - m[1][2]) * 0.5f / r;
        out.y = (m[0][2] - m[2][0]) * 0.5f / r;
        out.z = (m[1][0] - m[0][1]) * 0.5f / r;
        return;
    }
    // Near a half turn w is almost 0, so the largest component is the divisor instead. A half turn
    // about y has the diagonal -1, 1, -1: i = 1, r = 2, y = 1 and w = 0.
    int i = 0;
    if (m[1][1] > m[0][0]) i = 1;
    if (m[2][2] > m[i][i]) i = 2;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const float r = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1);
    float q[3];
    q[i] = r / 2;
    q[j] = (m[i][j] + m[j][i]) * 0.5f / r;
    q[k] = (m[i][k] + m[k][i]) * 0.5f / r;
    out.x = q[0];
    out.y = q[1];
    out.z = q[2];
    out.w = (m[k][j] - m[j][k]) * 0.5f / r;
}

engine::LTRotation QuatFromEuler(float pitch, float yaw, float roll) {
    engine::LTRotation q{0, 0, 0, 1};
    RotateAboutAxis(q, {0, 0, 1}, roll);
    RotateAboutAxis(q, {1, 0, 0}, pitch);
    RotateAboutAxis(q, {0, 1, 0}, yaw);
    return q;
}

engine::LTRotation QuatLookAlong(const engine::LTVector& f, const engine::LTVector& upHint) {
    // right = up x forward, up = forward x right; the matrix's columns are right, up, forward.
    engine::LTVector r{upHint.y * f.z - upHint.z * f.y, upHint.z * f.x - upHint.x * f.z,
                       upHint.x * f.y - upHint.y * f.x};
    const float rl = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // Parallel or zero vectors define no right axis; the result is then no rotation.
    if (rl <= 0) return {0, 0, 0, 1};
    r = {r.x / rl, r.y / rl, r.z / rl};
    // Only r is normalised, so f must have unit length for the columns to form a rotation.
    const engine::LTVector u{f.y * r.z - f.z * r.y, f.z * r.x - f.x * r.z, f.x * r.y - f.y * r.x};
    const float m[3][4] = {{r.x, u.x, f.x, 0}, {r.y, u.y, f.y, 0}, {r.z, u.z, f.z, 0}};
    engine::LTRotation q;
    MatrixToQuat(q, m);
    return q;
}
