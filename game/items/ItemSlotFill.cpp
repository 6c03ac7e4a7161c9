/*
 * Fills a slot from an item record, then marks whether the local player can use what it shows.
 * UpdateItemSlot finds the record by container and index and hands it to SetItemSlot, which builds
 * a new slot object and finishes with UpdateItemSlotUsable. That check reads the global template
 * and player data, and leaves the flag as it stands when either is absent.
 */
#include "game/items/ItemSlotFill.h"

#include "GuiInterfaces/HUDSlot.h"
#include "GuiInterfaces/ItemSlotObject.h"
#include "GuiInterfaces/SlotObject.h"
#include "GuiInterfaces/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/PlayerRecord.h"

void UpdateItemSlotUsable(HUDSlot* slot, const ItemInstanceRecord* item) {
    if (!slot || !item || item->templateId == 0 || !g_pDataTemplate || !g_pServerObjectMgr) return;
    const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item->templateId);
    const PlayerRecord* player = g_pServerObjectMgr->GetLocalPlayerRecord();
    if (!t || !player) return;
    const std::int32_t profession = player->Attr(PlayerRecord::kProfession);
    const std::int32_t sex = player->Attr(PlayerRecord::kSex);
    const std::int32_t level = player->Level();
    // A mask of exactly 1 admits every profession; otherwise the bit numbered profession % 32 must
    // be set, so profession 3 needs a mask containing 8.
    const bool professionOk = t->professionMask == 1 || ((t->professionMask >> (profession % 32)) & 1);
    // 3 admits either sex; other values are compared whole, not bit by bit.
    const bool sexOk = t->genderMask == 3 || t->genderMask == sex;
    // Both level bounds are inclusive, and a levelMax of -1 means no upper bound.
    const bool levelOk = level >= t->levelMin && (t->levelMax == -1 || level <= t->levelMax);
    if (professionOk && sexOk && levelOk)
        slot->ClearObjectFlags(SlotObject::kFlagUnusable);
    else
        slot->SetObjectFlags(SlotObject::kFlagUnusable);
}

int SetItemSlot(HUDSlot* slot, const ItemInstanceRecord* item) {
    if (!slot) return 0;
    if (!item) {
        slot->SetObject(nullptr);
        slot->Enable(1);
        return 1;
    }
    // Read before SetObject, because the flags belong to the object it replaces.
    const std::uint32_t flags = slot->GetObjectFlags();
    slot->SetObject(MakeItemSlotObject(item, ItemSlotObject::kPackPosition));
    slot->Enable(1);
    slot->SetObjectFlags(flags);
    // Runs after the old flags are put back, so an unusable flag carried over from the previous
    // item is corrected for this one.
    UpdateItemSlotUsable(slot, item);
    slot->ShowTooltip();
    return 1;
}

int UpdateItemSlot(HUDSlot* slot, std::int32_t container, std::int32_t index) {
    if (!slot) return 0;
    if (g_pItemDAO && index >= 0 && index < static_cast<std::int32_t>(g_pItemDAO->GetContainer(container).size()))
        return SetItemSlot(slot, g_pItemDAO->GetItem(container, index));
    // Only an unreachable index disables the slot; a null record inside the container goes through
    // SetItemSlot and leaves the slot empty but enabled.
    slot->SetObject(nullptr);
    slot->Enable(0);
    return 1;
}
