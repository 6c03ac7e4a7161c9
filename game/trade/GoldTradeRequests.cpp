/*
 * Builds the gold trade's outgoing messages and sends them. Each function gets a game-class
 * message, writes its fields in the order the header gives for the wire, and passes it to
 * SendToServer. When no message can be had, nothing is sent and the caller is not told.
 */
#include "game/trade/GoldTradeRequests.h"

#include "engine/LTMessage.h"
#include "shell/ShellMessages.h"

namespace goldtrade {
namespace {
constexpr std::uint32_t kGameClass = 6;
} // namespace

void SendRequestStartGoldTrade(std::uint8_t mode) {
    MessageWriterHolder message = NewGameMessage(kGameClass, kMsgRequestStart);
    if (!message) return;
    message->PutBits(mode, 8);
    SendToServer(message, 0);
}

void SendSubmitGoldTrade(std::uint8_t action, std::int32_t hands, std::int32_t unitPrice) {
    MessageWriterHolder message = NewGameMessage(kGameClass, kMsgSubmit);
    if (!message) return;
    message->PutBits(action, 8);
    // The cast keeps the bit pattern, so -1 would travel as 32 set bits.
    message->PutBits(static_cast<std::uint32_t>(hands), 32);
    message->PutBits64(static_cast<std::uint64_t>(static_cast<std::int64_t>(unitPrice)), 64);
    SendToServer(message, 0);
}

void SendRequestGetBack(std::uint8_t action, const std::string& tradeUuid, std::int32_t remaining) {
    MessageWriterHolder message = NewGameMessage(kGameClass, kMsgRequestGetBack);
    if (!message) return;
    message->PutBits(action, 8);
    message->PutText(tradeUuid.c_str());
    message->PutBits(static_cast<std::uint32_t>(remaining), 32);
    SendToServer(message, 0);
}

} // namespace goldtrade
