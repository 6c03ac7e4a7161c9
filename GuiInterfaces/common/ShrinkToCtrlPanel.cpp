/*
 * Moves and shrinks a panel from its start rectangle to a target control, working each frame from
 * the elapsed time rather than from the last position. Set the place, size and target first, then
 * call Start; Update then calls Step while the panel is visible and the HUD walk reaches it.
 */
#include "GuiInterfaces/common/ShrinkToCtrlPanel.h"

#include <cmath>

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "hudlib/HUDManager.h"

namespace {
constexpr float kSpeed = 3.3333333f; // the whole way in 0.3 s
}

ShrinkToCtrlPanel::ShrinkToCtrlPanel() : CHUDPanel(kTypeId, nullptr, -1, HUD_RECT()) {}

// Step moves the panel through CHUDPanel::SetPos instead, so that the start point stays fixed
// during the flight; SetSize follows the same rule.
void ShrinkToCtrlPanel::SetPos(const HUD_POSITION& pos) {
    CHUDPanel::SetPos(pos);
    start_ = pos;
}

void ShrinkToCtrlPanel::SetSize(const HUD_SIZE& size) {
    CHUDPanel::SetSize(size);
    startSize_ = size;
}

void ShrinkToCtrlPanel::Start() {
    startTime_ = CHUDManager_Instance().GetTime();
}

void ShrinkToCtrlPanel::Step(float now) {
    if (!target_) {
        Show(false);
        return;
    }
    const float t = now - startTime_;
    const HUD_POSITION to = target_->GetScreenPos();
    const float dx = std::fabs(static_cast<float>(start_.x - to.x));
    const float dy = std::fabs(static_cast<float>(start_.y - to.y));
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > 0) {
        // r is the distance still to go. With d = 300 and t = 0.15 s it is about 150, so half of
        // dx and dy has been covered.
        float r = d - t * (d * kSpeed);
        if (r <= 0) {
            Show(false);
            r = 0;
        }
        const float gx = dx - std::fabs(r / d * dx), gy = dy - std::fabs(r / d * dy);
        // gx and gy have no sign, so the side on which the target lies picks the direction.
        const int x = static_cast<int>(to.x > start_.x ? start_.x + gx : start_.x - gx);
        const int y = static_cast<int>(to.y > start_.y ? start_.y + gy : start_.y - gy);
        CHUDPanel::SetPos(HUD_POSITION(x, y));
    } else {
        // Started on the target itself: already there, nothing to move.
        Show(false);
    }
    const HUD_SIZE target = target_->GetSize();
    int w = static_cast<int>(startSize_.width - t * ((startSize_.width - target.width) * kSpeed));
    int h = static_cast<int>(startSize_.height - t * ((startSize_.height - target.height) * kSpeed));
    // Stops the shrinking at the target's size; a panel that starts smaller than the target takes
    // the target's size at once.
    if (w < target.width) w = target.width;
    if (h < target.height) h = target.height;
    CHUDPanel::SetSize(HUD_SIZE(w, h));
}

void ShrinkToCtrlPanel::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    Step(CHUDManager_Instance().GetTime());
}
