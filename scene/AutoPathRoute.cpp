#include "scene/AutoPathRoute.h"

bool AutoPathRoute::PlanRoute(std::int32_t fromMap, std::int32_t toMap, const engine::LTVector& target) {
    target_ = target;
    hops_.clear();
    // No map links are known, so no route between two maps is planned.
    (void)fromMap;
    (void)toMap;
    return !hops_.empty();
}

void AutoPathRoute::NextLeg() {
    if (!hops_.empty()) hops_.pop_front();
}

AutoPathRoute& AutoPathRoute_Instance() {
    static AutoPathRoute route;
    return route;
}
