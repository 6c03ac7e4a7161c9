/*
 * Both handlers read the dragged slot and the slot under the cursor from the same drag arguments
 * and answer through a result flag on them. Dragging over only decides whether a drop is accepted;
 * the drop itself picks its action from the target's container tag.
 */
#include "GuiInterfaces/trumps/TrumpShortcutBar_OnDrop.h"

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "game/common/SharedRequests.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"

namespace {

constexpr int kTrumpBarContainer = 6;
constexpr int kShortcutBarContainer = 7;
constexpr int kAssistantSpellContainer = 48;
constexpr int kGuideSpellToShortcut = 24;
constexpr std::int32_t kDropHandled = 0x4;

// The type id is compared before the cast, so a null window or another kind of window gives null,
// which both handlers treat as a refusal.
HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

} // namespace

void TrumpShortcutBar_OnDragOver(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* target = AsSlot(args->target);
    // The tests run left to right: the payload and the target are known to exist before they are
    // read. A slot is refused as its own target.
    const bool accept = args->data && args->data->GetDragType() == SlotDragKind::kSlot && target &&
                        target != args->source && target->IsSlotEnabled() &&
                        (target->slotTag == kShortcutBarContainer || target->slotTag == kAssistantSpellContainer);
    args->SetResultFlag(HUDDragResult::Accept, accept);
}

void TrumpShortcutBar_OnDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* source = AsSlot(args->source);
    HUDSlot* target = AsSlot(args->target);
    if (source && target && target->slotTag == kShortcutBarContainer) {
        // The source container is passed as 6 whatever the source's own tag, so the source index
        // must belong to the trump bar. Dragging index 2 onto index 5 requests (6, 2, 7, 5).
        RequestExchangeSpellSlots(kTrumpBarContainer, source->slotIndex, kShortcutBarContainer, target->slotIndex);
        ReportGuideEvent(kGuideSpellToShortcut, 1);
        args->SetResultFlag(kDropHandled, true);
    } else if (source && target && target->slotTag == kAssistantSpellContainer) {
        if (g_pDlgProperty) g_pDlgProperty->SetAssistantSlot(source->GetObject(), target->slotIndex);
        args->SetResultFlag(kDropHandled, true);
    } else {
        args->SetResultFlag(kDropHandled, false);
    }
}
