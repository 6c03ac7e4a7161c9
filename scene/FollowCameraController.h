// The third-person follow camera (kind 3): circles the player's "controlcamera" socket at the camera's
// distance (degrees), zooms smoothly and keeps clear of the world.
#pragma once

#include "scene/CameraController.h"

class FollowCameraController : public CameraController {
public:
    FollowCameraController() : CameraController(3) {}

    void Update(Camera& camera, engine::HOBJECT playerObject) override;
    void Pitch(Camera& camera, float x) override;
    void Zoom(Camera& camera, float x) override;
    void Yaw(Camera& camera, float x) override;
    void Roll(Camera&, float) override {}

    // Moves the desired point in front of what blocks the sight from the focus; true when it moved.
    // sightBlocked tells whether the last ray (focus to the desired point) hit.
    static bool TestCollision(const engine::LTRotation& rotation, const engine::LTVector& focus,
                              engine::LTVector& desired, bool* sightBlocked = nullptr);
    // One step of the distance toward the target distance over dt seconds.
    static void ZoomStep(Camera& camera, float dt);
};
