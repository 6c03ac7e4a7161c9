// Segment tests through the engine's ray query with the module's object filters: targeting and
// picking up from the camera, the ground below a point, and whether the way ahead of an object is
// blocked.
#pragma once

#include "engine/LTTypes.h"

// Traces from -> to with the caller's query flags, object filter and surface filter into `hit`.
// True on a hit.
bool TraceSegment(const engine::LTVector& from, const engine::LTVector& to, engine::RayHit* hit, std::uint32_t flags,
                  engine::RayObjectFilterFn objectFilter, engine::RaySurfaceFilterFn surfaceFilter);
// Query flags 5 with the target filter; the hit point goes to `point`. Null when nothing counts.
engine::HOBJECT TraceForTarget(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point);
// The same with the pickup filter.
engine::HOBJECT TraceForPickup(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point);
// out := the first ground point (an object of type 2) between from and to, or `to` when there is none.
engine::LTVector& TraceDownToGround(engine::LTVector& out, const engine::LTVector& from, const engine::LTVector& to);
// Whether something solid lies within `length` units of the object along the horizontal direction
// (dx, dz). The third argument is not used.
bool IsSegmentBlocked(engine::HOBJECT object, float dx, float ignored, float dz, float length);

// Filter ids handed to the engine with the query.
constexpr std::uint32_t kTraceFilterTarget = 1;
constexpr std::uint32_t kTraceFilterPickup = 2;
