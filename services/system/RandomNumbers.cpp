/*
 * Maps draws of the shared generator onto a range, by remainder for integers and by scaling for
 * floats. Reseeding changes the sequence for its other users too.
 */
#include "services/system/RandomNumbers.h"

#include <cstdint>

#include "platform/Clock.h"
#include "platform/CrtRandom.h"

namespace {

// 32-bit arithmetic as the original does it (wrapping), without signed overflow.
int PickInRange(int a, int b) {
    const int r = platform::CrtRand();
    // For a = 3 and b = 7 the count is 5; a draw of 12 then has remainder 2 and gives 5.
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a) + 1u);
    // This must precede the remainder, which would divide by zero.
    if (count == 0) return (r & 1) != 0 ? a : b;
    const int offset = r % count; // r >= 0, so never INT_MIN % -1
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(offset));
}

} // namespace

int RandomRange(int a, int b, bool reseed) {
    // Reseeding at the same wall time restarts the same sequence.
    if (reseed) platform::CrtSrand(static_cast<unsigned>(platform::Clock().WallTime()));
    return PickInRange(a, b);
}

int RandomInt(int a, int b) {
    return PickInRange(a, b);
}

float RandomFloat(float a, float b) {
    constexpr float kScale = 1.0f / static_cast<float>(platform::kCrtRandMax);
    return a + static_cast<float>(platform::CrtRand()) * kScale * (b - a);
}
