// The cross-map route: a small graph of map links from the data layer (nodes 1 to 11), shortest chains
// between its nodes, and the walk along a planned chain one map at a time. Each leg walks the player to
// the link point on the current map; after the next map change NextLeg takes the following one, and
// after the last hop the final leg walks to the target point.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "datalayer/LocationTemplate.h"
#include "datalayer/RouteLink.h"
#include "engine/LTTypes.h"

class AutoPathRoute {
public:
    static constexpr int kMaxNode = 11;
    static constexpr std::int64_t kUnreachable = 100000;

    // Builds the weights from the links in list order (null entries and links with a node above 11 are
    // skipped; the first link of a map id gives that map its node; a later link of a node pair replaces
    // the cost of an earlier one). A second call does nothing.
    void BuildGraph(const std::vector<const RouteLink*>& links);
    // Shortest distances between all nodes; only a strictly shorter chain replaces a direct link.
    void ComputeShortestPaths();

    // Stores the target point and leaves the final leg pending (also when no route is found); true when
    // the chain from the map of `fromMap` to the map of `toMap` has at least one hop.
    bool PlanRoute(std::int32_t fromMap, std::int32_t toMap, const engine::LTVector& target);
    // Walks the next hop's link point from the current map, or, with no hops left, the pending final
    // leg to the target point. A hop the current map has no link for stays.
    void NextLeg();
    // Drops the plan and the pending final leg.
    void Cancel();

    void SetTargetLocation(std::int32_t locationId) { targetLocation_ = locationId; }
    std::int32_t GetTargetLocation() const { return targetLocation_; }
    std::size_t HopCount() const { return hops_.size(); }
    const std::deque<std::int32_t>& Hops() const { return hops_; }
    bool IsFinalLegPending() const { return finalLegPending_; }
    bool IsBuilt() const { return built_; }
    // The node of a map (-1 when no link starts on it).
    std::int32_t NodeOfMap(std::int32_t mapId) const;
    // Forgets the graph and the plan, so that the next use builds the graph again from the data layer.
    void Reset();

    // The map a walk to the location goes to: the player's current map when the location lies on it,
    // else the location's home map.
    static std::int32_t TargetMapOf(const LocationTemplate& location);

private:
    void AppendHops(std::int32_t from, std::int32_t to);

    bool built_ = false;
    bool finalLegPending_ = false;
    std::int64_t weight_[kMaxNode + 1][kMaxNode + 1] = {};
    std::int64_t distance_[kMaxNode + 1][kMaxNode + 1] = {};
    std::int32_t via_[kMaxNode + 1][kMaxNode + 1] = {};
    std::map<std::int32_t, std::int32_t> mapNodes_;
    std::vector<RouteLink> links_;
    std::int32_t fromNode_ = -1;
    std::int32_t toNode_ = -1;
    engine::LTVector finalTarget_;
    std::deque<std::int32_t> hops_;
    std::int32_t targetLocation_ = 0;
    std::size_t appendDepth_ = 0;
};

// The one route, built from the data layer's map links on first use.
AutoPathRoute& AutoPathRoute_Instance();
