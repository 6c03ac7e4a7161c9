#include "shell/ShellMessages.h"

#include "shell/EngineInterfaces.h"

engine::MessageWriter* NewEngineMessage(std::uint32_t engineClass) {
    engine::MessageWriter* writer = nullptr;
    if (!g_pLTCommon || g_pLTCommon->NewMessageWriter(&writer) != engine::LT_OK || !writer) return nullptr;
    writer->PutBits(engineClass, 32);
    return writer;
}

engine::MessageWriter* NewGameMessage(std::uint32_t engineClass, std::uint32_t messageId) {
    engine::MessageWriter* writer = NewEngineMessage(engineClass);
    if (writer) writer->PutBits(messageId, 32);
    return writer;
}

engine::LTRESULT SendToServer(engine::MessageWriter* writer, std::uint32_t flags) {
    if (!writer) return engine::LT_ERROR;
    engine::MessageReader* reader = writer->ToReader();
    engine::LTRESULT result = engine::LT_ERROR;
    if (reader && g_pLTClient) result = g_pLTClient->SendMessageToServer(reader, flags);
    if (reader) reader->Release();
    writer->Release();
    return result;
}

engine::LTRESULT LoopBackToClient(engine::MessageWriter* writer, std::uint32_t flags) {
    if (!writer) return engine::LT_ERROR;
    engine::MessageReader* reader = writer->ToReader();
    engine::LTRESULT result = engine::LT_ERROR;
    if (reader && g_pLTServer) result = g_pLTServer->LoopMessageToClient(reader, 0, flags);
    if (reader) reader->Release();
    writer->Release();
    return result;
}
