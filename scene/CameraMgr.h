// The camera manager: the cameras in creation order, numbered from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/LTResult.h"
#include "scene/Camera.h"

class CameraMgr {
public:
    // Appends a camera for the engine object; answers its number.
    int AddCamera(engine::HOBJECT object);
    int GetCameraCount() const { return static_cast<int>(cameras_.size()); }
    // Camera by number (from 1); null outside the list.
    Camera* GetCamera(int number) const;
    // Clears every camera's active flag, then gives the numbered camera the flag.
    void SetActiveCamera(int number, bool active);
    // Gives the numbered camera a new controller of the kind.
    void SetController(int number, std::int32_t kind);
    // Every camera's rotation speed := degrees * 0.017453292.
    void SetRotationSpeed(float degrees);
    // The first active camera, or null.
    Camera* GetActiveCamera() const;
    engine::HOBJECT GetActiveCameraObject() const;
    void Clear() { cameras_.clear(); }

    // Start-up: a camera with controller 3 when the view mode is 1, else 4, made active; its number.
    int CreateCamera();
    // Per frame with the player's engine object.
    void Update(engine::HOBJECT playerObject);
    // Renders the active camera to the screen (screen effect -1) or through that effect's target.
    engine::LTRESULT RenderCamera(float frameTime, std::int32_t screenEffect);
    // Keeps the kind-4 controller's distance within the camera's maximum.
    void AdjustCameraDist();
    std::uint32_t GetRenderCount() const { return renders_; }
    std::int32_t GetLastScreenEffect() const { return lastScreenEffect_; }

private:
    std::vector<std::unique_ptr<Camera>> cameras_;
    std::uint32_t renders_ = 0;
    std::int32_t lastScreenEffect_ = -1;
};

CameraMgr& CameraMgr_Instance();
