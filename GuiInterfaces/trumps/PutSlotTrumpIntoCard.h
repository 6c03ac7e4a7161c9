// A trump dropped on a synthesis card straight from a bag or equipment slot: the card checks it (its
// refusal shown) and, when it takes it, reports the drop to its page.
#pragma once

class HUDSlot;
class HUDTrumpCard;

void PutSlotTrumpIntoCard(const HUDSlot* source, HUDTrumpCard* card);
