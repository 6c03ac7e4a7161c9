/*
 * Owns the shared camera controllers and finds them by kind; cameras keep plain pointers to them.
 */
#include "scene/CameraControllerRegistry.h"

#include "scene/FollowCameraController.h"
#include "scene/FreeFlyCameraController.h"
#include "scene/SceneCameraController.h"

CameraControllerRegistry& CameraControllerRegistry_Instance() {
    static CameraControllerRegistry registry;
    return registry;
}

void CameraControllerRegistry::Init() {
    // A repeated call must not rebuild the list, as that would destroy controllers that cameras
    // still point at.
    if (!controllers_.empty()) return;
    controllers_.push_back(std::make_unique<FreeFlyCameraController>());
    controllers_.push_back(std::make_unique<SceneCameraController>());
    controllers_.push_back(std::make_unique<FollowCameraController>());
}

CameraController* CameraControllerRegistry::FindController(std::int32_t kind) const {
    for (const auto& controller : controllers_)
        if (controller->GetKind() == kind) return controller.get();
    // Also the answer for every kind until Init has run.
    return nullptr;
}
