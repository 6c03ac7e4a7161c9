/*
 * Wires the bar's slots and decides what a right click or a finished drag from one of them does. A
 * right click hands the slot's object to DlgShortcutBar::UseSlot. A drag is first judged by
 * OnSlotDragOver, which goes by the container tag of the slot under the pointer, and then carried
 * out by OnSlotDrop, which switches on the same tag. Moves between slots go out as requests; the
 * slots themselves are not changed here.
 */
#include "GuiInterfaces/combat/PanelShortcutSlots.h"

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "game/common/SharedRequests.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDStringTable.h"
#include "shell/PromptService.h"

namespace {

constexpr std::int32_t kDropHandled = 0x4;
constexpr std::int32_t kErrorNoSuchSpell = 763;

HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

// Tags of the slots a drag from the bar may be released on. OnSlotDrop switches on the same
// numbers, so a new target needs an entry here for the drag to be accepted and a case there to
// have an effect.
bool IsDropContainer(std::int32_t container) {
    switch (container) {
    case 2: case 5: case 6: case 7: case 28: case 29: case 30: case 31:
    case 43: case 44: case 45: case 46: case 47: case 48:
        return true;
    default:
        return false;
    }
}

void Prompt(const char* key) {
    if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString(key), -1);
}

// The bag record a bar item stands for: the stack it was made from while that still holds the template,
// else any stack of the template in the bag; null when the bag has none.
const ItemInstanceRecord* BagRecordOf(const SlotObject* object) {
    const auto* item = dynamic_cast<const ItemSlotObject*>(object);
    if (!item || !g_pItemDAO) return nullptr;
    const std::int32_t templateId = item->GetTemplateId();
    if (item->GetMode() == ItemSlotObject::kPackPosition && item->GetContainer() == CItemDAO::kBag) {
        // The slot is read again because the bag may have changed: if the item was made from slot
        // 4 with template 900 and slot 4 now holds 901, the search below looks for 900 anywhere in
        // the bag.
        const ItemInstanceRecord* there = g_pItemDAO->GetItem(CItemDAO::kBag, item->GetSlot());
        if (there && there->templateId == templateId) return there;
    }
    return g_pItemDAO->FindItemByTemplate(CItemDAO::kBag, templateId, CItemDAO::kAny);
}

} // namespace

PanelShortcutSlots::PanelShortcutSlots(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PanelShortcutSlots::OnLayoutLoaded() {
    for (int j = 0; j < kSlots; ++j) {
        // The layout has to number the slots consecutively from kFirstId; one gap fails the whole
        // load.
        slots_[j] = AsSlot(FindChildByID(kFirstId + j));
        if (!slots_[j]) return false;
        slots_[j]->slotTag = kContainer;
        slots_[j]->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelShortcutSlots::OnSlotRightClick);
        slots_[j]->BindNativeEvent(this, HUDEvent::DragOver, &PanelShortcutSlots::OnSlotDragOver);
        slots_[j]->BindNativeEvent(this, HUDEvent::Drop, &PanelShortcutSlots::OnSlotDrop);
    }
    return true;
}

void PanelShortcutSlots::OnSlotRightClick(CHUDEventArgs* args) {
    HUDSlot* slot = AsSlot(args ? args->sender : nullptr);
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    if (!object) return;
    // A spell not yet learned is answered with an error instead of being passed to UseSlot.
    if (object->GetKind() == SlotObject::kSpell && object->GetFlags() == SlotObject::kFlagNotLearned) {
        PromptService_Instance().ShowErrorMessage(kErrorNoSuchSpell);
        return;
    }
    DlgShortcutBar::UseSlot(object);
}

void PanelShortcutSlots::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    bool accept = false;
    if (args->data && args->data->GetDragType() == SlotDragKind::kSlot && args->target != args->source) {
        HUDSlot* target = AsSlot(args->target);
        // A null target is accepted because OnSlotDrop handles it as a case of its own; a target
        // that is a window but no slot is refused.
        accept = !args->target || (target && target->IsSlotEnabled() && IsDropContainer(target->slotTag));
    }
    args->SetResultFlag(HUDDragResult::Accept, accept);
}

void PanelShortcutSlots::OnSlotDrop(CHUDDragArgs* args) {
    HUDSlot* source = AsSlot(args ? args->source : nullptr);
    if (!source) return;
    if (!args->target) {
        // With no target slot to name, the request carries container 0 and index -1.
        RequestExchangeSpellSlots(kContainer, source->slotIndex, 0, -1);
        args->SetResultFlag(kDropHandled, true);
        return;
    }
    HUDSlot* target = AsSlot(args->target);
    if (!target || target == source) return;
    SlotObject* object = source->GetObject();
    switch (target->slotTag) {
    case 2:
    case kContainer:
        RequestExchangeSpellSlots(kContainer, source->slotIndex, target->slotTag, target->slotIndex);
        args->SetResultFlag(kDropHandled, true);
        break;
    case 5:
        DlgShortcutBar::UseSlot(object);
        break;
    case 28:
        Prompt("IDS_DLG_ITEMALTERATION_DRILL_NOTINPACK");
        break;
    case 29: case 30: case 43: case 44: case 45: case 46:
        Prompt("IDS_DLG_ITEMALTERATION_INLAY_NOTINPACK");
        break;
    // Accepted as a drag target, yet the drop changes nothing and shows no prompt.
    case 31:
        break;
    // The record is looked up at drop time and is null when the bag holds no stack of the
    // template.
    case 47:
        // The auto-battle potion slots take the bag stack the bar's item stands for.
        if (object && object->GetKind() == SlotObject::kItem && g_pDlgProperty)
            g_pDlgProperty->SetRecoverItem(BagRecordOf(object), target->slotIndex);
        break;
    case 48:
        if (object && object->GetKind() == SlotObject::kSpell && g_pDlgProperty)
            g_pDlgProperty->SetAssistantSlot(object, target->slotIndex);
        break;
    default:
        args->SetResultFlag(kDropHandled, false);
        break;
    }
}
