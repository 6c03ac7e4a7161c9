/*
 * Lays a button over a slot by adding the slot's position to its page's, and hides the button when
 * there is no slot, no page or the page is hidden.
 */
#include "GuiInterfaces/items/PlaceOpenSlotButton.h"

#include "game/slots/HUDSlot.h"
#include "game/items/SlotOpenCostText.h"

void PlaceOpenSlotButton(CHUDWindow* button, HUDSlot* target, const SlotOpenCost2* cost) {
    if (!button) return;
    CHUDWindow* page = target ? target->GetParent() : nullptr;
    if (!page || !page->IsVisible()) {
        button->Show(0);
        return;
    }
    button->SetPos(target->GetPos().x + page->GetPos().x, target->GetPos().y + page->GetPos().y);
    button->Show(1);
    if (cost)
        button->SetTips(SlotOpenCostText("IDS_DLG_PACKAGE_OPENSLOTCOST_TIPS", "IDS_DLG_PACKAGE_OPENSLOTFREE_TIPS", *cost));
}
