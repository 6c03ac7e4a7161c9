// One engine camera of the camera manager with its distance, angles, limits and zoom state. Angles are
// degrees under the follow controller and radians under the free-fly controller.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "scene/CameraController.h"

class Camera {
public:
    explicit Camera(engine::HOBJECT object = engine::kNullObject) : object_(object) {}
    virtual ~Camera() = default;

    // Makes the engine camera object sized to the screen; 1 when the engine refuses it.
    virtual int Create();
    virtual engine::HOBJECT GetObject() const { return object_; }
    // The object's position (the zero vector without an object).
    virtual engine::LTVector GetPosition() const;
    // The object's rotation (0, 0, 0, 1 without an object).
    virtual engine::LTRotation GetRotation() const;
    virtual CameraController* GetController() const { return controller_; }
    // These five forward to the controller; nothing without one.
    virtual void Update(engine::HOBJECT playerObject);
    virtual void Pitch(float x);
    virtual void Zoom(float x);
    virtual void Yaw(float x);
    virtual void Roll(float x);
    // distance := x within the limits; target distance := x as given.
    virtual void SetDistance(float x);
    virtual float GetDistance() const { return distance; }
    virtual void SetViewport(int left, int top, int right, int bottom);
    // A null controller is not stored; a stored one is told it was attached.
    virtual void SetController(CameraController* controller);
    virtual void SetActive(bool flag) { active_ = flag; }
    virtual void SetFreeFlySpeed(float x) { freeFlySpeed = x; }

    bool IsActive() const { return active_; }

    float distance = 300.0f;
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    float freeFlySpeed = 500.0f;
    float targetDistance = 300.0f;
    float maxDistance = 1500.0f;
    float minDistance = 150.0f;
    float maxPitch = 45.0f;
    float minPitch = -45.0f;
    float pitchStep = 15.0f;
    float yawStep = 50.0f;
    std::int32_t collisionMode = 0;
    float freeDistance = 300.0f;
    float zoomSpeed = 0;
    float rotationSpeed = 1.0f;

private:
    engine::HOBJECT object_;
    bool active_ = false;
    CameraController* controller_ = nullptr;
};
