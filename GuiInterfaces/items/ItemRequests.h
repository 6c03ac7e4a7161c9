// What every item window uses: the lock and discard checks, the requirement predicates, finding a bag
// item by its key, and the requests that ask the server to use, move, drop, sell or repair an item. The
// client never changes item records itself; the server's item messages bring the result.
#pragma once

#include <cstdint>
#include <string>

struct ItemInstanceRecord;

// Item requests. The Request* senders and the record senders that say so refuse while action rule 104
// blocks (the rule's own message is shown) and answer 0; 1 when sent.
int RequestUseItem(std::int32_t container, std::int32_t slot, std::int32_t targetContainer, std::int32_t targetSlot);
int UseItemRecord(const ItemInstanceRecord* item);
void SendItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                  std::int32_t count);
int RequestItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                    std::int32_t count);
// Moves the whole stack; refused for an empty record.
int MoveItemRecord(const ItemInstanceRecord* item, std::int32_t dstContainer, std::int32_t dstSlot);
// Into the player's own trade offer (container 5), without the rule check.
int MoveItemToTrade(const ItemInstanceRecord* item, std::int32_t tradeSlot);
void SendItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count);
int RequestItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count);
// Shop operations (2 sells from the bag).
void RequestShop(std::uint8_t op, std::uint8_t container, std::uint16_t slot, std::int32_t count, bool flag);
void RequestItemRepair(const ItemInstanceRecord* item, std::int32_t value);

// False for null; false with error 19301 for a locked item.
bool CheckItemNotLocked(const ItemInstanceRecord* item);
// 1 when the item may be thrown away now; error 173 while action rule 104 blocks.
int CanDiscardItem(const ItemInstanceRecord* item);
// Whether the item may be moved now: false for null; false with error 173 while action rule 104 blocks.
bool CheckItemMovable(const ItemInstanceRecord* item);
// The bag record with exactly this key, or null (also for an empty key).
const ItemInstanceRecord* FindBagItemByGuid(const std::string& guid);

// Requirement predicates.
bool CheckProfessionMask(std::int32_t profession, std::int32_t mask);
bool CheckSex(std::int32_t sex, std::int32_t requirement);
bool CheckLevelRange(std::int32_t level, std::int32_t min, std::int32_t max);
bool CheckReputation(std::int32_t id, std::int32_t value);
bool CheckTitle(std::int32_t a, std::int32_t b);
bool CheckSpellRequirement(std::int32_t spell, std::int32_t level);
bool CheckKindSpell(std::int32_t kind, std::int32_t spell);
bool IsProfessionGroup1(std::int32_t profession);

// Whether the item is a trump by its template (kind 11, or kind 20 whose equipment kind is 11).
bool IsTrumpKind(std::int32_t kind, std::int32_t equipKind);

// Item alteration: hands a right-clicked bag item to the page of the alteration dialog's current tab, or
// a dragged one (the bag record at `sourceSlot`) to the page slot of the location it was dropped on
// (`targetSlot`: the slot's index). The Can* forms only test, with the in-bag test off, and show the same
// refusals. 1 when the page took (or would take) the item; nothing happens without the dialog.
int PutItemIntoAlterationPage(const ItemInstanceRecord* item);
int CanPutItemIntoAlterationPage(const ItemInstanceRecord* item);
int DropItemIntoAlterationSlot(std::int32_t location, std::int32_t sourceSlot, std::int32_t targetSlot);
int CanDropItemIntoAlterationSlot(std::int32_t location, std::int32_t sourceSlot, std::int32_t targetSlot);
