/*
 * Builds the synthesis message and asks for the item move that brings an equipped trump into the
 * bag. The two functions are independent and keep no state.
 */
#include "GuiInterfaces/trumps/TrumpSynthesisRequests.h"

#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "game/items/ItemLocations.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace trumpsynth {

namespace {

constexpr std::uint32_t kMsgRequestSynthesize = 416; // INLMSG_TRUMP_REQUESTSYNTHESIZE
constexpr std::int32_t kErrorBagFull = 99;

} // namespace

void SendTrumpSynthesisRequest(int kind, int mainSlot, int materialSlot) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgRequestSynthesize);
    if (!message) return;
    // The reader depends on this field order: main slot, material slot, then kind, each 32 bits
    // wide. It differs from the parameter order, where kind comes first.
    message->PutBits(static_cast<std::uint32_t>(mainSlot), 32);
    message->PutBits(static_cast<std::uint32_t>(materialSlot), 32);
    message->PutBits(static_cast<std::uint32_t>(kind), 32);
    SendToServer(message, 0);
}

bool UnequipTrumpToBag(const ItemInstanceRecord* item) {
    if (!item || !g_pItemDAO) return false;
    const int freeSlot = g_pItemDAO->FindFreeSlot(ItemContainer::kBag);
    // Only a negative slot means a full bag; slot 0 is a valid destination.
    if (freeSlot < 0) {
        PromptService_Instance().ShowErrorMessage(kErrorBagFull);
        return false;
    }
    return MoveItemRecord(item, ItemContainer::kBag, freeSlot) != 0;
}

} // namespace trumpsynth
