#include "shell/ShellMessages.h"

#include "shell/EngineInterfaces.h"
#include "shell/MessageReaderHolder.h"

MessageWriterHolder NewEngineMessage(std::uint32_t engineClass) {
    MessageWriterHolder message;
    if (message) message->PutBits(engineClass, 32);
    return message;
}

MessageWriterHolder NewGameMessage(std::uint32_t engineClass, std::uint32_t messageId) {
    MessageWriterHolder message = NewEngineMessage(engineClass);
    if (message) message->PutBits(messageId, 32);
    return message;
}

engine::LTRESULT SendToServer(const MessageWriterHolder& message, std::uint32_t flags) {
    if (!message || !g_pLTClient) return engine::LT_ERROR;
    MessageReaderHolder reader;
    message.GetReader(reader);
    return reader ? g_pLTClient->SendMessageToServer(reader.Get(), flags) : engine::LT_ERROR;
}

engine::LTRESULT LoopBackToClient(const MessageWriterHolder& message, std::uint32_t flags) {
    if (!message || !g_pLTServer) return engine::LT_ERROR;
    MessageReaderHolder reader;
    message.GetReader(reader);
    return reader ? g_pLTServer->LoopMessageToClient(reader.Get(), 0, flags) : engine::LT_ERROR;
}
