/*
 * Resolves a slot to its item and trump record by way of the data layer, then lets the card judge
 * them.
 */
#include "GuiInterfaces/trumps/PutSlotTrumpIntoCard.h"

#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDStringTable.h"

void PutSlotTrumpIntoCard(const HUDSlot* source, HUDTrumpCard* card) {
    if (!source || !card) return;
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(source->slotTag, source->slotIndex) : nullptr;
    const TrumpRecord* trump = item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
    // An empty slot, an item that is no trump and a data source not loaded all end in the same
    // prompt.
    if (!item || !trump) {
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_TRUMPSYNTHESIZE_INVALID_TRUMP"), -1);
        return;
    }
    if (card->CanAccept(trump, item, true)) card->DropItem(source->slotTag, item->slot);
}
