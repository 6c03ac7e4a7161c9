// The item requests the bag and storage windows send: moving and dropping items. The client never
// changes item records itself; the server's item messages bring the result.
#pragma once

#include <cstdint>

struct ItemInstanceRecord;

// Refused (0) while action rule 104 blocks (the rule's own message is shown); 1 when sent.
void SendItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                  std::int32_t count);
int RequestItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                    std::int32_t count);
// Moves the whole stack; refused for an empty record.
int MoveItemRecord(const ItemInstanceRecord* item, std::int32_t dstContainer, std::int32_t dstSlot);
void SendItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count);
int RequestItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count);
