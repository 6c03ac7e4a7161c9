/*
 * Keeps a list of newly gained spells, newest first, and shows its front entries in shining slots
 * that can be dragged from. A new-spell message passes its book position through AddSpell into
 * list_, and Refresh turns positions into slot objects looked up in the spell book dialog. The
 * slot handlers leave list_ alone: a right-click or the end of a drag notes the position in
 * pending_, and Update takes it out during the frame pass. A slot carries its book position in
 * slotIndex, which drops and removals read back, so it has to stay in step with list_.
 */
#include "GuiInterfaces/combat/DlgSkillGet.h"

#include <algorithm>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/SharedRequests.h"
#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDSprite.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

DlgSkillGet* g_pDlgSkillGet = nullptr;

namespace {

constexpr std::uint32_t kMsgNewSpell = 121;  // INLMSG_UPDATE_NEW_SPELL
constexpr std::uint32_t kDlgSkillGetMessages[] = {kMsgLogin, kMsgLogout, kMsgSpellBook, kMsgNewSpell};
constexpr const char* kShine = "HUD\\Sprite\\NewSpell_LShine.spr";
constexpr std::int32_t kShortcutContainer = 7;
constexpr std::int32_t kAssistantContainer = 48;
constexpr std::int32_t kDropHandled = 0x4;
constexpr int kGuideNewSpell = 51;
constexpr int kGuideSpellPlaced = 24;
// The tabs whose spells the notice announces.
constexpr std::int32_t kNoticeTabs[] = {-1, 2000, 3000, 4000, 6000, 8000};

// Gives null for a null window or one of another type, so the handlers can pass a sender, drag
// source or drag target without testing it first.
HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

bool IsNoticeTab(std::int32_t position) {
    return std::any_of(std::begin(kNoticeTabs), std::end(kNoticeTabs),
                       [position](std::int32_t tab) { return DlgSpell::IsPositionInTab(tab, position); });
}

} // namespace

DlgSkillGet::DlgSkillGet() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSkillGet = this;
    for (std::uint32_t id : kDlgSkillGetMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgSkillGet::OnMessage));
}

DlgSkillGet::~DlgSkillGet() {
    // The handlers were bound to this object, so each id subscribed in the constructor has to be
    // released before the object goes.
    for (std::uint32_t id : kDlgSkillGetMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Another instance may have taken over the pointer since; it is cleared only while it still
    // names this one.
    if (g_pDlgSkillGet == this) g_pDlgSkillGet = nullptr;
}

int DlgSkillGet::OnInitDialog() {
    for (int i = 0; i < kSlotCount; ++i) {
        slots_[i] = AsSlot(FindWindowByName(platform::FormatNarrow("DlgSkillGet_Slot%d", i)));
        // The slots are named DlgSkillGet_Slot0 to DlgSkillGet_Slot2; a layout lacking one of them
        // fails the dialog's creation.
        if (!slots_[i]) return 0;
        slots_[i]->slotTag = kContainer;
        slots_[i]->slotIndex = 0;
        slots_[i]->SetSprite(kShine);
        slots_[i]->SetSpriteLoop(1);
        slots_[i]->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgSkillGet::OnSlotRightClick);
        slots_[i]->BindNativeEvent(this, HUDEvent::DragEnd, &DlgSkillGet::OnSlotDragEnd);
        slots_[i]->BindNativeEvent(this, HUDEvent::DragOver, &DlgSkillGet::OnSlotDragOver);
        slots_[i]->BindNativeEvent(this, HUDEvent::Drop, &DlgSkillGet::OnSlotDrop);
        // Empty until a spell comes, as Refresh leaves an empty slot: hidden, its shine with it.
        slots_[i]->Show(0);
    }
    return 1;
}

int DlgSkillGet::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgNewSpell: {
        if (reader) {
            const std::uint32_t kind = reader->TakeBits(8);
            // Skips the 32-bit field between the kind and the position; without this read the
            // position would be taken from the wrong bits.
            reader->TakeBits(32);
            const auto position = static_cast<std::int32_t>(reader->TakeBits(32));
            // Overrun is tested after the last read, so a message that ends early adds nothing.
            if (!reader->Overrun() && (kind == 1 || kind == 2) && IsNoticeTab(position)) AddSpell(position);
        }
        Refresh();
        return 1;
    }
    case kMsgSpellBook:
        Refresh();
        return 1;
    case kMsgLogout:
        // The list belongs to one login; emptying it makes the following Refresh clear and hide
        // the slots.
        list_.clear();
        Refresh();
        return 1;
    case kMsgLogin:
        return 1;
    default:
        return 0;
    }
}

