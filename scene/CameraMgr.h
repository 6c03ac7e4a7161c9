// The camera manager: the cameras in creation order, numbered from 1. Active cameras are updated,
// rendered and asked; the first active one answers the queries.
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
    // Appends a camera made by the caller; answers its number.
    int AddCamera(std::unique_ptr<Camera> camera);
    int GetCameraCount() const { return static_cast<int>(cameras_.size()); }
    // Camera by number (from 1); null outside the list.
    Camera* GetCamera(int number) const;
    // Clears every camera's active flag, then gives the numbered camera the flag.
    void SetActiveCamera(int number, bool active);
    // Gives the numbered camera the registry's controller of the kind.
    void SetController(int number, std::int32_t kind);
    // Every camera's rotation speed := degrees * 0.017453292.
    void SetRotationSpeed(float degrees);
    // The first active camera, or null.
    Camera* GetActiveCamera() const;
    engine::HOBJECT GetActiveCameraObject() const;
    // The first active camera's position; the zero vector without one.
    engine::LTVector GetActiveCameraPosition() const;
    // The first active camera's rotation reduced to its heading (0, 0, 0, 1 without one).
    engine::LTRotation GetHeadingRotation() const;
    // The engine's world point under the screen point for the first active camera; false without one.
    bool ScreenToWorld(int x, int y, engine::LTVector& point) const;
    // Forgets the cameras without touching their engine objects.
    void Clear() { cameras_.clear(); }
    // Deletes the cameras' engine objects and the cameras.
    void DestroyCameras();

    // Start-up: an active camera sized to the screen with controller 3 when the view mode is 1, else 4.
    int CreateCamera();
    // Per frame with the player's engine object: each active camera's update, then its position to the
    // server (class 257).
    void Update(engine::HOBJECT playerObject);
    void Pitch(float y);
    void Zoom(float x);
    // Turns each active camera, then sends its rotation (class 256).
    void Yaw(float x);
    void SetDistance(float x);
    // The first active camera's distance; 0 without one.
    float GetDistance() const;
    // The first active camera's controller's placement (only the front-end controller keeps it).
    void SetPlacement(float x, float y, float z, float qx, float qy, float qz, float qw);
    // Whether the first camera with the free-fly controller is active.
    bool IsFreeCameraActive() const;
    // 0 on success, 1 without an active camera (or when the engine fails to render it).
    int RenderCamera(float argument);
    // Renders through the render target and draws it with the effect shader over the screen.
    int RenderToTarget(float argument, std::int32_t effectShader);
    // The script's "AdjustCameraDist": the front-end controller on camera 1 when the status may be read.
    void AdjustCameraDist();
    // The stored "LastCameraDist" on every active camera.
    void RestoreLastDistance(int distance);
    // The distance to store as "LastCameraDist" (truncated); false without an active camera.
    bool SaveLastDistance(int& distance) const;

    // The shell's mouse-turn mode (the right button turns the view): the follow camera ignores the
    // arrow commands while it is on.
    static void SetMouseTurnMode(bool on);
    static bool IsMouseTurnMode();

private:
    std::vector<std::unique_ptr<Camera>> cameras_;
};

CameraMgr& CameraMgr_Instance();
