// A camera controller: how a camera moves each frame and reacts to input. Controllers belong to the
// controller registry; cameras only point at them.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

class Camera;

class CameraController {
public:
    explicit CameraController(std::int32_t kind) : kind_(kind) {}
    virtual ~CameraController() = default;

    std::int32_t GetKind() const { return kind_; }

    virtual void Update(Camera& camera, engine::HOBJECT playerObject) = 0;
    virtual void Pitch(Camera& camera, float x) = 0;
    virtual void Zoom(Camera& camera, float x) = 0;
    virtual void Yaw(Camera& camera, float x) = 0;
    virtual void Roll(Camera& camera, float x) = 0;
    virtual void AfterUpdate(Camera& camera) {}
    virtual void OnAttach() {}
    virtual void SetPlacement(float x, float y, float z, float qx, float qy, float qz, float qw) {}

private:
    std::int32_t kind_;
};
