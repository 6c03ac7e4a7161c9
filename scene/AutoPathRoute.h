// The cross-map route planner: a list of hops from one map to another.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/LTTypes.h"

class AutoPathRoute {
public:
    // True when the computed route has at least one hop; stores the target and replaces the hops.
    bool PlanRoute(std::int32_t fromMap, std::int32_t toMap, const engine::LTVector& target);
    // Takes the next hop and starts moving toward its link point.
    void NextLeg();
    void Cancel() { hops_.clear(); }
    std::size_t HopCount() const { return hops_.size(); }

private:
    engine::LTVector target_;
    std::deque<std::int32_t> hops_; // map ids still to pass
};

AutoPathRoute& AutoPathRoute_Instance();
