// The camera manager: the cameras in creation order, numbered from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

private:
    std::vector<std::unique_ptr<Camera>> cameras_;
};

CameraMgr& CameraMgr_Instance();
