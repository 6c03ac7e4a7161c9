// Opening a closed slot of the bag, the warehouse or the transport bee: the player's confirmation and
// the request to the server.
#pragma once

#include <cstdint>
#include <functional>

class HUDSlot;
struct SlotOpenCost2;

// Asks in a message box whether to open the slot at its cost (or free); true when the player chose OK.
bool ConfirmOpenSlot(const SlotOpenCost2& cost);
// Asks the server to open the container's slot at the index.
void SendOpenSlotRequest(std::int32_t container, std::int32_t index);
// The cost of opening the target slot of the container; null without a target or without the data.
const SlotOpenCost2* OpenSlotCostOf(std::int32_t container, const HUDSlot* target);
// With the target's cost known and confirmed by the player, asks the server to open the target slot.
// After the answer `targetNow` gives the slot the owner would open now (null when it is gone): nothing is
// sent unless that is still the slot asked about, the container kept its size and the same character is
// in the world.
void RequestOpenSlot(std::int32_t container, const HUDSlot* target, const std::function<const HUDSlot*()>& targetNow);
