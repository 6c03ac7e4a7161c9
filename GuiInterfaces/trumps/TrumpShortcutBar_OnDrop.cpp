#include "GuiInterfaces/trumps/TrumpShortcutBar_OnDrop.h"

#include "GuiInterfaces/slots/HUDSlot.h"
#include "game/common/SharedRequests.h"
#include "hudlib/HUDDragArgs.h"

namespace {

constexpr int kTrumpBarContainer = 6;
constexpr int kShortcutBarContainer = 7;

HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

} // namespace

void TrumpShortcutBar_OnDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* source = AsSlot(args->source);
    HUDSlot* target = AsSlot(args->target);
    if (!source || !target || target->slotTag != kShortcutBarContainer) {
        args->SetResultFlag(HUDDragResult::Accept, false);
        return;
    }
    RequestExchangeSpellSlots(kTrumpBarContainer, source->slotIndex, kShortcutBarContainer, target->slotIndex);
    args->SetResultFlag(HUDDragResult::Accept, true);
}
