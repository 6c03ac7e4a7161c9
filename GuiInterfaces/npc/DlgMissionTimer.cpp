#include "GuiInterfaces/npc/DlgMissionTimer.h"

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
    element_ = nullptr;
    CHUDValueEventArgs args(this, GetID(), kEventExpired);
    args.value = missionId_;
    FireEvent(kEventExpired, args);
}

void DlgMissionTimer::Draw(const CHUDDrawContext& context) {
    CHUDDialog::Draw(context);
    if (!IsVisible() || !element_) return;
    const HUD_POSITION origin = context.origin + GetPos();
    element_->Draw(origin, HUD_RECT(origin.x, origin.y, GetSize().width, GetSize().height));
}
