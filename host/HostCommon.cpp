/*
 * Builds and takes apart engine rotations, held as quaternions. RotationFromEuler composes three
 * single-axis rotations through Multiply, and RotationAxes turns a quaternion back into the three
 * directions it gives an object.
 */
#include "host/HostCommon.h"

#include <cmath>

namespace host {

namespace {

// The product a b: the rotation b followed by a.
engine::LTRotation Multiply(const engine::LTRotation& a, const engine::LTRotation& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Quaternions hold half the angle: a quarter turn stores the sine and cosine of 45 degrees, about
// 0.707 each.
engine::LTRotation AboutX(float angle) { return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}; }
engine::LTRotation AboutY(float angle) { return {0, std::sin(angle / 2), 0, std::cos(angle / 2)}; }
engine::LTRotation AboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

} // namespace

engine::LTRESULT HostCommon::RotationFromEuler(engine::LTRotation& rotation, float pitch, float yaw, float roll) {
    // The order matters: roll applies first, then pitch, then yaw about the fixed Y axis.
    rotation = Multiply(AboutY(yaw), Multiply(AboutX(pitch), AboutZ(roll)));
    return engine::LT_OK;
}

// The axes are the columns of the rotation matrix, so q must have unit length. A yaw of 90 degrees
// gives forward (1, 0, 0) and right (0, 0, -1).
engine::LTRESULT HostCommon::RotationAxes(const engine::LTRotation& q, engine::LTVector& up, engine::LTVector& right,
                                          engine::LTVector& forward) {
    right = {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
    up = {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
    forward = {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
    return engine::LT_OK;
}

} // namespace host
