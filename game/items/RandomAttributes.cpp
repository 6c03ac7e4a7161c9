/*
 * Grades a rolled attribute by its distance from the template's base value. RandomAttributeGrade
 * measures that distance against bands cut from RandomAttributeMax, which shrinks as more of the
 * item's attributes are rolled, so changing one attribute can shift the grades of the others.
 */
#include "game/items/RandomAttributes.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "game/items/ItemPower.h"

namespace {

constexpr float kRolled = 0.00001f;

// By equipment kind 0..17.
constexpr float kStrengthFactor[18] = {0.9f, 0.7f, 0.6f, 0.7f, 0.7f, 0.6f, 0.6f, 0.6f, 0.6f,
                                       0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.6f, 0.5f, 0.5f};

// A band bound truncated to an integer; held inside the int range for absurd strengths.
std::int64_t Bound(double value) {
    // The negated comparison also catches NaN, whose conversion to an integer would be undefined.
    if (!(value > -1e15)) return -1000000000000000LL;
    if (!(value < 1e15)) return 1000000000000000LL;
    return std::int64_t(value);
}

} // namespace

float RandomAttributeBase(const ItemTemplate& t, int index) {
    if (index < 0 || index >= kRandomAttributeCount) return 0.0f;
    return RandomIndexAttribute(t, index);
}

float RandomAttributeMax(float strength, const ItemInstanceRecord& item, const ItemTemplate& t) {
    if (t.subKind < 0 || t.subKind > 17) return 0.0f;
    int count = 0;
    for (int i = 0; i < kRandomAttributeCount; ++i)
        if (item.attributes[i] > kRolled) ++count;
    // No rolled value: nothing to share the strength between (a division by zero before).
    if (count == 0) return 0.0f;
    // The two exponents nearly cancel: strength 50 gives about 100 with one rolled value and about
    // 31.5 with four, before the kind's factor is applied.
    const double p = std::pow(2.0 * double(strength), 1.2);
    return float(std::pow(p / count, 0.8333333) * double(kStrengthFactor[t.subKind]));
}

int RandomAttributeGrade(int index, const ItemInstanceRecord& item, const ItemTemplate& t) {
    if (index < 0 || index >= kRandomAttributeCount) return 0;
    const float v = item.attributes[index];
    if (v < kRolled) return 0;
    // The distance is absolute, so a value below the base grades like one equally far above it; a
    // distance under one whole unit becomes 0 and gets no grade.
    const std::int64_t f = Bound(std::fabs(double(v) - double(RandomAttributeBase(t, index))));
    const double d = RandomAttributeMax(t.randomStrength, item, t);
    // Bounds are whole numbers and each band starts one above the last, so none overlap. With d =
    // 50 the bands are 1-15, 16-28, 29-38, 39-46 and 47-50. A tiny maximum leaves the lower bands
    // empty: with d = 1, a distance of 1 is grade 5.
    if (f > 0 && f <= Bound(d * 0.3)) return 1;
    if (f >= Bound(d * 0.3 + 1) && f <= Bound(d * 0.56)) return 2;
    if (f >= Bound(d * 0.56 + 1) && f <= Bound(d * 0.76)) return 3;
    if (f >= Bound(d * 0.76 + 1) && f <= Bound(d * 0.92)) return 4;
    if (f >= Bound(d * 0.92 + 1) && f <= Bound(std::ceil(d))) return 5;
    return 0;
}
