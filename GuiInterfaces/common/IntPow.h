// Integer powers for the item alteration panels' bit masks.
#pragma once

#include <cstdint>

// base to the power of exponent by repeated squaring; a negative exponent gives 1 divided by the positive
// power in integer division (0 for base 0).
std::int64_t IntPow(std::int64_t base, int exponent);
// The same value as a floating number.
double IntPowF(std::int64_t base, int exponent);
