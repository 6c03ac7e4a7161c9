// One link of the map graph the auto-path walks over: from a node on a map, through a point on that
// map, to another node, at a cost.
#pragma once

#include <cstdint>

struct RouteLink {
    std::int32_t fromNode = 0;
    std::int32_t fromMap = 0;
    float x = 0; // the link point, on the from map
    float y = 0;
    float z = 0;
    std::int32_t toNode = 0;
    std::int32_t cost = 0;
};
