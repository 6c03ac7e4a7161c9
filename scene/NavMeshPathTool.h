// A debug path tool fed with clicked points while the console variable "NavMesh" is non-zero: the
// first point starts a path, later points extend it; a right click marks a debug point.
#pragma once

#include <vector>

#include "engine/LTTypes.h"

class NavMeshPathTool {
public:
    bool IsActive() const { return active_; }
    void SetStart(const engine::LTVector& point);
    void AddPoint(const engine::LTVector& point) { points_.push_back(point); }
    void SetDebugPoint(const engine::LTVector& point) { debugPoint_ = point; }

    const std::vector<engine::LTVector>& Points() const { return points_; }
    const engine::LTVector& DebugPoint() const { return debugPoint_; }

private:
    bool active_ = false;
    std::vector<engine::LTVector> points_;
    engine::LTVector debugPoint_;
};

NavMeshPathTool& NavMeshPathTool_Instance();
