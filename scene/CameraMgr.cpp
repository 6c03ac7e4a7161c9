/*
 * Keeps the list of cameras, sends input and frame updates to the active ones, and draws the scene
 * through the first active one. Cameras are known to callers by number, counted from 1.
 * CreateCamera picks a controller from the shared registry, which must be filled beforehand.
 * Update and Yaw also report the camera's new placement to the server. The engine objects are
 * released by DestroyCameras, not by the Camera destructor.
 */
#include "scene/CameraMgr.h"

#include <cmath>
#include <utility>

#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "engine/ILTClient.h"
#include "engine/ILTDrawPrim.h"
#include "engine/ILTRenderMgr.h"
#include "scene/CameraControllerRegistry.h"
#include "scene/QuatMath.h"
#include "scene/RenderStateTable.h"
#include "shell/EngineInterfaces.h"
#include "shell/ShellMessages.h"

namespace {

// One flag for the whole program, not one for each manager.
bool g_mouseTurnMode = false;

void SendCameraMessage(std::uint32_t engineClass, const float* values, unsigned count) {
    MessageWriterHolder message = NewEngineMessage(engineClass);
    if (!message) return;
    // The size is given in bits, 32 for each float: a position of three floats is 96 bits, a
    // rotation of four is 128.
    message->PutData(values, count * 32);
    SendToServer(message, 0);
}

} // namespace

void CameraMgr::SetMouseTurnMode(bool on) {
    g_mouseTurnMode = on;
}

bool CameraMgr::IsMouseTurnMode() {
    return g_mouseTurnMode;
}

int CameraMgr::AddCamera(engine::HOBJECT object) {
    return AddCamera(std::make_unique<Camera>(object));
}

int CameraMgr::AddCamera(std::unique_ptr<Camera> camera) {
    cameras_.push_back(std::move(camera));
    // The size after the push is the new camera's number, so the first camera gets 1 and its index
    // is 0.
    return static_cast<int>(cameras_.size());
}

// Number 0 and numbers past the end give null, which the callers here treat as nothing to do.
Camera* CameraMgr::GetCamera(int number) const {
    if (number < 1 || number > static_cast<int>(cameras_.size())) return nullptr;
    return cameras_[number - 1].get();
}

void CameraMgr::SetActiveCamera(int number, bool active) {
    // All are switched off first, so at most one camera is active afterwards, and none if the
    // number is unknown.
    for (auto& camera : cameras_) camera->SetActive(false);
    if (Camera* camera = GetCamera(number)) camera->SetActive(active);
}

void CameraMgr::SetController(int number, std::int32_t kind) {
    if (Camera* camera = GetCamera(number))
        camera->SetController(CameraControllerRegistry_Instance().FindController(kind));
}

void CameraMgr::SetRotationSpeed(float degrees) {
    // Stored in radians: 180 degrees becomes about 3.1416. Cameras added later keep their own
    // default.
    for (auto& camera : cameras_) camera->rotationSpeed = degrees * 0.017453292f;
}

Camera* CameraMgr::GetActiveCamera() const {
    for (const auto& camera : cameras_) {
        // The lowest number wins if several are active, which can happen because CreateCamera
        // switches its camera on without switching the others off.
        if (camera->IsActive()) return camera.get();
    }
    return nullptr;
}

engine::HOBJECT CameraMgr::GetActiveCameraObject() const {
    const Camera* camera = GetActiveCamera();
    return camera ? camera->GetObject() : engine::kNullObject;
}

engine::LTVector CameraMgr::GetActiveCameraPosition() const {
    const Camera* camera = GetActiveCamera();
    return camera ? camera->GetPosition() : engine::LTVector{0, 0, 0};
}

