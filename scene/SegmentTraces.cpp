/*
 * Builds ray queries for the engine and reads back their hits. Targeting and pickup share Trace
 * and differ only in filter id and object filter, while the other functions fill in their own
 * query. Each function checks g_pLTClient first and without it reports no hit. User data handed to
 * the filters points at locals, so it is valid only during the TraceRay call.
 */
#include "scene/SegmentTraces.h"

#include <cmath>

#include "shell/EngineInterfaces.h"
#include "scene/WorldObjectTests.h"

namespace {

constexpr std::uint32_t kTargetQueryFlags = 5;
constexpr std::uint32_t kSolidQueryFlags = 7;

// A miss or a rejected object leaves point unchanged, while a hit without an object writes point
// and still returns null. The null result alone does not tell these apart, so a caller that reads
// point afterwards should give it a value first.
engine::HOBJECT Trace(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point,
                      std::uint32_t filterId, engine::RayObjectFilterFn accept) {
    if (!g_pLTClient) return engine::kNullObject;
    engine::RayQuery query;
    query.from = from;
    query.to = to;
    query.flags = kTargetQueryFlags;
    query.objectFilter = filterId;
    query.objectFilterFn = accept;
    query.secondFilterFn = &SolidObjectFilter;
    query.surfaceFilterFn = &SurfaceFilter;
    query.userData = &query;
    engine::RayHit hit;
    if (!g_pLTClient->TraceRay(query, &hit)) return engine::kNullObject;
    // A hit on nothing (the ground, a wall) is kept with its point; an object must pass the filter
    // even when the engine answered without asking it.
    if (hit.object != engine::kNullObject && !accept(hit.object)) return engine::kNullObject;
    point = hit.point;
    return hit.object;
}

} // namespace

bool TraceSegment(const engine::LTVector& from, const engine::LTVector& to, engine::RayHit* hit, std::uint32_t flags,
                  engine::RayObjectFilterFn objectFilter, engine::RaySurfaceFilterFn surfaceFilter) {
    // The hit record is required: a null one returns false without tracing.
    if (!g_pLTClient || !hit) return false;
    engine::RayQuery query;
    query.from = from;
    query.to = to;
    query.flags = flags;
    query.objectFilterFn = objectFilter;
    query.surfaceFilterFn = surfaceFilter;
    return g_pLTClient->TraceRay(query, hit);
}

engine::HOBJECT TraceForTarget(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point) {
    return Trace(from, to, point, kTraceFilterTarget, &TargetObjectFilter);
}

engine::HOBJECT TraceForPickup(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point) {
    return Trace(from, to, point, kTraceFilterPickup, &PickupObjectFilter);
}

engine::LTVector& TraceDownToGround(engine::LTVector& out, const engine::LTVector& from, const engine::LTVector& to) {
    // Presets the answer for a missing client or a miss. It is written before from is read, so out
    // must not refer to the same vector as from.
    out = to;
    if (!g_pLTClient) return out;
    engine::HOBJECT player = g_pLTClient->GetLocalPlayerObject();
    engine::RayQuery query;
    query.from = from;
    query.to = to;
    query.flags = kSolidQueryFlags;
    query.objectFilterFn = &GroundObjectFilter;
    query.userData = &player;
    engine::RayHit hit;
    if (g_pLTClient->TraceRay(query, &hit)) out = hit.point;
    return out;
}

bool IsSegmentBlocked(engine::HOBJECT object, float dx, float /*ignored*/, float dz, float length) {
    if (!g_pLTClient) return false;
    // Without a horizontal direction there is no way ahead to test.
    const double horizontal = std::sqrt(double(dz) * dz + double(dx) * dx);
    // Written as a negated test so that not-a-number fails it too; infinity is caught by the
    // second check. Both would spoil the division below.
    if (!(horizontal > 0) || !std::isfinite(horizontal)) return false;
    engine::LTVector position;
    // An object whose position cannot be read counts as not blocked.
    if (g_pLTClient->QueryObjectPosition(object, &position) != engine::LT_OK) return false;
    const double n = 1.0 / horizontal;
    engine::RayQuery query;
    query.from = position;
    // Scales the direction to the wanted length and keeps the object's height: dx 3, dz 4 and
    // length 10 give horizontal 5 and an end point 6 along x and 8 along z.
    query.to = engine::LTVector{static_cast<float>(position.x + length * dx * n), position.y,
                                static_cast<float>(position.z + length * dz * n)};
    query.flags = kSolidQueryFlags;
    query.objectFilterFn = &IsPhysicalType2;
    query.secondFilterFn = &FlagBit13Filter;
    query.surfaceFilterFn = &SurfaceFlagFilter;
    engine::RayHit hit;
    return g_pLTClient->TraceRay(query, &hit);
}
