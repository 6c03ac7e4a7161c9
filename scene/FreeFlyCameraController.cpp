/*
 * Flies a camera from held keys and commands, with no limits on its angles. The input methods add
 * scaled input to angles in radians; Update applies the movement keys, the turn commands and the
 * speed commands, then passes position and rotation to the camera object. Movement uses the
 * rotation the object had when the update began, so a turn steers the movement from the next
 * update on.
 */
#include "scene/FreeFlyCameraController.h"

#include "engine/ILTClient.h"
#include "engine/ILTPhysics.h"
#include "hudlib/HUDEntry.h"
#include "scene/Camera.h"
#include "scene/QuatMath.h"
#include "shell/EngineInterfaces.h"

void FreeFlyCameraController::Pitch(Camera& camera, float x) {
    camera.pitch += x * camera.rotationSpeed;
}

void FreeFlyCameraController::Yaw(Camera& camera, float x) {
    camera.yaw += x * camera.rotationSpeed;
}

void FreeFlyCameraController::Roll(Camera& camera, float x) {
    camera.roll += x * camera.rotationSpeed;
}

void FreeFlyCameraController::Update(Camera& camera, engine::HOBJECT) {
    if (!g_pLTClient) return;
    const float dt = g_pLTClient->GetFrameDuration();
    engine::LTVector position = camera.GetPosition();
    const engine::LTRotation current = camera.GetRotation();
    const engine::LTVector right = QuatRight(current), forward = QuatForward(current);
    const engine::LTVector worldUp{0, 1, 0};
    const float step = camera.freeFlySpeed * dt;
    struct KeyMove {
        int key;
        const engine::LTVector* axis;
        float sign;
    };
    // Each held key adds a full step: W with D moves diagonally by about 1.41 steps, and W with S
    // cancels out. E and Q follow the world's vertical axis, so they go straight down and up
    // however the camera is tilted.
    const KeyMove moves[] = {{'A', &right, -1},   {'D', &right, 1},    {'W', &forward, 1},
                             {'S', &forward, -1}, {'E', &worldUp, -1}, {'Q', &worldUp, 1}};
    bool moved = false;
    for (const KeyMove& move : moves) {
        if (!IsHUDKeyDown(move.key)) continue;
        position.x += move.axis->x * step * move.sign;
        position.y += move.axis->y * step * move.sign;
        position.z += move.axis->z * step * move.sign;
        moved = true;
    }
    const float turn = camera.rotationSpeed * dt;
    if (g_pLTClient->IsCommandActive(3)) camera.yaw -= turn;
    if (g_pLTClient->IsCommandActive(4)) camera.yaw += turn;
    if (g_pLTClient->IsCommandActive(1)) camera.pitch -= turn;
    if (g_pLTClient->IsCommandActive(2)) camera.pitch += turn;
    if (g_pLTClient->IsCommandActive(100)) {
        // The speed changes by 5 for each update with the command active, and the step above was
        // already computed, so the new speed counts from the next update.
        camera.freeFlySpeed += 5;
        if (camera.freeFlySpeed > 2000) camera.freeFlySpeed = 2000;
    } else if (g_pLTClient->IsCommandActive(101)) {
        camera.freeFlySpeed -= 5;
        if (camera.freeFlySpeed < 0) camera.freeFlySpeed = 0;
    }
    if (moved && g_pLTPhysics && camera.GetObject() != engine::kNullObject)
        g_pLTPhysics->MoveObject(camera.GetObject(), position, 0);
    // The rotation is written even when no key moved the camera, because Pitch, Yaw and Roll can
    // change the angles between updates.
    if (camera.GetObject() != engine::kNullObject)
        g_pLTClient->TurnObjectTo(camera.GetObject(), QuatFromEuler(camera.pitch, camera.yaw, camera.roll));
    AfterUpdate(camera);
}