// Gives the direction the camera faces on the ground plane, without its tilt. A forward vector of
// (0.3, -0.866, 0.4) loses its y, has length 0.5 left, and becomes (0.6, 0, 0.8).
engine::LTRotation CameraMgr::GetHeadingRotation() const {
    const Camera* camera = GetActiveCamera();
    if (!camera) return {0, 0, 0, 1};
    engine::LTVector forward = QuatForward(camera->GetRotation());
    forward.y = 0;
    const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    // A view straight up or down has no heading; answering the identity rotation here also avoids
    // dividing by zero.
    if (length <= 0) return {0, 0, 0, 1};
    forward.x /= length;
    forward.z /= length;
    return QuatLookAlong(forward, {0, 1, 0});
}

bool CameraMgr::ScreenToWorld(int x, int y, engine::LTVector& point) const {
    const engine::HOBJECT camera = GetActiveCameraObject();
    if (camera == engine::kNullObject || !g_pLTClient) return false;
    return g_pLTClient->ScreenPointToWorld(camera, x, y, &point) == engine::LT_OK;
}

// The engine objects must go before the list is cleared, since their handles are lost with the
// cameras. Numbers handed out earlier no longer apply, and counting starts again at 1.
void CameraMgr::DestroyCameras() {
    for (auto& camera : cameras_)
        if (camera->GetObject() != engine::kNullObject && g_pLTClient)
            g_pLTClient->DeleteClientObject(camera->GetObject());
    cameras_.clear();
}

CameraMgr& CameraMgr_Instance() {
    static CameraMgr manager;
    return manager;
}

int CameraMgr::CreateCamera() {
    auto camera = std::make_unique<Camera>();
    camera->Create();
    camera->SetActive(true);
    const bool worldView = g_pGameStatusSpec && g_pGameStatusSpec->GetViewMode() == 1;
    // Taken before the move empties the unique_ptr. It stays valid because the list stores the
    // pointer and the Camera itself does not move.
    Camera* raw = camera.get();
    const int number = AddCamera(std::move(camera));
    // Kind 3 is the follow controller and kind 4 the scene controller; without a game status the
    // scene controller is used.
    raw->SetController(CameraControllerRegistry_Instance().FindController(worldView ? 3 : 4));
    return number;
}

void CameraMgr::Update(engine::HOBJECT playerObject) {
    for (auto& camera : cameras_) {
        if (!camera->IsActive()) continue;
        camera->Update(playerObject);
        // Read after the controller has run, so the server gets this frame's position and not the
        // last one.
        const engine::LTVector position = camera->GetPosition();
        const float values[3] = {position.x, position.y, position.z};
        SendCameraMessage(257, values, 3);
    }
}

void CameraMgr::Pitch(float y) {
    for (auto& camera : cameras_)
        if (camera->IsActive()) camera->Pitch(y);
}

void CameraMgr::Zoom(float x) {
    for (auto& camera : cameras_)
        if (camera->IsActive()) camera->Zoom(x);
}

