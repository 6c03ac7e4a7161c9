// The fees of the gold trade: trunc(amount × fee rate), reckoned in single precision as the server does.
// The rate comes from the server: a rate that is not a number gives 0, and a result beyond ±2^53 stops
// there, so that sums with the purse stay within 64 bits.
#pragma once

#include <cstdint>

std::int64_t GoldTradeFee(std::int64_t amount, float rate);
