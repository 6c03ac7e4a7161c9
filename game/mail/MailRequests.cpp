/*
 * Writes one mail operation into a message and sends it to the server, doing nothing when no
 * message can be created.
 */
#include "game/mail/MailRequests.h"

#include "engine/LTMessage.h"
#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kMsgMailOperate = 612; // INLMSG_C2S_MAIL_OPERATE
}

void SendMailOperation(std::uint32_t op, const std::string& key, std::uint32_t arg) {
    MessageWriterHolder message = NewGameMessage(6, kMsgMailOperate);
    if (!message) return;
    message->PutBits(op, 32);
    // The argument goes ahead of the key on the wire, although the function takes it last.
    message->PutBits(arg, 32);
    message->PutText(key.c_str());
    SendToServer(message, 0);
}
