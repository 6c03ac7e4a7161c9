/*
 * Tracks loading with plain members; no thread is started here.
 */
#include "game/screens/LevelLoadingThread.h"

#include "shell/EngineInterfaces.h"
#include "shell/ShellMessages.h"

LevelLoadingThread& LevelLoadingThread::Instance() {
    static LevelLoadingThread thread;
    return thread;
}

void LevelLoadingThread::StartThread() {
    running_ = true;
    progress_ = 0;
}

void LevelLoadingThread::StopThread() {
    // A stop without a start sends nothing, so message 116 goes out at most once per start.
    if (!running_) return;
    SendToServer(NewGameMessage(6, 116), 0);
    running_ = false;
    state_ = 0;
}
