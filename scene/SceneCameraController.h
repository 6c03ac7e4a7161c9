// The front-end camera (kind 4): glides toward a point at a requested distance in front of the
// placement given for the login and character screens.
#pragma once

#include "scene/CameraController.h"

class SceneCameraController : public CameraController {
public:
    SceneCameraController() : CameraController(4) {}

    void Update(Camera& camera, engine::HOBJECT playerObject) override;
    void Pitch(Camera&, float) override {}
    void Zoom(Camera&, float) override {}
    void Yaw(Camera&, float) override {}
    void Roll(Camera&, float) override {}
    // Status 1 or 3: "DistNormal"; status 8 or 9: "DistCharSel"; otherwise nothing.
    void OnAttach() override;
    void SetPlacement(float x, float y, float z, float qx, float qy, float qz, float qw) override;
    void SetCameraDist(float distance);
    // The vendor configuration's camera section ("DistSvrSel", "DistCharSel", "DistNormal", "Speed"),
    // read once by the shell when the controllers are made.
    void SetVendorParams(std::int32_t distSvrSel, std::int32_t distCharSel, std::int32_t distNormal,
                         std::int32_t speed);
    std::int32_t GetNormalDistance() const { return distNormal_; }
    std::int32_t GetCharacterDistance() const { return distCharSel_; }
    std::int32_t GetSpeed() const { return speed_; }

    bool IsDone() const { return done_ != 0; }
    float GetRemaining() const { return remaining_; }
    float GetRequestedDistance() const { return requested_; }
    const engine::LTVector& GetTarget() const { return target_; }

private:
    engine::LTVector focus_{0, 0, 0};
    engine::LTVector target_{0, 0, 0};
    engine::LTRotation rotation_{0, 0, 0, 1};
    std::int32_t done_ = 1;
    float remaining_ = 0;
    float requested_ = 1.0f;
    std::int32_t distSvrSel_ = 250;
    std::int32_t distCharSel_ = 280;
    std::int32_t distNormal_ = 250;
    std::int32_t speed_ = 40;
    bool hadPlayer_ = false;
};
