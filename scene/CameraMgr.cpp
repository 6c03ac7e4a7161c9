#include "scene/CameraMgr.h"

#include "datalayer/GameData.h"

int CameraMgr::AddCamera(engine::HOBJECT object) {
    cameras_.push_back(std::make_unique<Camera>(object));
    return static_cast<int>(cameras_.size());
}

Camera* CameraMgr::GetCamera(int number) const {
    if (number < 1 || number > static_cast<int>(cameras_.size())) return nullptr;
    return cameras_[number - 1].get();
}

void CameraMgr::SetActiveCamera(int number, bool active) {
    for (auto& camera : cameras_) camera->SetActive(false);
    if (Camera* camera = GetCamera(number)) camera->SetActive(active);
}

void CameraMgr::SetController(int number, std::int32_t kind) {
    if (Camera* camera = GetCamera(number)) camera->SetController(std::make_unique<CameraController>(kind));
}

void CameraMgr::SetRotationSpeed(float degrees) {
    for (auto& camera : cameras_) camera->SetRotationSpeed(degrees * 0.017453292f);
}

Camera* CameraMgr::GetActiveCamera() const {
    for (const auto& camera : cameras_) {
        if (camera->IsActive()) return camera.get();
    }
    return nullptr;
}

engine::HOBJECT CameraMgr::GetActiveCameraObject() const {
    const Camera* camera = GetActiveCamera();
    return camera ? camera->GetObject() : engine::kNullObject;
}

CameraMgr& CameraMgr_Instance() {
    static CameraMgr manager;
    return manager;
}

int CameraMgr::CreateCamera() {
    const int number = AddCamera(engine::kNullObject);
    const bool worldView = g_pGameStatusSpec && g_pGameStatusSpec->GetViewMode() == 1;
    SetController(number, worldView ? 3 : 4);
    SetActiveCamera(number, true);
    return number;
}

void CameraMgr::Update(engine::HOBJECT) {}

engine::LTRESULT CameraMgr::RenderCamera(float, std::int32_t screenEffect) {
    ++renders_;
    lastScreenEffect_ = screenEffect;
    return engine::LT_OK;
}

void CameraMgr::AdjustCameraDist() {
    Camera* camera = GetActiveCamera();
    CameraController* controller = camera ? camera->GetController() : nullptr;
    if (controller && controller->GetKind() == 4 && controller->GetDistance() > camera->GetMaxDistance())
        controller->SetDistance(camera->GetMaxDistance());
}
