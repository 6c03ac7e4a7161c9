#include "game/screens/LevelLoadingThread.h"

#include "shell/EngineInterfaces.h"

LevelLoadingThread& LevelLoadingThread::Instance() {
    static LevelLoadingThread thread;
    return thread;
}

void LevelLoadingThread::StartThread() {
    running_ = true;
    progress_ = 0;
}

void LevelLoadingThread::StopThread() {
    if (!running_) return;
    engine::MessageWriter* writer = nullptr;
    if (g_pLTCommon && g_pLTClient && g_pLTCommon->NewMessageWriter(&writer) == engine::LT_OK && writer) {
        writer->PutBits(6, 32);
        writer->PutBits(116, 32);
        engine::MessageReader* reader = writer->ToReader();
        g_pLTClient->SendMessageToServer(reader, 0);
        reader->Release();
        writer->Release();
    }
    running_ = false;
    state_ = 0;
}
