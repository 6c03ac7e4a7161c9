// The free-fly inspection camera (kind 2): flies with the keys A, D, W, S, E, Q and turns in radians.
#pragma once

#include "scene/CameraController.h"

class FreeFlyCameraController : public CameraController {
public:
    FreeFlyCameraController() : CameraController(2) {}

    void Update(Camera& camera, engine::HOBJECT playerObject) override;
    void Pitch(Camera& camera, float x) override;
    void Zoom(Camera&, float) override {}
    void Yaw(Camera& camera, float x) override;
    void Roll(Camera& camera, float x) override;
};
