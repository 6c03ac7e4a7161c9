/*
 * Wraps one engine camera object and passes movement input to whichever controller is attached.
 * Create makes the object, and the getters read its placement back from the engine instead of
 * keeping a copy. The controller is borrowed, so it must outlive its use by the camera.
 */
#include "scene/Camera.h"

#include "engine/ILTClient.h"
#include "engine/ObjectCreateRecord.h"
#include "shell/EngineInterfaces.h"

int Camera::Create() {
    if (!g_pLTClient) return 1;
    std::uint32_t width = 0, height = 0;
    g_pLTClient->QuerySurfaceSize(engine::kScreenSurface, &width, &height);
    engine::ObjectCreateRecord record;
    record.objectType = 5;
    object_ = g_pLTClient->SpawnClientObject(record);
    if (object_ == engine::kNullObject) return 1;
    // Needs object_ to be set already, as SetViewport does nothing without an object.
    SetViewport(0, 0, int(width), int(height));
    const float vertical = 36.052498f * 0.017453292f;
    // The angle itself is scaled by the aspect ratio: 1920 by 1080 gives about 64.1 degrees across
    // for 36.05 down. A zero height falls back to the vertical angle and avoids the division.
    const float horizontal = height ? float(width) / float(height) * vertical : vertical;
    g_pLTClient->ChangeCameraFov(object_, horizontal, vertical);
    return 0;
}

engine::LTVector Camera::GetPosition() const {
    engine::LTVector position{};
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->QueryObjectPosition(object_, &position);
    return position;
}

engine::LTRotation Camera::GetRotation() const {
    engine::LTRotation rotation{0, 0, 0, 1};
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->QueryObjectRotation(object_, &rotation);
    return rotation;
}

void Camera::Update(engine::HOBJECT playerObject) {
    if (controller_) controller_->Update(*this, playerObject);
}

void Camera::Pitch(float x) {
    if (controller_) controller_->Pitch(*this, x);
}

void Camera::Zoom(float x) {
    if (controller_) controller_->Zoom(*this, x);
}

void Camera::Yaw(float x) {
    if (controller_) controller_->Yaw(*this, x);
}

void Camera::Roll(float x) {
    if (controller_) controller_->Roll(*this, x);
}

// With the default limits, 2000 gives distance 1500 and target 2000. The lower limit is applied
// last, so it wins if the two ever cross.
void Camera::SetDistance(float x) {
    distance = x > maxDistance ? maxDistance : x;
    targetDistance = x;
    if (distance < minDistance) distance = minDistance;
}

void Camera::SetViewport(int left, int top, int right, int bottom) {
    if (object_ == engine::kNullObject || !g_pLTClient) return;
    g_pLTClient->ChangeCameraViewport(object_, engine::LTRect{left, top, right, bottom});
}

void Camera::SetController(CameraController* controller) {
    // Null keeps the present controller, so a failed lookup does not detach the camera.
    if (!controller) return;
    controller_ = controller;
    controller_->OnAttach();
}
