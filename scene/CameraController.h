// A camera controller: how a camera follows its target. Its kind selects the behaviour; the kind-4
// controller keeps a distance to the target that the console can set.
#pragma once

#include <cstdint>

class CameraController {
public:
    explicit CameraController(std::int32_t kind) : kind_(kind) {}
    virtual ~CameraController() = default;

    std::int32_t GetKind() const { return kind_; }
    float GetDistance() const { return distance_; }
    void SetDistance(float distance) { distance_ = distance; }

private:
    std::int32_t kind_;
    float distance_ = 0;
};
