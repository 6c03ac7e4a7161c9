/*
 * Sends a ray through the client interface and filters its first hit; the two public functions
 * differ in the filter id given to the engine and the test applied afterwards.
 */
#include "shell/SegmentTraces.h"

#include "shell/EngineInterfaces.h"
#include "shell/WorldObjectTests.h"

namespace {

constexpr std::uint32_t kTargetQueryFlags = 5;

engine::HOBJECT Trace(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point,
                      std::uint32_t filter, bool (*accept)(engine::HOBJECT))
{
    if (!g_pLTClient)
        return engine::kNullObject;
    engine::RayQuery query;
    query.from = from;
    query.to = to;
    query.flags = kTargetQueryFlags;
    query.objectFilter = filter;
    engine::RayHit hit;
    if (!g_pLTClient->TraceRay(query, &hit))
        return engine::kNullObject;
    // A hit on nothing (the ground, a wall) is kept with its point; an object must pass the filter.
    if (hit.object != engine::kNullObject && !accept(hit.object))
        return engine::kNullObject;
    // Written only for an accepted hit. A ray that meets the ground returns null but still sets
    // `point`, while a miss or a rejected object leaves it as it was, so callers can't tell these
    // apart by the result alone.
    point = hit.point;
    return hit.object;
}

}  // namespace

engine::HOBJECT TraceForTarget(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point)
{
    return Trace(from, to, point, kTraceFilterTarget, &TargetObjectFilter);
}

engine::HOBJECT TraceForPickup(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point)
{
    return Trace(from, to, point, kTraceFilterPickup, &PickupObjectFilter);
}
