// The Microsoft C runtime's rand/srand: state = state * 214013 + 2531011, value (state >> 16) & 0x7FFF.
// One process-wide state (seed 1 at start). Never call the C library's rand.
#pragma once

namespace platform {

constexpr int kCrtRandMax = 32767;

void CrtSrand(unsigned seed);
int CrtRand();

} // namespace platform
