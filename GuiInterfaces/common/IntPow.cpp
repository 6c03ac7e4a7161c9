#include "GuiInterfaces/common/IntPow.h"

namespace {

std::int64_t PositivePow(std::int64_t base, unsigned exponent) {
    std::uint64_t result = 1;
    std::uint64_t b = static_cast<std::uint64_t>(base);
    while (exponent) {
        if (exponent & 1u) result *= b;
        b *= b;
        exponent >>= 1;
    }
    return static_cast<std::int64_t>(result);
}

} // namespace

std::int64_t IntPow(std::int64_t base, int exponent) {
    if (exponent >= 0) return PositivePow(base, static_cast<unsigned>(exponent));
    const std::int64_t power = PositivePow(base, static_cast<unsigned>(-(static_cast<std::int64_t>(exponent))));
    // Base 0 (or a power that wrapped to 0) has no inverse: 0 rather than a division by zero.
    return power == 0 ? 0 : 1 / power;
}

double IntPowF(std::int64_t base, int exponent) {
    return static_cast<double>(IntPow(base, exponent));
}
