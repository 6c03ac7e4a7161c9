// One camera of the camera manager: its engine object, active flag, controller, rotation speed
// (radians) and maximum distance.
#pragma once

#include <memory>

#include "engine/LTMessage.h"
#include "scene/CameraController.h"

class Camera {
public:
    explicit Camera(engine::HOBJECT object = engine::kNullObject) : object_(object) {}

    engine::HOBJECT GetObject() const { return object_; }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // A null controller is not stored.
    void SetController(std::unique_ptr<CameraController> controller) {
        if (controller) controller_ = std::move(controller);
    }
    CameraController* GetController() const { return controller_.get(); }
    float GetRotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float radians) { rotationSpeed_ = radians; }
    float GetMaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance) { maxDistance_ = distance; }
    // Mouse control: the wheel zooms, the held right button turns about the vertical axis and tilts.
    void Zoom(float delta) { zoomTotal_ += delta; }
    void TurnYaw(float radians) { yawTotal_ += radians; }
    void TurnPitch(float radians) { pitchTotal_ += radians; }
    float GetZoomTotal() const { return zoomTotal_; }
    float GetYawTotal() const { return yawTotal_; }
    float GetPitchTotal() const { return pitchTotal_; }

private:
    engine::HOBJECT object_;
    bool active_ = false;
    std::unique_ptr<CameraController> controller_;
    float rotationSpeed_ = 0;
    float maxDistance_ = 1500.0f;
    float zoomTotal_ = 0;
    float yawTotal_ = 0;
    float pitchTotal_ = 0;
};
