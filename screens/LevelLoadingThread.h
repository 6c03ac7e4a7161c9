// Keeps the screen drawn while the engine loads a map: follows the loading messages, switches the HUD
// to the loading screen and back, and runs a worker thread that redraws the HUD every 100 ms under the
// render lock from the first loading-progress callback until the player has entered the world.
//
// Everything but the worker runs on the engine's thread. The worker touches nothing outside the render
// lock; the engine's thread changes what it draws (the loading dialog, the active screen) only under
// that lock while it runs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "hudlib/HUDEventSink.h"
#include "platform/WorkerThread.h"

namespace engine {
class MessageReader;
}

class LevelLoadingThread : public CHUDEventSink {
public:
    static constexpr std::int32_t kNoMap = 999;
    static constexpr std::uint32_t kMsgPreLoading = 114;   // INLMSG_WORLD_PRE_LOADING
    static constexpr std::uint32_t kMsgLoading = 115;      // INLMSG_WORLD_LOADING
    static constexpr std::uint32_t kMsgPostLoading = 116;  // INLMSG_WORLD_POST_LOADING
    static constexpr std::uint32_t kMsgIntoWorld = 117;    // INLMSG_SWITCH_SCREEN_INTO_WORLD
    static constexpr std::uint32_t kRenderStatusSkip = 94; // '^': draw nothing
    static constexpr std::uint32_t kRenderStatusWait = 95; // '_': wait 100 ms
    static constexpr std::uint32_t kRedrawIntervalMs = 100;

    // Made on first use (subscribing to 114, 116 and 117), destroyed at exit.
    static LevelLoadingThread& Instance();
    // The instance once made, else null (made by nothing but Instance()).
    static LevelLoadingThread* Existing();
    // True while an existing instance runs its thread.
    static bool IsAnyRunning();
    ~LevelLoadingThread() override;

    // A map id other than 999 is known and the thread is not running.
    bool ShouldStart() const { return mapId_ != kNoMap && !IsRunning(); }
    // Nothing while running; else starts the redraw thread.
    void StartThread();
    // Nothing while not running; else tells the server that loading is over (116), asks the thread to
    // stop and waits until it has drawn its last frame. Never call it holding the render lock.
    void StopThread();
    // Stops and joins a running thread without telling the server (the shell's tear-down).
    void Halt();
    // Halts and forgets the map: a shell made after this one starts with no map known.
    void Reset();
    // Forwards to the loading dialog when it exists (under the render lock).
    void SetProgress(int value);
    bool IsRunning() const { return running_.load() != 0; }
    std::int32_t GetMapId() const { return mapId_; }

    // The bus callback: 1 for 114, 116 and 117, else 0.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // One frame of the worker, inside the render lock: by the engine's render status nothing, a wait,
    // or the active HUD screen drawn and flipped.
    static void Redraw();
    // Makes a screen the active one after closing the popups, cancelling the modal dialogs and clearing
    // the active dialog of the screen shown now.
    static void SwitchScreen(int screenId);

private:
    LevelLoadingThread();
    std::uint32_t Run(const std::atomic<bool>& stopRequested);

    std::int32_t mapId_ = kNoMap;
    platform::WorkerThread worker_; // its stop request is the stop event
    std::atomic<std::int32_t> running_{0};
    std::mutex waitMutex_;
    std::condition_variable wake_;
};
