// Rotation functions: rotations are quaternions {x, y, z, w}; matrices are rows of four floats used
// with column vectors (only the upper 3 x 3 part carries the rotation).
#pragma once

#include "engine/LTTypes.h"

// The axes of a rotation: right (x), up (y) and forward (z).
engine::LTVector QuatRight(const engine::LTRotation& q);
engine::LTVector QuatUp(const engine::LTRotation& q);
engine::LTVector QuatForward(const engine::LTRotation& q);

// The product a b.
engine::LTRotation QuatMultiply(const engine::LTRotation& a, const engine::LTRotation& b);
// q := r q with r the rotation by the angle (radians) about the unit axis.
void RotateAboutAxis(engine::LTRotation& q, const engine::LTVector& axis, float angle);
// The rotation matrix of q scaled by 2 / |q|^2; fourth row and column 0 with 1 in the corner.
void QuatToMatrix(const engine::LTRotation& q, float out[4][4]);
// The rotation of the matrix's upper 3 x 3 part (rows of four floats, three or four rows). A trace of
// -0.999 or more takes the trace branch; below it, the branch of the largest diagonal element.
void MatrixToQuat(engine::LTRotation& out, const float (*m)[4]);
// Rotation from pitch, yaw and roll (radians): roll about z, then pitch about x, then yaw about y.
engine::LTRotation QuatFromEuler(float pitch, float yaw, float roll);
// The rotation that looks along the forward vector with the up vector.
engine::LTRotation QuatLookAlong(const engine::LTVector& forward, const engine::LTVector& up);
