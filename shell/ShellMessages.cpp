/*
 * Builds messages by writing their leading ids and passes them on through a temporary reader,
 * which leaves the caller's writer intact. Sending to the server has one extra gate: while the
 * session is ending, messages of the to-server class are dropped.
 */
#include "shell/ShellMessages.h"

#include "hudlib/HUDSession.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"
#include "shell/EngineMessageClass.h"
#include "shell/MessageReaderHolder.h"

MessageWriterHolder NewEngineMessage(std::uint32_t engineClass) {
    MessageWriterHolder message;
    if (message) message->PutBits(engineClass, 32);
    return message;
}

MessageWriterHolder NewGameMessage(std::uint32_t engineClass, std::uint32_t messageId) {
    MessageWriterHolder message = NewEngineMessage(engineClass);
    // The id follows the class directly; SendToServer reads the two back in this order.
    if (message) message->PutBits(messageId, 32);
    return message;
}

engine::LTRESULT SendToServer(const MessageWriterHolder& message, std::uint32_t flags) {
    if (!message || !g_pLTClient) return engine::LT_ERROR;
    MessageReaderHolder reader;
    message.GetReader(reader);
    if (!reader) return engine::LT_ERROR;
    if (HUDSession::IsEnding()) {
        // A window that the end of the character's session closes asks nothing of the server for it.
        const std::size_t start = reader->Tell();
        const std::uint32_t engineClass = reader->TakeBits(32);
        const std::uint32_t messageId = reader->TakeBits(32);
        // The two fields were only peeked at. Without the seek back, the engine would receive a
        // reader that already stands 64 bits further on.
        reader->Seek(start);
        // Messages of other classes still go out while the session ends.
        if (engineClass == kEngineMessageToServer) {
            g_pLTClient->DebugPrint(
                platform::FormatNarrow("A message of an ended session is not sent: %u", messageId).c_str());
            return engine::LT_ERROR;
        }
    }
    return g_pLTClient->SendMessageToServer(reader.Get(), flags);
}

engine::LTRESULT LoopBackToClient(const MessageWriterHolder& message, std::uint32_t flags) {
    if (!message || !g_pLTServer) return engine::LT_ERROR;
    MessageReaderHolder reader;
    message.GetReader(reader);
    return reader ? g_pLTServer->LoopMessageToClient(reader.Get(), 0, flags) : engine::LT_ERROR;
}
