/*
 * Multiplies an amount by a rate and cuts the fraction toward zero.
 */
#include "game/trade/GoldTradeFee.h"

#include <cmath>

std::int64_t GoldTradeFee(std::int64_t amount, float rate) {
    constexpr float kLimit = 9007199254740992.0f; // 2^53
    const float fee = static_cast<float>(amount) * rate;
    // These checks must precede the final cast, which is undefined for NaN and for values outside
    // 64 bits.
    if (std::isnan(fee)) return 0;
    if (fee >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (fee <= -kLimit) return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(fee);
}
