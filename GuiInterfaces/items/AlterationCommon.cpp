/*
 * Gives the alteration pages their access to the bag, the item templates, the slot icons and the
 * server. Look-ups go through the global data objects and yield null or 0 where one is absent. A
 * page locks a bag slot or a template while working on it, keeps the number itself, and hands that
 * variable to the matching release. The Show functions build an icon, put it into the slot and
 * return it for further marking.
 */
#include "GuiInterfaces/items/AlterationCommon.h"

#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/mall/DlgDirectMall.h"
#include "game/items/HeldItem.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "hudlib/HUDContainer.h"
#include "platform/Format.h"
#include "scene/PlayInterfaceFXAt.h"
#include "scene/ZorSoundSampleMgr.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

namespace alteration {

namespace {
constexpr int kEffectPlacement = 1;
constexpr float kEffectScale = 70.0f;
} // namespace

const ItemTemplate* Template(std::int32_t templateId) {
    // Id 0 stands for no template and is answered with null without a look-up.
    return g_pDataTemplate && templateId != 0 ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
}

const ItemTemplate* TemplateOf(const ItemInstanceRecord* item) {
    return item ? Template(item->templateId) : nullptr;
}

bool InBag(const ItemInstanceRecord& item) {
    return item.container == kBag;
}

int BagCount(std::int32_t templateId, int filter) {
    return g_pItemDAO ? g_pItemDAO->CountItemsByTemplate(kBag, templateId, filter) : 0;
}

int BagCountEx(std::int32_t templateId, int mode) {
    return g_pItemDAO ? g_pItemDAO->CountItemsByTemplateEx(kBag, templateId, mode) : 0;
}

void LockBagSlot(std::int32_t slot) {
    if (g_pDlgPackage && slot >= 0) g_pDlgPackage->DisableSlot(slot);
}

void ReleaseBagSlot(std::int32_t& slot) {
    if (g_pDlgPackage && slot >= 0) g_pDlgPackage->EnableSlot(slot);
    // Set even when the bag dialog is gone, so a second release of the same variable does nothing.
    slot = -1;
}

void LockTemplate(std::int32_t templateId) {
    // Ids of 0 and below count as no template, so the -1 left by ReleaseTemplate is passed over.
    if (g_pDlgPackage && templateId > 0) g_pDlgPackage->DisableSlotsByTemplate(templateId);
}

void ReleaseTemplate(std::int32_t& templateId) {
    if (g_pDlgPackage && templateId > 0) g_pDlgPackage->EnableSlotsByTemplate(templateId);
    templateId = -1;
}

ItemSlotObject* ShowBagItem(HUDSlot* slot, const ItemInstanceRecord* item) {
    if (!slot) return nullptr;
    ItemSlotObject* icon = item ? MakeItemSlotObject(item, ItemSlotObject::kPackPosition) : nullptr;
    // Also runs with a null icon, which empties the slot instead of leaving the former item in it.
    slot->SetObject(icon);
    if (icon) {
        icon->ShowCornerMark(item->IsBound() ? 1 : 0);
        icon->SetLockMark(item->IsLocked() ? 1 : 0);
    }
    return icon;
}

ItemSlotObject* ShowHeldItem(HUDSlot* slot, const HeldItem& held) {
    if (!slot) return nullptr;
    // The record is taken only while something is held; otherwise the null leads to an emptied
    // slot.
    const ItemInstanceRecord* item = held.IsHeld() ? &held.Record() : nullptr;
    ItemSlotObject* icon = item ? MakeItemSlotObject(item, ItemSlotObject::kRecord) : nullptr;
    slot->SetObject(icon);
    if (icon) {
        icon->ShowCornerMark(item->IsBound() ? 1 : 0);
        icon->SetLockMark(item->IsLocked() ? 1 : 0);
    }
    return icon;
}

ItemSlotObject* ShowTemplate(HUDSlot* slot, std::int32_t templateId) {
    if (!slot) return nullptr;
    const ItemTemplate* t = Template(templateId);
    ItemSlotObject* icon = t ? MakeItemTemplateSlotObject(t) : nullptr;
    slot->SetObject(icon);
    return icon;
}

void ClearSlot(HUDSlot* slot) {
    if (slot) slot->SetObject(nullptr);
}

ItemSlotObject* SlotItem(HUDSlot* slot) {
    // Null for an empty slot and also for an object of another class, for which HasIcon still says
    // true.
    return slot ? dynamic_cast<ItemSlotObject*>(slot->GetObject()) : nullptr;
}

void MakeSlotsFixed(CHUDWindow* page) {
    auto* container = dynamic_cast<CHUDContainer*>(page);
    if (!container) return;
    // Looks at the direct children only; a slot nested deeper is not reached.
    for (CHUDWindow* child : container->GetChildren())
        if (auto* slot = dynamic_cast<HUDSlot*>(child)) slot->SetDraggable(0);
}

bool HasIcon(HUDSlot* slot) {
    return slot && slot->GetObject() != nullptr;
}

std::wstring CountText(int count, int least) {
    // With the default least of 2, a count of 1 gives an empty text and 2 gives "2".
    return count >= least ? platform::FormatWide(L"%d", count) : std::wstring();
}

void SetToolMarks(ItemSlotObject* icon, std::int32_t templateId) {
    if (!icon) return;
    const int all = BagCount(templateId, CItemDAO::kAny);
    // With 5 in the bag, 5 bound ones set the mark and 4 do not. The test for more than 0 is
    // needed because 0 >= 0 would mark a tool the bag does not have.
    icon->ShowCornerMark(all > 0 && BagCount(templateId, CItemDAO::kBoundOnly) >= all ? 1 : 0);
    icon->SetLockMark(all > 0 && BagCountEx(templateId, CItemDAO::kLockedOnly) >= all ? 1 : 0);
}

void MarkRecommendedGoods(CHUDWindow* page, std::int32_t templateId) {
    if (!page || !g_pSideWindowRegistry) return;
    // The side window is found by the page's window name; a page with none registered is left
    // alone.
    if (DlgDirectMall* side = g_pSideWindowRegistry->Find(page->GetWindowName().c_str()))
        side->HighlightItem(templateId);
}

void ClearRecommendedGoods(CHUDWindow* page) {
    if (!page || !g_pSideWindowRegistry) return;
    if (DlgDirectMall* side = g_pSideWindowRegistry->Find(page->GetWindowName().c_str())) side->ClearHighlights();
}

void Send(std::uint32_t id, std::initializer_list<std::int32_t> values) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    // The order of the list is the order in the message. A negative value keeps its bit pattern:
    // -1 goes out as 0xffffffff.
    for (std::int32_t v : values) message->PutBits(static_cast<std::uint32_t>(v), 32);
    SendToServer(message, 0);
}

void PlaySuccessEffect(const char* name) {
    PlayInterfaceFXAt(name, kEffectPlacement, kEffectScale);
}

void ShowResultSprite(HUDSlot* slot, const char* sprite) {
    if (!slot) return;
    slot->SetSprite(sprite);
    // Looping is switched off before the sprite is shown, so that it starts as a single run.
    slot->SetSpriteLoop(0);
    slot->ShowSprite(1);
}

void PlaySound(std::int32_t soundId) {
    if (ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance()) sounds->PlaySound(soundId, 0, -1, 0);
}

bool IsTimed(const ItemInstanceRecord& item) {
    return item.RemainingTime() != 0 || item.timedFlag != 0;
}

} // namespace alteration
