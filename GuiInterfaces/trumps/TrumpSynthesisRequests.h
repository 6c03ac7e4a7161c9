// What the synthesis pages send: the synthesis request and the move of an equipped trump into the bag.
#pragma once

#include <cstdint>

struct ItemInstanceRecord;

namespace trumpsynth {

// INLMSG_TRUMP_REQUESTSYNTHESIZE (416) [u32 main bag slot][u32 material bag slot][u32 kind] to the server.
void SendTrumpSynthesisRequest(int kind, int mainSlot, int materialSlot);
// Moves the item to the first free bag slot; error 99 when the bag is full. False when nothing was moved.
bool UnequipTrumpToBag(const ItemInstanceRecord* item);

} // namespace trumpsynth
