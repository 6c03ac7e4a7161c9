/*
 * Draws a countdown element that it does not own and reports its end once. SetTimer hands the
 * element over, Update polls the time left and Draw paints it inside the box.
 */
#include "GuiInterfaces/npc/DlgMissionTimer.h"

#include <algorithm>

#include "game/richtext/HUDRichLabelTimer.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDEventArgs.h"

DlgMissionTimer::DlgMissionTimer() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

void DlgMissionTimer::SetTimer(HUDRichLabelTimer* element, std::int32_t missionId) {
    if (element != element_) MarkDrawChanged();
    element_ = element;
    missionId_ = missionId;
}

void DlgMissionTimer::Update() {
    if (!IsVisible() || !element_ || element_->GetRemaining() > 0 || !IsReachedByHUDWalk(this)) return;
    // Forgotten before the event is fired, so a handler may hand over a new timer at once and the
    // next Update does not report this one again.
    element_ = nullptr;
    CHUDValueEventArgs args(this, GetID(), kEventExpired);
    args.value = missionId_;
    FireEvent(kEventExpired, args);
}

namespace {

// The text stands inside the box's frame line, a little in from its left end.
constexpr int kTextInsetX = 6;
constexpr int kTextInsetY = 3;

} // namespace

void DlgMissionTimer::Draw(const CHUDDrawContext& context) {
    CHUDDialog::Draw(context);
    if (!IsVisible() || !element_) return;
    const HUD_POSITION box = context.origin + GetPos();
    const HUD_POSITION origin(box.x + kTextInsetX, box.y + kTextInsetY);
    // A box narrower than both insets gets width 0, not a negative one: 10 - 12 becomes 0.
    element_->Draw(origin, HUD_RECT(origin.x, origin.y, std::max(GetSize().width - 2 * kTextInsetX, 0),
                                    std::max(GetSize().height - 2 * kTextInsetY, 0)));
}
