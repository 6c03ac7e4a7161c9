#include "game/items/ItemRequests.h"

#include <initializer_list>

#include "datalayer/ItemInstanceRecord.h"
#include "scene/ActionRules.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kToServer = 6;
constexpr std::uint32_t kMsgItemMove = 261; // INLMSG_C2D_ITEMMOVE
constexpr std::uint32_t kMsgItemDrop = 263; // INLMSG_C2D_ITEMDROP
constexpr std::int32_t kRuleItemChange = 104;

void Send(std::uint32_t id, std::initializer_list<std::int32_t> fields) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    for (std::int32_t f : fields) message->PutBits(static_cast<std::uint32_t>(f), 32);
    SendToServer(message, 0);
}

} // namespace

void SendItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                  std::int32_t count) {
    Send(kMsgItemMove, {srcContainer, srcSlot, dstContainer, dstSlot, count});
}

int RequestItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                    std::int32_t count) {
    if (IsActionBlocked(kRuleItemChange, true)) return 0;
    SendItemMove(srcContainer, srcSlot, dstContainer, dstSlot, count);
    return 1;
}

int MoveItemRecord(const ItemInstanceRecord* item, std::int32_t dstContainer, std::int32_t dstSlot) {
    if (!item || item->templateId == 0) return 0;
    return RequestItemMove(item->container, item->slot, dstContainer, dstSlot, item->count);
}

void SendItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count) {
    Send(kMsgItemDrop, {container, slot, count});
}

int RequestItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count) {
    if (IsActionBlocked(kRuleItemChange, true)) return 0;
    SendItemDrop(container, slot, count);
    return 1;
}
