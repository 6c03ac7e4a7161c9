/*
 * Glides the active camera in a straight line to a point set back from a stored focus.
 * SetPlacement supplies the focus and rotation, SetCameraDist turns them and a distance into
 * target_ and remaining_, and Update spends remaining_ frame by frame until done_ is set. OnAttach
 * starts a glide by itself when the game status is one it knows. The placement must therefore be
 * stored before either of those two runs.
 */
#include "scene/SceneCameraController.h"

#include <algorithm>
#include <cmath>

#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "engine/ILTClient.h"
#include "platform/Format.h"
#include "scene/Camera.h"
#include "scene/CameraMgr.h"
#include "scene/PlayerMgr.h"
#include "scene/QuatMath.h"
#include "shell/EngineInterfaces.h"

// Only stores the values: a glide under way keeps its old target until SetCameraDist runs again.
void SceneCameraController::SetPlacement(float x, float y, float z, float qx, float qy, float qz, float qw) {
    focus_ = {x, y, z};
    rotation_ = {qx, qy, qz, qw};
}

void SceneCameraController::OnAttach() {
    if (!g_pGameStatusSpec || !g_pGameStatusSpec->IsStatusReady()) return;
    const int status = g_pGameStatusSpec->GetGameStatus();
    if (status == 1 || status == 3)
        SetCameraDist(float(distNormal_));
    else if (status == 8 || status == 9)
        SetCameraDist(float(distCharSel_));
}

void SceneCameraController::SetCameraDist(float d) {
    requested_ = d;
    done_ = 0;
    // Latches: once a player object has been seen, later calls may glide even while there is none.
    if (PlayerMgr_Instance().GetPlayerObject() != engine::kNullObject) hadPlayer_ = true;
    if (!hadPlayer_) {
        done_ = 1;
        return;
    }
    Camera* camera = CameraMgr_Instance().GetActiveCamera();
    if (!camera) {
        done_ = 1;
        return;
    }
    const engine::LTVector position = camera->GetPosition();
    const float dx = position.x - focus_.x, dy = position.y - focus_.y, dz = position.z - focus_.z;
    // A camera within one unit of the focus counts as already placed, so d is ignored and no glide
    // starts.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) <= 1.0f) {
        target_ = focus_;
        done_ = 1;
        return;
    }
    const engine::LTVector forward = QuatForward(rotation_);
    // Steps back from the focus against the view direction: focus (0,0,0), forward (0,0,1) and d
    // 250 give (0,0,-250).
    target_ = {focus_.x - d * forward.x, focus_.y - d * forward.y, focus_.z - d * forward.z};
    const float tx = target_.x - position.x, ty = target_.y - position.y, tz = target_.z - position.z;
    remaining_ = std::sqrt(tx * tx + ty * ty + tz * tz);
    if (g_pLTClient)
        g_pLTClient->ConsolePrint(platform::FormatNarrow("SetCameraDist %.2f m_vTargetPos (%.2f,%.2f,%.2f) "
                                                         "m_fDistance = %.2f\n",
                                                         d, target_.x, target_.y, target_.z, remaining_)
                                      .c_str());
}

void SceneCameraController::Update(Camera&, engine::HOBJECT) {
    if (done_) return;
    Camera* active = CameraMgr_Instance().GetActiveCamera();
    // Without an active camera the target stands in, so the direction is zero and only the
    // countdown goes on.
    const engine::LTVector position = active ? active->GetPosition() : target_;
    if (remaining_ > 1.0f) {
        // The cap keeps a long frame from making the camera leap: at speed 40 a step is at most 8
        // units.
        const float dt = g_pLTClient ? std::min(g_pLTClient->GetFrameDuration(), 0.2f) : 0.0f;
        const float step = float(speed_) * dt;
        // Counted down by the step, not measured again from the camera, so the glide ends even if
        // the object does not move.
        remaining_ -= step;
        float dx = target_.x - position.x, dy = target_.y - position.y, dz = target_.z - position.z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Already on the target: skipping the division keeps the direction at zero instead of not
        // a number.
        if (length > 0) {
            dx /= length;
            dy /= length;
            dz /= length;
        }
        if (active && active->GetObject() != engine::kNullObject && g_pLTClient)
            g_pLTClient->MoveObjectTo(active->GetObject(),
                                      {position.x + step * dx, position.y + step * dy, position.z + step * dz}, 1);
    } else {
        done_ = 1;
    }
}

void SceneCameraController::SetVendorParams(std::int32_t distSvrSel, std::int32_t distCharSel, std::int32_t distNormal,
                                            std::int32_t speed) {
    distSvrSel_ = distSvrSel; // read, not used
    distCharSel_ = distCharSel;
    distNormal_ = distNormal;
    speed_ = speed;
}
