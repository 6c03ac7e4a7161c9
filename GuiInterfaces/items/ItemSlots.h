// Filling item slots from item records and greying the items the local player cannot use.
#pragma once

#include <cstdint>

class HUDSlot;
struct ItemInstanceRecord;

// A goods condition: kind 1 reputation (id a, value b), 2 title (requirement pair a, b), 3 the local
// player's fighting-soul points (attribute 90) at least b.
struct GoodsCondition {
    std::int32_t kind = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// Sets state flag 4 (drawn greyed) of the slot's object when a requirement fails, clears it otherwise.
void UpdateItemSlotUsable(HUDSlot* slot, const ItemInstanceRecord* item);
// Shows the record (null: empties and enables the slot). 0 without a slot.
int SetItemSlot(HUDSlot* slot, const ItemInstanceRecord* item);
// As SetItemSlot, with the object made by the item's nature (trump, partner item, other).
int SetItemSlotEx(HUDSlot* slot, const ItemInstanceRecord* item);
// A locked slot is disabled and its object marked locked; an unlocked one enabled and unmarked.
void SetItemSlotLocked(HUDSlot* slot, bool locked);
// Whether the items the local player can use may have changed with the message: spells learned, renown,
// titles and the requirements.
bool ChangesItemUsability(std::uint32_t messageId);
// The container's slot at the index; past the container's length the slot is closed (empty, disabled).
int UpdateItemSlot(HUDSlot* slot, std::int32_t container, std::int32_t index);
void UpdateGoodsSlotCondition(HUDSlot* slot, const GoodsCondition& condition);
// 0 when met, else the failing kind.
int CheckGoodsCondition(const GoodsCondition& condition);
