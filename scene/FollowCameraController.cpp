/*
 * Orbits a camera around a socket on the player, with angles in degrees and a distance that moves
 * toward a wanted one over several frames. The input methods only change fields of the camera;
 * Update does the placing. It builds the rotation, finds the socket, lets TestCollision shorten
 * the wanted position, stores the room left as freeDistance, and then has ZoomStep move the actual
 * distance. That order matters, because ZoomStep reads the freeDistance and collisionMode of the
 * same frame.
 */
#include "scene/FollowCameraController.h"

#include <cmath>

#include "engine/ILTClient.h"
#include "engine/ILTModelClient.h"
#include "scene/Camera.h"
#include "scene/CameraMgr.h"
#include "scene/QuatMath.h"
#include "scene/WorldObjectTests.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr std::uint32_t kRayFlags = 6;

engine::LTVector Add(const engine::LTVector& a, const engine::LTVector& b, float s = 1.0f) {
    return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}

float Distance(const engine::LTVector& a, const engine::LTVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Which of the shell's object filters a ray passes: only solid, visible objects that the physics accepts
// ever stop the camera; the rays beside the sight line stop at world geometry (type 2) only.
enum class RayFilters { kSolidVisible, kWorldSolidVisible };

// The hit may be read only when this returns true; without a client no ray is cast. The second
// filter applies in both modes, and the world mode adds the object filter to it.
bool CastRay(const engine::LTVector& from, const engine::LTVector& to, engine::RayHit& hit, RayFilters filters) {
    if (!g_pLTClient) return false;
    engine::RayQuery query;
    query.from = from;
    query.to = to;
    query.flags = kRayFlags;
    if (filters == RayFilters::kWorldSolidVisible) query.objectFilterFn = &IsPhysicalType2;
    query.secondFilterFn = &IsFlagged2000Type86;
    return g_pLTClient->TraceRay(query, &hit);
}

} // namespace

void FollowCameraController::Pitch(Camera& camera, float x) {
    const float p = camera.pitch + x * camera.pitchStep;
    camera.pitch = p > camera.maxPitch ? camera.maxPitch : (p < camera.minPitch ? camera.minPitch : p);
}

void FollowCameraController::Yaw(Camera& camera, float x) {
    camera.yaw += x * camera.yawStep;
    if (camera.yaw >= 360.0f || camera.yaw <= -360.0f) camera.yaw = 0;
}

// Sets a new target and pushes the distance toward it; ZoomStep then carries it there. With
// distance and target at 300, an x of 5 moves the target to 290 and, from rest, sets the speed to
// -sqrt(10 * 60), about -24.5 units a second.
void FollowCameraController::Zoom(Camera& camera, float x) {
    camera.collisionMode = 0;
    camera.targetDistance -= 2 * x;
    if (static_cast<int>(x) > 0) {
        if (camera.targetDistance < camera.minDistance) camera.targetDistance = camera.minDistance;
        // Speed left over from the opposite direction is dropped first, while speed in the same
        // direction adds up over repeated calls.
        if (camera.zoomSpeed > 0) camera.zoomSpeed = 0;
        if (camera.distance > camera.targetDistance)
            camera.zoomSpeed -= std::sqrt((camera.distance - camera.targetDistance) * 60.0f);
    } else {
        if (camera.targetDistance > camera.maxDistance) camera.targetDistance = camera.maxDistance;
        if (camera.zoomSpeed < 0) camera.zoomSpeed = 0;
        if (camera.distance < camera.targetDistance)
            camera.zoomSpeed += std::sqrt((camera.targetDistance - camera.distance) * 60.0f);
    }
}

// Probes the view with four rays, 35 units to the left and right and 15 up and down, and then with
// the sight line itself. Each corner is taken from the point as the earlier rays left it, so the
// order of the offsets affects the result.
bool FollowCameraController::TestCollision(const engine::LTRotation& rotation, const engine::LTVector& focus,
                                           engine::LTVector& desired, bool* sightBlocked) {
    if (sightBlocked) *sightBlocked = false;
    const engine::LTVector right = QuatRight(rotation), up = QuatUp(rotation), forward = QuatForward(rotation);
    const engine::LTVector offsets[4] = {{-35 * right.x, -35 * right.y, -35 * right.z},
                                         {35 * right.x, 35 * right.y, 35 * right.z},
                                         {15 * up.x, 15 * up.y, 15 * up.z},
                                         {-15 * up.x, -15 * up.y, -15 * up.z}};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        const engine::LTVector corner = Add(desired, offsets[i]);
        engine::RayHit hit;
        if (!CastRay(focus, corner, hit, i < 2 ? RayFilters::kWorldSolidVisible : RayFilters::kSolidVisible)) continue;
        const float h = Distance(hit.point, corner);
        // h is the part of the ray beyond the obstacle, and the point moves forward by that much.
        // The guard keeps more than 4 units to the focus: at distance 100 an h of 95 is taken and
        // an h of 97 is skipped.
        if (h + 4 < Distance(focus, desired)) {
            desired = Add(desired, forward, h);
            changed = true;
        }
    }
    engine::RayHit hit;
    if (CastRay(focus, desired, hit, RayFilters::kSolidVisible)) {
        desired = Add(hit.point, hit.normal);
        if (sightBlocked) *sightBlocked = true;
        return true;
    }
    return changed;
}

