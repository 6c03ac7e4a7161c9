// The percentages of the property pages (hit, strong hit and dodge rates): a player's points weighted by
// a level-table factor, on top of the player's base rate.
#pragma once

#include <cstdint>

// (points x weight x factor + base) x 100.
float ComputePercentRate(float base, std::int32_t points, float factor, std::int32_t weight);
