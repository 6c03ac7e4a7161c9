/*
 * Keeps frames coming while a map loads, by letting a worker draw the HUD while the engine's
 * thread is busy. OnMessage takes the map id, prepares the dialog, switches screens and answers
 * the server; StartThread then launches Run, which redraws until Halt asks it to stop. The render
 * lock guards what both threads touch, and running_ tells whether a worker has still to be joined.
 */
#include "screens/LevelLoadingThread.h"

#include "engine/ILTClient.h"
#include "engine/ILTDrawPrim.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/screens/DlgLevelLoading.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "platform/Clock.h"
#include "scene/AutoPathRoute.h"
#include "scene/CameraMgr.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/RefuseCutMessage.h"
#include "shell/RenderLock.h"
#include "shell/ScopedLock.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kGameClass = 6;
constexpr int kLoadingScreen = 4;
constexpr int kWorldScreen = 2;

// The eight render states of 2-D drawing, in state order.
constexpr std::uint32_t kRenderStates2D[engine::kPrimStateCount] = {1, 0, 1, 1, 1, 3, 3, 0};

void SendEmpty(std::uint32_t messageId) {
    MessageWriterHolder message = NewGameMessage(kGameClass, messageId);
    if (message) SendToServer(message, 0);
}

// Lets Existing and IsAnyRunning ask about the instance without constructing it, which Instance
// would do.
std::atomic<LevelLoadingThread*> g_instance{nullptr};

} // namespace

LevelLoadingThread* LevelLoadingThread::Existing() {
    return g_instance.load();
}

bool LevelLoadingThread::IsAnyRunning() {
    LevelLoadingThread* instance = Existing();
    return instance && instance->IsRunning();
}

LevelLoadingThread& LevelLoadingThread::Instance() {
    static LevelLoadingThread instance;
    return instance;
}

LevelLoadingThread::LevelLoadingThread() {
    g_instance.store(this);
    for (std::uint32_t id : {kMsgPreLoading, kMsgPostLoading, kMsgIntoWorld})
        DataLayer_Instance().Subscribe(
            id, new DataLayerMemberHandler<LevelLoadingThread>(this, &LevelLoadingThread::OnMessage));
}

// The worker's lambda captures this, so it is joined while the members it uses still exist.
LevelLoadingThread::~LevelLoadingThread() {
    Halt();
    g_instance.store(nullptr);
}

// The flag goes up before the worker starts and is taken back if the start fails, so a later call
// can try again.
void LevelLoadingThread::StartThread() {
    if (IsRunning()) return;
    running_.store(1);
    if (!worker_.Start([this](const std::atomic<bool>& stop) { return Run(stop); })) running_.store(0);
}

// The server is told before the join, so the message does not wait for the worker's last frame.
void LevelLoadingThread::StopThread() {
    if (!IsRunning()) return;
    SendEmpty(kMsgPostLoading);
    Halt();
}

void LevelLoadingThread::Halt() {
    if (!IsRunning()) return;
    {
        // Taking the wait's mutex keeps the request from falling between the worker's test of the
        // flag and its sleep; the notify would then be missed and the worker would sleep out its
        // interval.
        std::lock_guard<std::mutex> lock(waitMutex_);
        worker_.RequestStop();
    }
    wake_.notify_all();
    worker_.Join();
    running_.store(0);
}

void LevelLoadingThread::Reset() {
    Halt();
    mapId_ = kNoMap;
}

void LevelLoadingThread::SetProgress(int value) {
    if (!g_pDlgLevelLoading) return;
    ScopedLock lock(GetRenderLock());
    g_pDlgLevelLoading->SetProgress(value);
}

std::uint32_t LevelLoadingThread::Run(const std::atomic<bool>& stopRequested) {
    while (!stopRequested.load()) {
        Redraw();
        // 100 ms of the clock in use; a stop request ends the wait at once.
        std::unique_lock<std::mutex> lock(waitMutex_);
        platform::WaitOnClock(wake_, lock, kRedrawIntervalMs, [&] { return stopRequested.load(); });
    }
    {
        // The last frame shows the bar full, whatever the last callback reported.
        ScopedLock lock(GetRenderLock());
        // The lock is held over both calls so that no SetProgress can lower the bar before it is
        // drawn. Redraw takes the same lock again, so it must allow re-entry by its own thread.
        if (g_pDlgLevelLoading) g_pDlgLevelLoading->SetProgress(100);
        Redraw();
    }
    return 0;
}

void LevelLoadingThread::Redraw() {
    ScopedLock lock(GetRenderLock());
    if (!g_pLTClient) return;
    const std::uint32_t status = g_pLTClient->GetRenderStatus();
    if (status == kRenderStatusSkip) return;
    if (status == kRenderStatusWait) {
        platform::SleepMs(kRedrawIntervalMs);
        return;
    }
    g_pLTClient->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, nullptr);
    g_pLTClient->Start3D();
    g_pLTClient->Begin2D();
    if (g_pLTDrawPrim)
        for (std::uint32_t state = 0; state < engine::kPrimStateCount; ++state)
            g_pLTDrawPrim->ChangeRenderState(state, kRenderStates2D[state]);
    CHUDInput_Instance().Render();
    g_pLTClient->End2D();
    g_pLTClient->End3D(1);
    g_pLTClient->FlipScreen(0);
}

void LevelLoadingThread::SwitchScreen(int screenId) {
    CHUDInput& input = CHUDInput_Instance();
    // The old screen is cleaned up first, because after SetActiveScreen it could no longer be
    // reached through GetActiveScreen.
    if (CHUDDesktop* screen = input.GetActiveScreen()) {
        screen->ClosePopups();
        screen->CancelModals();
        screen->ActivateDialog(nullptr);
    }
    input.SetActiveScreen(screenId);
}

int LevelLoadingThread::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPreLoading: {
            if (!reader) return 1;
            const auto mapId = std::int32_t(reader->TakeBits(32));
            // Without its map the loading screen is not prepared and the server is not told.
            if (RefuseCutMessage(*reader, messageId, "LevelLoadingThread")) return 1;
            // Stored after the check, so a cut message leaves the earlier map id in place.
            mapId_ = mapId;
            {
                ScopedLock lock(GetRenderLock());
                if (g_pDlgLevelLoading) g_pDlgLevelLoading->Prepare(mapId_);
                SwitchScreen(kLoadingScreen);
            }
            // Sent once the loading screen is active and the lock is released.
            SendEmpty(kMsgLoading);
            return 1;
        }
        case kMsgPostLoading:
            return 1;
        case kMsgIntoWorld: {
            AutoPathRoute_Instance().NextLeg();
            {
                ScopedLock lock(GetRenderLock());
                SwitchScreen(kWorldScreen);
            }
            CameraMgr_Instance().SetController(1, 3);
            return 1;
        }
        default:
            return 0;
    }
}
