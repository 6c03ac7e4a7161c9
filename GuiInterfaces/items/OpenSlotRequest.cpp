#include "GuiInterfaces/items/OpenSlotRequest.h"

#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/items/SlotOpenCostText.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDMessageBox.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kMsgRequestOpenSlot = 474;

std::size_t ContainerSlots(std::int32_t container) {
    return g_pItemDAO ? g_pItemDAO->GetContainer(container).size() : 0;
}

// The character in the world, 0 with none.
std::uint32_t LocalCharacter() {
    return g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord() ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

} // namespace

bool ConfirmOpenSlot(const SlotOpenCost2& cost) {
    const CHUDString text = SlotOpenCostText("IDS_DLG_PACKAGE_OPENSLOTCOST", "IDS_DLG_PACKAGE_OPENSLOTFREE", cost);
    return HUDAskConsent(text, CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel);
}

void SendOpenSlotRequest(std::int32_t container, std::int32_t index) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgRequestOpenSlot);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(container), 32);
    message->PutBits(static_cast<std::uint32_t>(index), 32);
    SendToServer(message, 0);
}

const SlotOpenCost2* OpenSlotCostOf(std::int32_t container, const HUDSlot* target) {
    return target && g_pDataTemplate ? g_pDataTemplate->GetOpenSlotCost(container, target->slotIndex) : nullptr;
}

void RequestOpenSlot(std::int32_t container, const HUDSlot* target, const std::function<const HUDSlot*()>& targetNow) {
    const SlotOpenCost2* cost = OpenSlotCostOf(container, target);
    if (!cost) return;
    // The question runs frames: the server may send the container again (the slot opened meanwhile, or
    // more slots) or log the character out. Only the slot asked about, still the next one to open, in the
    // same container of the same character, is asked for.
    const std::int32_t index = target->slotIndex;
    const std::size_t slots = ContainerSlots(container);
    const std::uint32_t player = LocalCharacter();
    if (!ConfirmOpenSlot(*cost)) return;
    const HUDSlot* now = targetNow ? targetNow() : nullptr;
    if (!now || now->slotIndex != index || ContainerSlots(container) != slots || player == 0 ||
        LocalCharacter() != player) {
        platform::LogLine(platform::FormatNarrow(
            "open slot: slot %d of container %d changed while the player was asked; not opened", index, container));
        return;
    }
    SendOpenSlotRequest(container, index);
}