void DlgSkillGet::AddSpell(std::int32_t position) {
    // Refusing negative positions keeps -1 free as the "nothing pending" value. At 20 entries the
    // call does nothing, not even move a spell already listed to the front.
    if (position < 0 || list_.size() >= kMaxListed) return;
    // A spell gained again moves to the front instead of being listed twice: adding 2005 to {2010,
    // 2005} gives {2005, 2010}.
    list_.erase(std::remove(list_.begin(), list_.end(), position), list_.end());
    list_.push_front(position);
    if (g_pGuideManage) g_pGuideManage->TriggerGuide(kGuideNewSpell, position, 0);
    Refresh();
}

void DlgSkillGet::Refresh() {
    // A drop reads the spell from the slot it was dragged from: a slot that is to show another spell (or
    // none) ends the drag first, or the drop would place the spell now in the slot.
    CHUDInput& input = CHUDInput_Instance();
    const CHUDDragArgs* drag = input.GetDragSession();
    bool filled = false;
    for (int i = 0; i < kSlotCount; ++i) {
        HUDSlot* slot = slots_[i];
        if (!slot) continue;
        const bool listed = static_cast<std::size_t>(i) < list_.size();
        // With two spells listed, slots 0 and 1 take list_[0] and list_[1], while slot 2 gets
        // position 0 and no object and is hidden.
        const std::int32_t position = listed ? list_[i] : 0;
        SlotObject* object = listed && g_pDlgSpell ? g_pDlgSpell->FindSpellObject(position) : nullptr;
        // The object is compared as well as the position, because an empty slot also carries
        // position 0 and a rebuilt book can hold a different object at the same position.
        if (drag && drag->source == slot && (slot->slotIndex != position || slot->GetObject() != object)) {
            input.CancelDrag();
            // The session is over, so its arguments must not be read for the remaining slots.
            drag = nullptr;
        }
        slot->SetObject(object);
        slot->slotIndex = position;
        slot->Show(listed ? 1 : 0);
        filled = filled || listed;
    }
    Show(filled ? 1 : 0);
    for (HUDSlot* slot : slots_)
        if (CHUDSprite* sprite = slot ? slot->GetSprite() : nullptr) {
            // Restarts the shine of the slots together, so they stay in step after the list has
            // shifted.
            sprite->ResetTime();
            slot->ShowSprite(1);
        }
}

void DlgSkillGet::RunPendingRemoval() {
    if (pending_ == -1) return;
    list_.erase(std::remove(list_.begin(), list_.end(), pending_), list_.end());
    Refresh();
    // Reset only after Refresh, so a position noted by a handler while Refresh runs is dropped
    // too.
    pending_ = -1;
}

void DlgSkillGet::Update() {
    if (IsReachedByHUDWalk(this)) RunPendingRemoval();
}

void DlgSkillGet::OnSlotRightClick(CHUDEventArgs* args) {
    // Only notes the position. pending_ holds a single value, so a second click before the next
    // removal replaces the first.
    if (HUDSlot* slot = AsSlot(args ? args->sender : nullptr)) pending_ = slot->slotIndex;
}

void DlgSkillGet::OnSlotDragEnd(CHUDEventArgs* args) {
    auto* end = dynamic_cast<CHUDDragEndArgs*>(args);
    if (!end) return;
    // Noted whatever the drop's outcome. Removing the spell here would refill the slot with the
    // next one, while OnSlotDrop reads its spell from that slot.
    if (HUDSlot* source = AsSlot(end->source)) pending_ = source->slotIndex;
    // The session ends here as with any slot drag; the notice only notes what left it.
    end->result |= HUDDragResult::Accept | HUDDragResult::EndSession;
}

void DlgSkillGet::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* target = AsSlot(args->target);
    const bool accept = args->data && args->data->GetDragType() == SlotDragKind::kSlot && target &&
                        target != args->source && target->IsSlotEnabled() &&
                        (target->slotTag == kShortcutContainer || target->slotTag == kAssistantContainer);
    args->SetResultFlag(HUDDragResult::Accept, accept);
}

void DlgSkillGet::OnSlotDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* source = AsSlot(args->source);
    HUDSlot* target = AsSlot(args->target);
    if (!source || !target) {
        args->SetResultFlag(HUDDragResult::Accept, false);
        return;
    }
    switch (target->slotTag) {
    case kShortcutContainer:
        // The source index is a book position, not the number of the notice slot, so the request
        // names the spell itself.
        RequestExchangeSpellSlots(kContainer, source->slotIndex, kShortcutContainer, target->slotIndex);
        ReportGuideEvent(kGuideSpellPlaced, 2);
        args->SetResultFlag(kDropHandled, true);
        break;
    case kAssistantContainer:
        if (g_pDlgProperty) g_pDlgProperty->SetAssistantSlot(source->GetObject(), target->slotIndex);
        args->SetResultFlag(kDropHandled, true);
        break;
    default:
        args->SetResultFlag(kDropHandled, false);
        break;
    }
}
