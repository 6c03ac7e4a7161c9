// Rays from the camera into the world for targeting and picking up. The engine answers the first
// hit; the module's object filter then decides whether that object counts.
#pragma once

#include "engine/LTTypes.h"

// Query flags 5 with the target filter; the hit point goes to `point`. Null when nothing counts.
engine::HOBJECT TraceForTarget(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point);
// The same with the pickup filter.
engine::HOBJECT TraceForPickup(const engine::LTVector& from, const engine::LTVector& to, engine::LTVector& point);

// Filter ids handed to the engine with the query.
constexpr std::uint32_t kTraceFilterTarget = 1;
constexpr std::uint32_t kTraceFilterPickup = 2;
