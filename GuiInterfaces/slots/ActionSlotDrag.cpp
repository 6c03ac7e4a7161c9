/*
 * Turns a slot drag into a server request in two independent steps: the hover step only sets the
 * accept flag, and the drop step checks the target's container again before it sends both slot
 * indexes.
 */
#include "GuiInterfaces/slots/ActionSlotDrag.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/common/SharedRequests.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"

namespace {
constexpr int kActionContainer = 16;
constexpr int kShortcutContainer = 7;
constexpr int kDropHandled = 0x4;

HUDSlot* AsSlot(CHUDWindow* window) {
    // The type id is compared before the cast, so null or another kind of window gives null.
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}
} // namespace

void ActionSlotDragOver(CHUDDragArgs* args) {
    // A drag of another kind leaves the accept flag as it was.
    if (!args || !args->data || args->data->GetDragType() != SlotDragKind::kSlot) return;
    HUDSlot* target = AsSlot(args->target);
    args->SetResultFlag(HUDDragResult::Accept, target && target != args->source && target->IsSlotEnabled() &&
                                                   target->slotTag == kShortcutContainer);
}

void ActionSlotDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* source = AsSlot(args->source);
    HUDSlot* target = AsSlot(args->target);
    if (!source || !target) return;
    if (target->slotTag != kShortcutContainer) {
        args->SetResultFlag(kDropHandled, false);
        return;
    }
    RequestExchangeSpellSlots(kActionContainer, source->slotIndex, kShortcutContainer, target->slotIndex);
    args->SetResultFlag(kDropHandled, true);
}
