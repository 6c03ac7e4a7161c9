// Rotation of a 3x3 rotation matrix (rows of four floats, the fourth unused).
#pragma once

#include "engine/LTTypes.h"

// The unit quaternion of the matrix by the trace method; below a trace of -0.999 the branch of the
// largest diagonal element is taken.
void MatrixToRotation(engine::LTRotation& out, const float matrix[3][4]);
