/*
 * Computes lengths, axes and rotations for vectors and quaternions. RotationFromForwardUp builds
 * three perpendicular axes and converts them to a quaternion, and YawRotationOfObject passes it
 * the flattened forward axis it gets from RotationForward. Both rely on Vec3Normalize, which
 * divides by the length, so a zero vector has to be ruled out before that call.
 */
#include "scene/Geometry.h"

#include <cmath>

#include "scene/QuatMath.h"
#include "shell/EngineInterfaces.h"

void Vec3Scale(engine::LTVector& out, const engine::LTVector& v, float s) {
    out = engine::LTVector{s * v.x, s * v.y, s * v.z};
}

float Vec3Length(const engine::LTVector& v) {
    // The squares are summed in double: a component of 1e20 squares to 1e40, which a float cannot
    // hold.
    return static_cast<float>(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
}

float Vec3Distance(const engine::LTVector& a, const engine::LTVector& b) {
    const double dz = double(a.z) - b.z, dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return static_cast<float>(std::sqrt(dz * dz + dx * dx + dy * dy));
}

void Vec3Normalize(engine::LTVector& v) {
    const double inv = 1.0 / std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    v.x = float(v.x * inv);
    v.y = float(v.y * inv);
    v.z = float(v.z * inv);
}

// This is the third column of the rotation matrix and expects a unit quaternion; the identity
// gives {0, 0, 1}.
engine::LTVector RotationForward(const engine::LTRotation& q) {
    return engine::LTVector{2.0f * (q.w * q.y + q.z * q.x), 2.0f * (q.y * q.z - q.w * q.x),
                            1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
}

namespace {

engine::LTVector Cross(const engine::LTVector& a, const engine::LTVector& b) {
    return engine::LTVector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

engine::LTRotation RotationFromForwardUp(const engine::LTVector& forward, const engine::LTVector& up) {
    engine::LTVector u = up;
    const double dot = double(forward.x) * u.x + double(forward.y) * u.y + double(forward.z) * u.z;
    // An up close to forward would make the cross product nearly zero. The test measures the angle
    // only if both inputs have unit length. With both at {0, 1, 0}, u becomes {1, 0, 0} and right
    // {0, 0, 1}.
    if (std::fabs(dot) > 0.9) u = engine::LTVector{forward.y, forward.z, forward.x};
    engine::LTVector right = Cross(u, forward);
    Vec3Normalize(right);
    // No normalizing is needed, as forward and right are perpendicular and a unit forward gives a
    // unit result.
    const engine::LTVector trueUp = Cross(forward, right);
    // Columns are the right, up and forward axes.
    const float m[3][4] = {
        {right.x, trueUp.x, forward.x, 0},
        {right.y, trueUp.y, forward.y, 0},
        {right.z, trueUp.z, forward.z, 0},
    };
    engine::LTRotation out;
    MatrixToQuat(out, m);
    return out;
}

engine::LTRotation YawRotationOfObject(engine::HOBJECT object) {
    engine::LTRotation rotation;
    if (g_pLTClient) g_pLTClient->QueryObjectRotation(object, &rotation);
    engine::LTVector forward = RotationForward(rotation);
    forward.y = 0;
    // This must come before the normalizing, which would divide by zero. A forward of {0.6, 0.8,
    // 0} flattens to {0.6, 0, 0} and ends as {1, 0, 0}.
    if (Vec3Length(forward) == 0.0f) return engine::LTRotation{0, 0, 0, 1};
    Vec3Normalize(forward);
    return RotationFromForwardUp(forward, engine::LTVector{0, 1, 0});
}
