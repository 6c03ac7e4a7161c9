/*
 * Turns weighted points and a base rate into a percentage: base 0.05, 20 points, factor 0.001 and
 * weight 5 give 15.
 */
#include "game/items/PercentRate.h"

float ComputePercentRate(float base, std::int32_t points, float factor, std::int32_t weight) {
    return (static_cast<float>(points) * static_cast<float>(weight) * factor + base) * 100.0f;
}