// Moves the distance in one of two ways. After a blocked view it is pulled like a damped spring
// and may not pass freeDistance; otherwise it runs at the speed Zoom gave it until it reaches the
// target.
void FollowCameraController::ZoomStep(Camera& camera, float dt) {
    const float gap = camera.targetDistance - camera.distance;
    if (camera.collisionMode != 0) {
        if (camera.zoomSpeed > 0 && gap < 0.001f) camera.zoomSpeed = 0;
        // This is already a change of speed, not an acceleration. With a gap of 50, no speed and a
        // dt of 0.1 it is 10, so the distance grows by 0.5 and the speed becomes 10. Subtracting
        // the current speed provides the damping.
        const float a = (2 * gap - camera.zoomSpeed) * dt;
        const float move = (camera.zoomSpeed + 0.5f * a) * dt;
        camera.zoomSpeed += a;
        const float d = camera.distance + move;
        if (d > camera.freeDistance) {
            camera.distance = camera.freeDistance;
            camera.zoomSpeed = 0;
        } else {
            camera.distance = d;
        }
        return;
    }
    const float d = camera.distance + camera.zoomSpeed * dt;
    camera.distance = d;
    // One step can jump past the target, so crossing it ends the zoom: from 292 at speed -24.5
    // with a dt of 0.1 the distance would be 289.55, and it is set to the target of 290.
    if (camera.zoomSpeed < 0 && camera.targetDistance > d) {
        camera.distance = camera.targetDistance;
        camera.zoomSpeed = 0;
    }
    if (camera.zoomSpeed > 0 && camera.targetDistance < d) {
        camera.distance = camera.targetDistance;
        camera.zoomSpeed = 0;
    }
}

void FollowCameraController::Update(Camera& camera, engine::HOBJECT playerObject) {
    if (playerObject == engine::kNullObject || !g_pLTClient) return;
    const float dt = g_pLTClient->GetFrameDuration();
    if (!CameraMgr::IsMouseTurnMode()) {
        // rotationSpeed is in radians a second, while yaw and pitch are kept in degrees here.
        const float turn = camera.rotationSpeed * 57.29578f * dt;
        if (g_pLTClient->IsCommandActive(3)) camera.yaw += turn;
        if (g_pLTClient->IsCommandActive(4)) camera.yaw -= turn;
        if (g_pLTClient->IsCommandActive(1)) {
            camera.pitch += turn;
            if (camera.pitch > camera.maxPitch) camera.pitch = camera.maxPitch;
        }
        if (g_pLTClient->IsCommandActive(2)) {
            camera.pitch -= turn;
            if (camera.pitch < camera.minPitch) camera.pitch = camera.minPitch;
        }
    }
    const engine::LTRotation rotation = QuatFromEuler(camera.pitch * kDegToRad, camera.yaw * kDegToRad, 0);

    std::uint32_t socket = 0;
    engine::LTVector focus{};
    engine::LTRotation socketRotation{0, 0, 0, 1};
    // Without the socket there is no point to orbit. The camera object then stays where it is and
    // AfterUpdate is not run, but the key turns made above are kept.
    if (!g_pLTModelClient || g_pLTModelClient->FindSocket(playerObject, "controlcamera", &socket) != engine::LT_OK ||
        g_pLTModelClient->SocketPlacement(playerObject, socket, &focus, &socketRotation) != engine::LT_OK)
        return;

    const engine::LTVector forward = QuatForward(rotation), right = QuatRight(rotation);
    engine::LTVector desired = Add(focus, forward, -camera.targetDistance);
    bool sightBlocked = false;
    TestCollision(rotation, focus, desired, &sightBlocked);
    // Of the methods here only Zoom clears this mode, so the spring keeps working after the view
    // is free again and brings the distance back out to the target.
    if (sightBlocked) camera.collisionMode = 2;
    camera.freeDistance = Distance(focus, desired);
    ZoomStep(camera, dt);
    engine::LTVector point = Add(focus, forward, -camera.distance);

    engine::RayHit hit;
    // Keeps 33 units of room on either side. The second ray is aimed using the point as the first
    // one left it, so when both hit, the right side decides the final place.
    if (CastRay(focus, Add(point, right, -33), hit, RayFilters::kWorldSolidVisible)) point = Add(hit.point, right, 33);
    if (CastRay(focus, Add(point, right, 33), hit, RayFilters::kWorldSolidVisible)) point = Add(hit.point, right, -33);

    if (camera.GetObject() != engine::kNullObject) {
        g_pLTClient->TurnObjectTo(camera.GetObject(), rotation);
        g_pLTClient->MoveObjectTo(camera.GetObject(), point, 1);
    }
    AfterUpdate(camera);
}
