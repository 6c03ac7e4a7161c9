// The bag's and the warehouse's open-slot button: it sits on the first closed slot with the cost as its tip.
#pragma once

class CHUDWindow;
class HUDSlot;
struct SlotOpenCost2;

// Shows the button over the target slot (hidden without a target or while the slot's page is folded) and
// sets the cost tip when the cost is known.
void PlaceOpenSlotButton(CHUDWindow* button, HUDSlot* target, const SlotOpenCost2* cost);
