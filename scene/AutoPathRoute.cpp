/*
 * Plans a walk across several maps on a small graph and hands it out one leg at a time. The links
 * fill a weight table, the shortest-path step derives distances and intermediate nodes from it,
 * and planning unfolds those into a queue of nodes. Each leg takes the front node, looks for a
 * link to it from the player's current map and requests a walk to that link's point. The graph has
 * to be built and its paths computed before a plan is made; the instance accessor does both once
 * links are loaded.
 */
#include "scene/AutoPathRoute.h"

#include "datalayer/GameData.h"
#include "datalayer/CWorldInfoSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "scene/AutoPathMapAccess.h"

namespace {

// The cast turns a negative node into a huge value, so one comparison refuses both ends: -1 and 12
// fail, 0 to 11 pass.
bool IsNode(std::int32_t node) {
    return static_cast<std::uint32_t>(node) <= static_cast<std::uint32_t>(AutoPathRoute::kMaxNode);
}

// A chain is never longer than the nodes it can pass; more hops than this means the tables are broken.
constexpr std::size_t kMaxHops = AutoPathRoute::kMaxNode * AutoPathRoute::kMaxNode;

} // namespace

void AutoPathRoute::BuildGraph(const std::vector<const RouteLink*>& links) {
    if (built_) return;
    for (int i = 1; i <= kMaxNode; ++i)
        for (int j = 1; j <= kMaxNode; ++j) weight_[i][j] = i == j ? 0 : kUnreachable;
    links_.clear();
    mapNodes_.clear();
    for (const RouteLink* link : links) {
        if (!link) continue;
        links_.push_back(*link);
        if (!IsNode(link->fromNode) || !IsNode(link->toNode)) continue;
        mapNodes_.emplace(link->fromMap, link->fromNode);
        weight_[link->fromNode][link->toNode] = link->cost;
    }
    built_ = true;
}

// Floyd-Warshall: k has to be the outer loop, as each pass builds on the chains through lower
// nodes. With cost 4 from 1 to 2, cost 5 from 2 to 3 and no link from 1 to 3, pass k = 2 finds 9 <
// 100000 and stores distance 9 and via 2.
void AutoPathRoute::ComputeShortestPaths() {
    for (int i = 0; i <= kMaxNode; ++i)
        for (int j = 0; j <= kMaxNode; ++j) {
            distance_[i][j] = weight_[i][j];
            via_[i][j] = 0;
        }
    for (int k = 1; k <= kMaxNode; ++k)
        for (int i = 1; i <= kMaxNode; ++i)
            for (int j = 1; j <= kMaxNode; ++j)
                if (distance_[i][k] + distance_[k][j] < distance_[i][j]) {
                    distance_[i][j] = distance_[i][k] + distance_[k][j];
                    via_[i][j] = k;
                }
}

std::int32_t AutoPathRoute::NodeOfMap(std::int32_t mapId) const {
    const auto it = mapNodes_.find(mapId);
    return it == mapNodes_.end() ? -1 : it->second;
}

// Recursion unfolds the part up to k and the loop goes on from k, so hops come out in walking
// order without the start node. With via_[1][5] = 3 and 0 for both halves, the queue gets 3, then
// 5. A map without a node arrives as -1 and adds nothing.
void AutoPathRoute::AppendHops(std::int32_t i, std::int32_t j) {
    if (i > kMaxNode) return;
    // Shortest chains over non-negative costs always unfold; the guard keeps broken tables finite.
    if (++appendDepth_ > kMaxHops) {
        --appendDepth_;
        return;
    }
    while (0 < i && 0 < j && j <= kMaxNode && i != j && hops_.size() <= kMaxHops) {
        const std::int32_t k = via_[i][j];
        if (k == 0) {
            hops_.push_back(j);
            break;
        }
        AppendHops(i, k);
        i = k;
        if (i > kMaxNode) break;
    }
    --appendDepth_;
}

// When both maps share a node there are no hops and the answer is false, yet the next NextLeg
// still walks straight to the target.
bool AutoPathRoute::PlanRoute(std::int32_t fromMap, std::int32_t toMap, const engine::LTVector& target) {
    finalLegPending_ = true;
    finalTarget_ = target;
    fromNode_ = NodeOfMap(fromMap);
    toNode_ = NodeOfMap(toMap);
    hops_.clear();
    AppendHops(fromNode_, toNode_);
    return !hops_.empty();
}

std::int32_t AutoPathRoute::TargetMapOf(const LocationTemplate& location) {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (player) {
        const std::int32_t current = CWorldInfoSpec::MapIdOfCode(player->AttrU(PlayerRecord::kMapCode));
        for (int i = 0; i < LocationTemplate::kMapCount; ++i)
            if (location.Map(i) == current) return current;
    }
    return location.HomeMap();
}

void AutoPathRoute::NextLeg() {
    const LocationTemplate* location =
        g_pDataTemplate ? g_pDataTemplate->GetLocationTemplate(targetLocation_) : nullptr;
    const std::int32_t targetMap = location ? TargetMapOf(*location) : 0;
    AutoPathMapAccess* maps = AutoPathMapAccess::Installed();
    if (!hops_.empty()) {
        if (!maps) return;
        const std::int32_t node = NodeOfMap(maps->GetPlayerMapRecord().id);
        for (const RouteLink& link : links_) {
            if (link.fromNode != node || link.toNode != hops_.front()) continue;
            maps->AutoMoveTo(targetMap, engine::LTVector{link.x, link.y, link.z}, 1);
            // The hop is used up whatever AutoMoveTo answered, so the next call goes on to the
            // following one.
            hops_.pop_front();
            return;
        }
    } else if (finalLegPending_) {
        // Cleared before the request, so the final leg is asked for once per plan.
        finalLegPending_ = false;
        if (maps) maps->AutoMoveTo(targetMap, finalTarget_, 1);
    }
}

void AutoPathRoute::Cancel() {
    finalLegPending_ = false;
    hops_.clear();
}

void AutoPathRoute::Reset() {
    *this = AutoPathRoute();
}

AutoPathRoute& AutoPathRoute_Instance() {
    static AutoPathRoute route;
    // The data layer's objects exist before their data is loaded: a graph is built only from links, so
    // that a use before the load does not leave an empty graph for good.
    if (!route.IsBuilt() && g_pDataTemplate && !g_pDataTemplate->GetRouteNodeList().empty()) {
        route.BuildGraph(g_pDataTemplate->GetRouteNodeList());
        route.ComputeShortestPaths();
    }
    return route;
}
