#include "scene/CameraControllerRegistry.h"

#include <algorithm>

CameraControllerRegistry& CameraControllerRegistry_Instance() {
    static CameraControllerRegistry registry;
    return registry;
}

void CameraControllerRegistry::Init() {
    kinds_ = {1, 2, 3, 4};
}

bool CameraControllerRegistry::IsKnown(std::int32_t kind) const {
    return std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
}
