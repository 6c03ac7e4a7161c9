// The camera controllers: one of each kind, made once at start-up in the order 2, 4, 3.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/CameraController.h"

class CameraControllerRegistry {
public:
    // Makes the three controllers when there are none.
    void Init();
    // The first controller of the kind, or null.
    CameraController* FindController(std::int32_t kind) const;
    bool IsKnown(std::int32_t kind) const { return FindController(kind) != nullptr; }
    void Clear() { controllers_.clear(); }

private:
    std::vector<std::unique_ptr<CameraController>> controllers_;
};

CameraControllerRegistry& CameraControllerRegistry_Instance();
