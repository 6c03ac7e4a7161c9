// The camera controller prototypes: the controller kinds the camera manager hands out.
#pragma once

#include <cstdint>
#include <vector>

class CameraControllerRegistry {
public:
    void Init();
    bool IsKnown(std::int32_t kind) const;
    void Clear() { kinds_.clear(); }

private:
    std::vector<std::int32_t> kinds_;
};

CameraControllerRegistry& CameraControllerRegistry_Instance();
