// Filling an item slot from the player's containers and greying it when the player cannot use the item.
#pragma once

#include <cstdint>

class HUDSlot;
struct ItemInstanceRecord;

// Sets (requirement not met) or clears the unusable flag of the slot's object; nothing without a slot,
// a template id, a template or the local player's record.
void UpdateItemSlotUsable(HUDSlot* slot, const ItemInstanceRecord* item);
// With null: clears the slot's object and enables the slot. Otherwise a new object for the record at its
// pack position, the state flags of the previous object kept. 0 without a slot.
int SetItemSlot(HUDSlot* slot, const ItemInstanceRecord* item);
// The record at (container, index), or a closed slot (empty and disabled) when the index is at or past the
// container's length. 0 without a slot.
int UpdateItemSlot(HUDSlot* slot, std::int32_t container, std::int32_t index);
