// A right click on a bag slot: the item goes to the first open window that takes it, else it is used.
// Using depends on the item's kind: most are used at once, some ask first, some open a window, and five
// switch the cursor into a mode in which the next click on an item completes the action (the drop side
// of those modes is BagSlotDrop).
#pragma once

#include <cstdint>

class CHUDEventArgs;
class HUDSlot;
struct ItemInstanceRecord;
struct ItemTemplate;

// The right-click handler (event 1017) of every bag slot.
void BagSlotRightClick(CHUDEventArgs* args);
// The routing; other windows reach it with skipMail set.
void RouteBagItemRightClick(HUDSlot* slot, bool skipMail);
void UseBagItem(HUDSlot* slot, const ItemInstanceRecord* item);
// False (with the reason's error, if any) when the item may not be used now.
bool CheckItemUsable(const ItemInstanceRecord* item, const ItemTemplate* t);
// Sells the bag slot's item to the NPC shop.
void SellBagItem(HUDSlot* slot);
// False with error 14231 while the rename card's template cools down.
bool IsRenameCardReady(const ItemInstanceRecord* item);
// Binds the drag-over, drop and right-click handlers of a bag slot.
void BindBagSlotHandlers(HUDSlot* slot);
