/*
 * Starting a path drops all earlier points and activates the tool.
 */
#include "scene/NavMeshPathTool.h"

void NavMeshPathTool::SetStart(const engine::LTVector& point) {
    points_.assign(1, point);
    active_ = true;
}

NavMeshPathTool& NavMeshPathTool_Instance() {
    static NavMeshPathTool tool;
    return tool;
}
