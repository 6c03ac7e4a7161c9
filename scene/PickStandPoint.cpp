/*
 * Gathers the usable stand points of a location, then draws one of them at random.
 */
#include "scene/PickStandPoint.h"

#include <vector>

#include "services/system/RandomNumbers.h"

bool PickStandPoint(const LocationTemplate& location, engine::LTVector& out) {
    std::vector<engine::LTVector> points;
    for (int i = 0; i < LocationTemplate::kStandPointCount; ++i) {
        const float x = location.StandX(i), z = location.StandZ(i);
        if (x != 0 || z != 0) points.push_back(engine::LTVector{x, 0, z});
    }
    if (points.empty()) return false;
    // The upper bound is the last index, which is why an empty list has to return earlier.
    out = points[static_cast<std::size_t>(RandomRange(0, static_cast<int>(points.size()) - 1, false))];
    return true;
}
