/*
 * Packs gang storage actions into messages for the server. Most requests share a header of
 * operation and area key, and each sender then appends its own fields. The order and width of the
 * written bits are the wire format, so neither can change on this side alone. When no message can
 * be created, nothing is sent.
 */
#include "game/gang/GangStorageRequests.h"

#include "engine/LTMessage.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kToServer = 6;
// The largest amount that the 32-bit money field can carry.
constexpr std::int64_t kMaxFieldAmount = 0xFFFFFFFFll;

MessageWriterHolder NewRequest(std::int32_t op, std::uint16_t key) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgGangStorageRequest);
    // An empty holder goes back to the sender, which must test it before adding fields.
    if (!message) return message;
    message->PutBits(static_cast<std::uint32_t>(op), 32);
    message->PutBits(key, 16);
    return message;
}

} // namespace

std::uint16_t GangStorageAreaKey(int page, int side) {
    // Each part is cut to 8 bits so that it cannot spill into the other: page 2, side 1 gives
    // 0x0201, and a side of -1 becomes 0xFF without touching the page.
    return static_cast<std::uint16_t>(((page & 0xFF) << 8) | (side & 0xFF));
}

void SendGangStorageArea(std::int32_t op, int page, int side) {
    MessageWriterHolder message = NewRequest(op, GangStorageAreaKey(page, side));
    if (message) SendToServer(message, 0);
}

void SendGangStorageRight(std::int32_t op, std::int32_t post, std::int32_t devotion, std::int32_t quota,
                          std::uint16_t key) {
    MessageWriterHolder message = NewRequest(op, key);
    if (!message) return;
    for (std::int32_t v : {post, devotion, quota}) message->PutBits(static_cast<std::uint32_t>(v), 32);
    SendToServer(message, 0);
}

bool SendGangStorageMoney(std::int32_t op, std::int64_t amount) {
    // Checked before the cast below, which would turn 4294967296 into 0.
    if (amount <= 0 || amount > kMaxFieldAmount) return false;
    MessageWriterHolder message = NewRequest(op, 0);
    if (!message) return false;
    message->PutBits(static_cast<std::uint32_t>(amount), 32);
    // The true that follows means the request was handed over for sending, not that the server
    // accepted it.
    SendToServer(message, 0);
    return true;
}

void SendGangStorageDeposit(int page, int side, std::int32_t storageSlot, std::int32_t bagSlot) {
    MessageWriterHolder message = NewRequest(GangStorageOp::kDepositItem, GangStorageAreaKey(page, side));
    if (!message) return;
    // The source slot goes first and the destination second, so the two slots swap places compared
    // with SendGangStorageTake.
    message->PutBits(static_cast<std::uint32_t>(bagSlot), 32);
    message->PutBits(static_cast<std::uint32_t>(storageSlot), 32);
    SendToServer(message, 0);
}

void SendGangStorageTake(int page, int side, std::int32_t storageSlot, std::int32_t bagSlot) {
    MessageWriterHolder message = NewRequest(GangStorageOp::kTakeItem, GangStorageAreaKey(page, side));
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(storageSlot), 32);
    message->PutBits(static_cast<std::uint32_t>(bagSlot), 32);
    SendToServer(message, 0);
}

void SendGangStorageTitle(const std::string& title, int page, int side) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgGangStorageTitle);
    if (!message) return;
    // The title has its own message type, so it starts with the key and carries no operation.
    message->PutBits(GangStorageAreaKey(page, side), 16);
    message->PutText(title.c_str());
    SendToServer(message, 0);
}
