/*
 * Keeps a list of coloured lines keyed by id and draws those near and roughly ahead of the active
 * camera. Callers add, replace or remove lines through the shared instance; DrawDebugLines only
 * reads the list. Each surviving line sets its own render states and is submitted as one
 * primitive, so a frame with nothing to show changes no state.
 */
#include "scene/DebugLineSet.h"

#include <algorithm>
#include <cmath>

#include "engine/ILTDrawPrim.h"
#include "scene/Camera.h"
#include "scene/CameraMgr.h"
#include "scene/QuatMath.h"
#include "scene/RenderStateTable.h"
#include "shell/EngineInterfaces.h"

namespace {

float Distance(const engine::LTVector& a, const engine::LTVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

void DebugLineSet::DrawDebugLines() const {
    const Camera* camera = CameraMgr_Instance().GetActiveCamera();
    if (!camera || camera->GetObject() == engine::kNullObject || !g_pLTDrawPrim) return;
    const engine::LTVector eye = camera->GetPosition();
    engine::LTVector forward = QuatForward(camera->GetRotation());
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    // A zero-length forward vector stays zero; every dot product below is then 0 and no line is
    // drawn.
    if (length > 0) forward = {forward.x / length, forward.y / length, forward.z / length};
    const std::vector<DebugLine> lines = lines_;
    for (const DebugLine& line : lines) {
        const float toStart = Distance(line.start, eye);
        if (toStart > 4000.0f || Distance(line.end, eye) > 4000.0f) continue;
        // A start exactly at the eye has no direction, and the division below would be by zero.
        if (toStart <= 0) continue;
        const float dot = ((line.start.x - eye.x) * forward.x + (line.start.y - eye.y) * forward.y +
                           (line.start.z - eye.z) * forward.z) /
                          toStart;
        // With the eye at the origin looking along +z, a start at (0,4,3) gives 3/5 = 0.6 and is
        // drawn. The end is not tested for angle.
        if (dot < 0.5f) continue;
        ChangeSlotRenderState(*g_pLTDrawPrim, 10, 2);
        for (std::uint32_t slot = 12; slot <= 15; ++slot) ChangeSlotRenderState(*g_pLTDrawPrim, slot, 0);
        ChangeSlotRenderState(*g_pLTDrawPrim, 16, 1);
        ChangeSlotRenderState(*g_pLTDrawPrim, 17, 1);
        g_pLTDrawPrim->SetCamera(camera->GetObject());
        engine::PrimLine prim;
        const engine::LTVector ends[2] = {line.start, line.end};
        for (int i = 0; i < 2; ++i) {
            prim.verts[i].x = ends[i].x;
            prim.verts[i].y = ends[i].y;
            prim.verts[i].z = ends[i].z;
            prim.verts[i].r = line.red;
            prim.verts[i].g = line.green;
            prim.verts[i].b = line.blue;
            prim.verts[i].a = line.alpha;
        }
        g_pLTDrawPrim->SubmitPrims(&prim, 1);
    }
}

void DebugLineSet::AddOrReplace(const DebugLine& line) {
    for (DebugLine& existing : lines_) {
        // Replacing in place keeps ids unique, which lets this loop stop at the first match.
        if (existing.id == line.id) {
            existing = line;
            return;
        }
    }
    lines_.push_back(line);
}

void DebugLineSet::Remove(std::int32_t id) {
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [id](const DebugLine& l) { return l.id == id; }),
                 lines_.end());
}

DebugLineSet& DebugLineSet_Instance() {
    static DebugLineSet lines;
    return lines;
}
