// Vector and rotation arithmetic on the engine's three-float vectors and four-float rotations.
#pragma once

#include "engine/LTTypes.h"

void Vec3Scale(engine::LTVector& out, const engine::LTVector& v, float s);
float Vec3Length(const engine::LTVector& v);
float Vec3Distance(const engine::LTVector& a, const engine::LTVector& b);
// Scales v in place to unit length (no guard against zero length).
void Vec3Normalize(engine::LTVector& v);
// The rotation's forward axis.
engine::LTVector RotationForward(const engine::LTRotation& q);
// The rotation whose forward axis is `forward` and whose up axis lies in the plane of forward and up
// (an up nearly parallel to forward is replaced by {forward.y, forward.z, forward.x}).
engine::LTRotation RotationFromForwardUp(const engine::LTVector& forward, const engine::LTVector& up);
// The object's rotation reduced to its turn about the vertical axis (identity when it looks
// straight up or down).
engine::LTRotation YawRotationOfObject(engine::HOBJECT object);
