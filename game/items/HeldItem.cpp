#include "game/items/HeldItem.h"

#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "platform/Format.h"
#include "platform/Log.h"

HeldItem::HeldItem(const ItemInstanceRecord* item) {
    if (!item || item->templateId == 0) return;
    container_ = item->container;
    slot_ = item->slot;
    templateId_ = item->templateId;
    count_ = item->count;
    guid_ = item->guid;
    record_ = *item;
}

const ItemInstanceRecord* HeldItem::Find() const {
    if (!IsHeld() || !g_pItemDAO) return nullptr;
    if (!guid_.empty()) {
        const ItemInstanceRecord* now = g_pItemDAO->FindItemByGuid(container_, guid_);
        return now && now->templateId == templateId_ ? now : nullptr;
    }
    // Without a key the slot is all there is to go by: the same kind of stack in the same place, whatever
    // it holds now (a stack grows and shrinks and stays the same item; FindWhole asks for the count too).
    const ItemInstanceRecord* now = g_pItemDAO->GetItem(container_, slot_);
    return now && now->guid.empty() && now->templateId == templateId_ ? now : nullptr;
}

const ItemInstanceRecord* HeldItem::FindWhole() const {
    const ItemInstanceRecord* now = Find();
    return now && now->count == count_ ? now : nullptr;
}

namespace {

void LogNotInPlace(const char* where, int container, int slot) {
    platform::LogLine(platform::FormatNarrow("%s: the item put in from container %d slot %d has gone, moved or "
                                             "changed; refused",
                                             where, container, slot));
}

} // namespace

const ItemInstanceRecord* HeldItem::FindInPlace(const char* where) const {
    const ItemInstanceRecord* now = FindWhole();
    if (now && now->container == container_ && now->slot == slot_) return now;
    if (where && IsHeld()) LogNotInPlace(where, container_, slot_);
    return nullptr;
}

const ItemInstanceRecord* HeldItem::FindInSlot(const char* where) const {
    const ItemInstanceRecord* now = Find();
    if (now && now->container == container_ && now->slot == slot_) return now;
    if (where && IsHeld()) LogNotInPlace(where, container_, slot_);
    return nullptr;
}
