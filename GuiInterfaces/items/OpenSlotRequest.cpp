#include "GuiInterfaces/items/OpenSlotRequest.h"

#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "game/items/SlotOpenCostText.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDMessageBox.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kToServer = 6;
constexpr std::uint32_t kMsgRequestOpenSlot = 474;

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

void RequestOpenSlot(std::int32_t container, const HUDSlot* target) {
    const SlotOpenCost2* cost = OpenSlotCostOf(container, target);
    if (!cost || !ConfirmOpenSlot(*cost)) return;
    SendOpenSlotRequest(container, target->slotIndex);
}