void CameraMgr::Yaw(float x) {
    for (auto& camera : cameras_) {
        if (!camera->IsActive()) continue;
        camera->Yaw(x);
        // Pitch and Zoom send nothing; a yaw reports the rotation as it stands after the
        // controller has applied it.
        const engine::LTRotation rotation = camera->GetRotation();
        const float values[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
        SendCameraMessage(256, values, 4);
    }
}

void CameraMgr::SetDistance(float x) {
    for (auto& camera : cameras_)
        if (camera->IsActive()) camera->SetDistance(x);
}

float CameraMgr::GetDistance() const {
    const Camera* camera = GetActiveCamera();
    return camera ? camera->GetDistance() : 0.0f;
}

void CameraMgr::SetPlacement(float x, float y, float z, float qx, float qy, float qz, float qw) {
    Camera* camera = GetActiveCamera();
    // The placement goes to the controller, not to the camera object; a controller that does not
    // override SetPlacement ignores it.
    if (CameraController* controller = camera ? camera->GetController() : nullptr)
        controller->SetPlacement(x, y, z, qx, qy, qz, qw);
}

bool CameraMgr::IsFreeCameraActive() const {
    for (const auto& camera : cameras_) {
        const CameraController* controller = camera->GetController();
        // The first camera with the free-fly controller (kind 2) decides the answer, active or
        // not; later ones are not looked at.
        if (controller && controller->GetKind() == 2) return camera->IsActive();
    }
    return false;
}

int CameraMgr::RenderCamera(float argument) {
    const Camera* camera = GetActiveCamera();
    if (!camera || !g_pLTClient) return 1;
    return g_pLTClient->RenderCamera(camera->GetObject(), argument) == engine::LT_OK ? 0 : 1;
}

// Renders the scene into a render target, then draws a screen-sized quad with the given effect
// shader. Answers 1 when there is no active camera or engine client, else 0, even if the scene
// failed to render.
int CameraMgr::RenderToTarget(float argument, std::int32_t effectShader) {
    const Camera* camera = GetActiveCamera();
    if (!camera || !g_pLTClient) return 1;
    if (g_pLTRenderMgr) {
        g_pLTRenderMgr->BeginRenderTarget();
        if (g_pLTRenderMgr->InstallRenderTarget(1) != engine::LT_OK)
            g_pLTClient->DebugPrint("Failed to InstallRenderTarget");
    }
    if (g_pLTClient->RenderCamera(camera->GetObject(), argument) != engine::LT_OK) {
        g_pLTClient->ConsolePrint("Error in RenderCamera()\n");
        // Control goes on after this call, so the render target begun above is still ended.
        g_pLTClient->StopEngine();
    }
    // Ended before the quad is submitted, so that the quad is not drawn into the target as well.
    if (g_pLTRenderMgr) g_pLTRenderMgr->EndRenderTarget();
    if (!g_pLTDrawPrim) return 0;

    std::uint32_t width = 0, height = 0;
    g_pLTClient->QuerySurfaceSize(engine::kScreenSurface, &width, &height);
    engine::PrimQuad quad;
    g_pLTDrawPrim->SetPrimXYWH(&quad, -0.05f, -0.05f, float(width), float(height));
    g_pLTDrawPrim->SetPrimUV(&quad, 0, 0, 1, 1);
    for (engine::PrimVertex& vertex : quad.verts) {
        vertex.z = 1.0f;
        vertex.r = vertex.g = vertex.b = 255;
        // Alpha 100 of 255 is about 0.39, the same at all corners.
        vertex.a = 100;
    }
    const std::pair<std::uint32_t, std::uint32_t> states[] = {{10, 1}, {12, 1}, {13, 0}, {14, 0},
                                                              {15, 0}, {16, 1}, {17, 1}, {18, 0}};
    // The states must be in place before SubmitPrims, which draws with whatever is set at that
    // moment.
    for (const auto& [slot, value] : states) ChangeSlotRenderState(*g_pLTDrawPrim, slot, value);
    g_pLTDrawPrim->SetCamera(camera->GetObject());
    g_pLTDrawPrim->SetEffectShaderID(effectShader);
    g_pLTDrawPrim->SubmitPrims(&quad, 1);
    // The draw interface is shared, so the shader id set above must not stay behind for later
    // drawing.
    g_pLTDrawPrim->SetEffectShaderID(-1);
    return 0;
}

void CameraMgr::AdjustCameraDist() {
    // Sets no distance itself: once the status is ready, it gives camera number 1 the scene
    // controller.
    if (g_pGameStatusSpec && g_pGameStatusSpec->IsStatusReady()) SetController(1, 4);
}

void CameraMgr::RestoreLastDistance(int distance) {
    // Passes through the camera's limits, so a saved value outside them is clamped for the current
    // distance but kept as the target.
    SetDistance(float(distance));
}

bool CameraMgr::SaveLastDistance(int& distance) const {
    const Camera* camera = GetActiveCamera();
    if (!camera) return false;
    // The fraction is dropped, so 299.9 is saved as 299. Without an active camera the caller's
    // value is left untouched.
    distance = static_cast<int>(camera->GetDistance());
    return true;
}
