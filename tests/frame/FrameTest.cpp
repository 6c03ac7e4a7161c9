/*
 * Drives the shell through the host engine one RunFrame at a time and checks what a frame does and
 * in what order, then does the same for shutdown. Each test starts from a shell that the fixture
 * has attached and started. The results are read from records on the host side, such as
 * frameCalls, flips and stateChanges, and from the host's clock. A plain frame takes 33 ms on that
 * clock, so a pause shows as whatever exceeds 33. Tests that compare a record clear it, or note
 * its value, just before the frame in question.
 */
#include <algorithm>
#include <thread>

#include "common/ShellFixture.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "engine/EngineWindow.h"
#include "host/HostClient.h"
#include "host/HostDrawPrim.h"
#include "host/HostWindow.h"
#include "scene/CAudioManager.h"
#include "scene/CameraMgr.h"
#include "scene/InterfaceFXMgr.h"
#include "scene/StreamVolumePlayer.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "services/crypto/CipherKeys.h"
#include "services/formula/FormulaCache.h"
#include "services/web/WebQueryService.h"
#include "services/crypto/Rc4.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shelltop/CZorClientShell.h"
#include "screens/LevelLoadingThread.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/KeyStates.h"
#include "shelltop/MainWindowHook.h"
#include "shelltop/SceneSingletons.h"

namespace shelltest {
namespace {

class FrameTest : public ShellFixture {
protected:
    // A fatal failure here makes gtest skip the test body, which is why Shell() can dereference
    // the global without checking it.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    }
    CZorClientShell& Shell() { return *g_pZorClientShell; }
    // The cast is unchecked: it relies on the fixture's engine having created a HostWindow, whose
    // engineMessages the tests read.
    host::HostWindow& Window() { return static_cast<host::HostWindow&>(engine_->Window()); }
};

// Notes what the frame had done when the timer fired.
class ProbeCallback : public TimerCallback {
public:
    explicit ProbeCallback(host::EngineHost& engine) : engine_(engine) {}
    void OnTimer(IntervalTimer*) override {
        ++fired;
        frameCallsAtTick = engine_.frameCalls.size();
        musicUpdatesAtTick = CAudioManager::Instance().Updates();
    }
    host::EngineHost& engine_;
    int fired = 0;
    // Starts at a value the test does not expect, so a callback that never ran cannot pass for one
    // that saw zero calls.
    std::size_t frameCallsAtTick = 99;
    std::uint32_t musicUpdatesAtTick = 0;
};

TEST_F(FrameTest, TimersTickBeforeAnythingElseOfTheFrame) {
    auto callback = std::make_unique<ProbeCallback>(*engine_);
    // The raw pointer is taken before the callback is moved into the timer, and is used only while
    // the timer is still in scope.
    ProbeCallback* probe = callback.get();
    IntervalTimer timer(std::move(callback), 10);
    timer.Start(true);
    IntervalTimerList::Instance().Add(&timer);
    const std::uint32_t musicBefore = CAudioManager::Instance().Updates();
    engine_->RunFrame();
    // The list was given the address of a local timer, so it is taken out before the first ASSERT,
    // which could leave the function early.
    IntervalTimerList::Instance().Remove(&timer);
    // Exactly one firing is expected from one frame, however many intervals of 10 fit into it.
    ASSERT_EQ(probe->fired, 1);
    EXPECT_EQ(probe->frameCallsAtTick, 0u);
    EXPECT_EQ(probe->musicUpdatesAtTick, musicBefore);
    EXPECT_FALSE(engine_->frameCalls.empty());
    EXPECT_GT(CAudioManager::Instance().Updates(), musicBefore);
}

TEST_F(FrameTest, RenderStatusesDrawNothingAndLostDeviceRecoversNextFrame) {
    // Status 94 only skips the drawing, while 95 also marks the device as lost. Neither flips the
    // screen into an error: after 95 there is no "Error in" line and no request to quit.
    Client().renderStatus = 94;
    engine_->RunFrame();
    EXPECT_TRUE(engine_->frameCalls.empty());
    EXPECT_FALSE(Shell().IsDeviceLost());

    Client().renderStatus = 95;
    const std::uint64_t flips = engine_->flips;
    engine_->RunFrame();
    EXPECT_TRUE(engine_->frameCalls.empty());
    EXPECT_TRUE(Shell().IsDeviceLost());
    EXPECT_EQ(engine_->flips, flips);
    EXPECT_LT(LineIndex("Error in"), 0);
    EXPECT_FALSE(engine_->QuitRequested());

    Client().renderStatus = 0;
    // Emptied so that the comparison below sees only the messages of the recovery frame.
    Window().engineMessages.clear();
    const std::uint32_t before = engine_->ElapsedMs();
    engine_->RunFrame(); // the device-lost path: no render, a 100 ms pause
    EXPECT_TRUE(Logged("CZorClientShell::OnDeviceLost()"));
    EXPECT_FALSE(Shell().IsDeviceLost());
    EXPECT_TRUE(engine_->frameCalls.empty());
    EXPECT_EQ(engine_->ElapsedMs() - before, 33u + 100u);
    EXPECT_EQ(Window().engineMessages, (std::vector<std::uint32_t>{engine::kWmActivateApp, engine::kWmActivateApp}));

    engine_->RunFrame();
    // The count was taken before the frame with status 95, so a rise of one shows that neither
    // that frame nor the recovery frame flipped.
    EXPECT_EQ(engine_->flips, flips + 1);
}

TEST_F(FrameTest, MinimisedWindowKeepsMusicGoingWithoutTheRenderLock) {
    Window().SendMessage(engine::kWmSize, kSizeMinimized, 0);
    ASSERT_FALSE(Shell().IsWorldWorkEnabled());

    // Another thread holds the render lock for the whole frame: a frame that took it would never end.
    std::mutex m;
    // The mutex m guards both flags, and the waits use predicates, so a notification sent before
    // the other side waits is not lost.
    std::condition_variable cv;
    bool locked = false, done = false;
    // From here to join() there must be no ASSERT: leaving early would destroy a joinable thread,
    // which ends the whole process.
    std::thread holder([&] {
        EnterLock(Shell().GetRenderLock());
        {
            std::lock_guard<std::mutex> g(m);
            locked = true;
        }
        cv.notify_all();
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return done; });
        LeaveLock(Shell().GetRenderLock());
    });
    {
        // The frame may run only once the holder owns the render lock; otherwise it could finish
        // before the lock was taken and prove nothing.
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return locked; });
    }
    const std::uint32_t music = CAudioManager::Instance().Updates();
    const std::uint32_t before = engine_->ElapsedMs();
    engine_->RunFrame();
    {
        std::lock_guard<std::mutex> g(m);
        done = true;
    }
    cv.notify_all();
    // Joined before the checks, so the render lock is free again for the later frame that does
    // draw.
    holder.join();

    EXPECT_TRUE(engine_->frameCalls.empty());
    EXPECT_EQ(CAudioManager::Instance().Updates(), music + 1);
    // The minimised frame pauses for 300 ms on top of its own 33, so the clock moves by 333.
    EXPECT_EQ(engine_->ElapsedMs() - before, 33u + 300u);

    Window().SendMessage(engine::kWmSize, 0, 0);
    engine_->RunFrame();
    EXPECT_FALSE(engine_->frameCalls.empty());
}

TEST_F(FrameTest, TheHudPassSetsItsEightRenderStatesInOrder) {
    auto& drawPrim = *static_cast<host::HostDrawPrim*>(engine_->Master().Find("ILTDrawPrim.Default"));
    using Changes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    // The unset row has to come first, because a value set on the console stays for the rows after
    // it.
    const struct {
        const char* hudWire; // null: the variable is left alone
        std::uint32_t fill;
    } rows[] = {{nullptr, 1}, {"1", 0}, {"0", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hudWire ? row.hudWire : "unset");
        if (row.hudWire) engine_->Console().Set("HUDWire", row.hudWire);
        // State changes pile up over frames, so the list is emptied to hold one HUD pass.
        drawPrim.stateChanges.clear();
        engine_->RunFrame();
        // Each pair is a state and its value, in the order they were set. Only state 3 follows the
        // variable: "1" gives {3, 0}, while "0" and an unset variable both give {3, 1}.
        EXPECT_EQ(drawPrim.stateChanges,
                  (Changes{{0, 1}, {1, 0}, {2, 1}, {3, row.fill}, {4, 1}, {5, 3}, {6, 3}, {7, 0}}));
    }
}

// HUD effects play at points of the HUD (a reward over its window): the screen camera draws them after the
// HUD's 2-D pass, inside the 3-D frame, so that they show over the windows.
TEST_F(FrameTest, HudEffectsDrawOverTheHud) {
    g_pLTClient->ExecuteConsoleLine("ReloadFx Reward");
    auto& client = *static_cast<host::HostClient*>(g_pLTClient);
    // Drops lists drawn earlier, so what is found afterwards comes from this one frame.
    client.objectLists.clear();
    engine_->RunFrame();
    ASSERT_FALSE(client.objectLists.empty()) << "no HUD effect was drawn";
    for (const auto& list : client.objectLists) EXPECT_EQ(list.first, InterfaceFXMgr_Instance().Camera());
    const std::vector<std::string>& calls = engine_->frameCalls;
    // Gives the index of the first such call, or calls.size() when there is none. For the calls
    // End2D, DrawObjectList, End3D it gives 0, 1 and 2.
    auto first = [&calls](const char* call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    auto last = [&calls](const char* call) {
        // Searches for a sequence of one element from the back, which gives the last such call,
        // and again calls.size() when there is none.
        return std::find_end(calls.begin(), calls.end(), &call, &call + 1) - calls.begin();
    };
    // A missing End2D would give the size of the list as its index, so its presence is settled
    // before the order is compared.
    ASSERT_LT(last("End2D"), std::ptrdiff_t(calls.size()));
    EXPECT_GT(first("DrawObjectList"), last("End2D")) << "drawn before the HUD";
    // Also catches a missing DrawObjectList: its index would then be the size of the list, which
    // cannot be below that of End3D.
    EXPECT_LT(first("DrawObjectList"), first("End3D"));
}

TEST_F(FrameTest, CameraRendersThroughTheSmallestScreenEffect) {
    auto& drawPrim = *static_cast<host::HostDrawPrim*>(engine_->Master().Find("ILTDrawPrim.Default"));
    const struct {
        const char* step;
        // A plain function pointer is enough because the lambdas capture nothing; the shell comes
        // in as the argument.
        void (*change)(CZorClientShell&);
        std::int32_t top;
    } steps[] = {
        {"none", [](CZorClientShell&) {}, -1},
        {"62 twice, then 60",
         [](CZorClientShell& s) {
             // Effect 62 is added twice, yet a single removal in a later step brings the top back
             // to -1, so repeated additions are not counted. Of 62 and 60 the smaller one is on
             // top.
             s.AddScreenEffect(62);
             s.AddScreenEffect(62);
             s.AddScreenEffect(60);
         },
         60},
        {"60 removed", [](CZorClientShell& s) { s.RemoveScreenEffect(60); }, 62},
        {"62 removed once", [](CZorClientShell& s) { s.RemoveScreenEffect(62); }, -1},
        {"cleared",
         [](CZorClientShell& s) {
             s.AddScreenEffect(7);
             s.ClearScreenEffects();
         },
         -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // The steps build on each other: each changes the effects left by the one before, so their
        // order matters.
        step.change(Shell());
        EXPECT_EQ(Shell().GetTopScreenEffect(), step.top);
        drawPrim.effectSubmissions.clear();
        engine_->RunFrame();
        if (step.top < 0)
            EXPECT_TRUE(drawPrim.effectSubmissions.empty());
        else
            EXPECT_EQ(drawPrim.effectSubmissions, std::vector<std::int32_t>{step.top});
    }
}

TEST_F(FrameTest, EngineEventsSwitchActivityAndInactiveFramesPause) {
    // A key is held down first so that its release by the render-term event can be seen.
    SetKeyState(65, true);
    EXPECT_EQ(Shell().OnEngineEvent(engine::kEventRenderTerm, nullptr), 0);
    EXPECT_EQ(GetKeyState(65), 0);
    EXPECT_FALSE(Shell().IsActive());

    // Still rendering while inactive, with a 100 ms pause after the flip.
    std::uint32_t before = engine_->ElapsedMs();
    engine_->RunFrame();
    EXPECT_EQ(engine_->frameCalls.back(), "FlipScreen");
    EXPECT_EQ(engine_->ElapsedMs() - before, 33u + 100u);

    Shell().OnEngineEvent(engine::kEventRenderReady, nullptr);
    EXPECT_TRUE(Shell().IsActive());
    Shell().OnEngineEvent(engine::kEventDeactivated, nullptr);
    EXPECT_FALSE(Shell().IsActive());
    // Losing activity also mutes the sound, and the activated event has to undo both.
    EXPECT_TRUE(CAudioManager::Instance().IsMuted());
    Shell().OnEngineEvent(engine::kEventActivated, nullptr);
    EXPECT_TRUE(Shell().IsActive());
    EXPECT_FALSE(CAudioManager::Instance().IsMuted());
    before = engine_->ElapsedMs();
    engine_->RunFrame();
    EXPECT_EQ(engine_->ElapsedMs() - before, 33u);

    // Starts at 7 so that the zero written by the quit query can be told from an untouched
    // variable.
    std::uint32_t out = 7;
    EXPECT_EQ(Shell().OnEngineEvent(engine::kEventQuitQuery, &out), 0);
    EXPECT_EQ(out, 0u);
    Shell().OnEngineEvent(engine::kEventRenderInit, nullptr);
    EXPECT_TRUE(Logged("OnRenderInit"));
}

class LoopBackRecorder {
public:
    // Keeps only the ids, in order of arrival, since the test compares nothing else of the
    // messages.
    int OnMessage(std::uint32_t id, engine::MessageReader*) {
        ids.push_back(id);
        return 1;
    }
    std::vector<std::uint32_t> ids;
};

TEST_F(FrameTest, WorldEntryLoopsBackEnterWorldThenWorldLoaded) {
    LoopBackRecorder recorder;
    DataLayer_Instance().Subscribe(5, NewDataLayerMessageHandler(&recorder, &LoopBackRecorder::OnMessage));
    DataLayer_Instance().Subscribe(6, NewDataLayerMessageHandler(&recorder, &LoopBackRecorder::OnMessage));
    Shell().OnEnterWorld();
    EXPECT_TRUE(Shell().IsInWorld());
    EXPECT_TRUE(recorder.ids.empty()); // delivered at the next frame pass, never inside the call
    engine_->RunFrame();
    EXPECT_EQ(recorder.ids, (std::vector<std::uint32_t>{5, 6}));
    // The handlers were made with the address of a local recorder, so both are removed before it
    // goes out of scope. The recorder's address tells which subscription to drop.
    DataLayer_Instance().Unsubscribe(5, &recorder);
    DataLayer_Instance().Unsubscribe(6, &recorder);
    engine_->RunFrame();

    Shell().OnExitWorld();
    EXPECT_FALSE(Shell().IsInWorld());
    EXPECT_EQ(Shell().GetPreviewObject(), engine::kNullObject);
}

// Writes the updater's settings as seven records, each a plain 32-bit length followed by its
// encrypted text, and a closing zero. The launch parameters are the seventh record; the six before
// it are the fillers "v0" to "v5".
void WriteUpdateConfig(const std::string& folder, const std::string& parameters) {
    std::string file;
    auto putU32 = [&file](std::uint32_t v) {
        // The lowest byte goes first: a length of 21 becomes the bytes 15 00 00 00 in hex.
        for (int i = 0; i < 4; ++i) file.push_back(char((v >> (8 * i)) & 0xFF));
    };
    for (int i = 0; i < 7; ++i) {
        std::string text = i == 6 ? parameters : "v" + std::to_string(i);
        putU32(std::uint32_t(text.size()));
        // An empty text has no first byte to pass on, so its record is just the zero length.
        if (!text.empty()) Rc4CryptWithKeyText(CipherKeys::UpdateConfigKeyText(), &text[0], text.size());
        file += text;
    }
    putU32(0);
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a shutdown reads it.
    std::ofstream(folder + "/LiveUpdateConfig.sys", std::ios::binary) << file;
}

// What had been shut down when the updater was started.
struct ShutdownSnapshot {
    bool started = false;
    std::string path;
    std::vector<std::string> args;
    bool musicTermLogged = false;
    // Starts as true, the opposite of what is expected at launch, as the other fields start as
    // false: a field left unfilled fails its check.
    bool videoOpen = true;
    bool dataLayerFreed = false;
    bool sceneGone = false;
    bool windowRestored = false;
    bool interfaceEffectsUp = false;
};

TEST_F(FrameTest, ShutDownStepsRunInOrderAndWebQueriesEndBeforeTheDataLayerIsFreed) {
    const std::vector<std::string> expected{
        "StopLoadingThread",  "HideAllLoginDialogs", "LeaveGameSession",     "StopPlayerIfMoving",
        "SaveCameraDistance", "StopVideoAndMusic",   "ReleaseSounds",        "ClearPreviewObject",
        "ShutFeaturesDown",   "CancelWebQueries",    "FreeDataTemplate",     "DestroySceneSingletons",
        "RestoreWindow",      "LaunchUpdater",       "StopInterfaceEffects", "CutEngineLinks"};
    const std::vector<CZorClientShell::ShutdownStep> steps = Shell().ShutdownSteps();
    std::vector<std::string> names;
    for (const auto& step : steps) names.push_back(step.name);
    // Must hold before going on, because the checks below tie each piece of state to a step by its
    // position in this list.
    ASSERT_EQ(names, expected);

    // What each step ends, set up while the shell runs.
    CHUDDesktop* login = CHUDInput_Instance().FindScreen(1);
    ASSERT_NE(login, nullptr);
    auto* shown = new CHUDDialog(nullptr, 9001, HUD_RECT(0, 0, 10, 10));
    auto* modal = new CHUDDialog(nullptr, 9002, HUD_RECT(0, 0, 10, 10));
    login->AddDialog(shown);
    login->AddDialog(modal);
    shown->Show(1);
    modal->Show(1);
    login->BeginModal(modal);
    Shell().MarkInGameSession();
    Shell().SetPreviewObject(77);
    StreamVolumePlayer_Instance().Open(false);
    ASSERT_TRUE(GuideLabelSystem_Instance().IsInitialised());
    ASSERT_NE(g_pDataTemplate, nullptr);
    ASSERT_NE(FormulaCache::Instance(), nullptr);
    // A run that ends while a map loads: the loading screen's thread still draws the HUD.
    LevelLoadingThread::Instance().StartThread();
    ASSERT_TRUE(LevelLoadingThread::IsAnyRunning());

    // The state after step `done` steps have run.
    auto check = [&](std::size_t done) {
        // A limit of "done < N" means that step N ends the thing: the preview object is still 77
        // after seven steps and 0 after ClearPreviewObject, the eighth. Steps 4, 5, 7, 14 and 16
        // have no state checked here, only their names and places.
        SCOPED_TRACE(done ? expected[done - 1] : "none");
        EXPECT_EQ(LevelLoadingThread::IsAnyRunning(), done < 1); // before anything it draws goes
        EXPECT_EQ(shown->IsVisible(), done < 2);
        EXPECT_TRUE(modal->IsVisible()); // a modal box stays
        EXPECT_EQ(Shell().IsInGameSession(), done < 3);
        EXPECT_EQ(Logged("MusicMgr Term."), done >= 6);
        EXPECT_EQ(StreamVolumePlayer_Instance().IsWorkerRunning(), done < 6);
        EXPECT_EQ(Shell().GetPreviewObject(), done < 8 ? 77u : 0u);
        EXPECT_EQ(GuideLabelSystem_Instance().IsInitialised(), done < 9);
        EXPECT_EQ(WebQueryService::Instance().IsShutDown(), done >= 10);
        EXPECT_EQ(g_pDataTemplate != nullptr, done < 11); // web queries end while the data layer lives
        EXPECT_EQ(SceneSingletons_Instance() != nullptr, done < 12);
        EXPECT_EQ(FormulaCache::Instance() != nullptr, done < 12);
        EXPECT_EQ(engine_->Window().GetWindowProc() == &MainWindowProc, done < 13);
        EXPECT_EQ(InterfaceFXMgr_Instance().IsInitialised(), done < 15);
    };
    // Confirms that everything is up before the first step, so a later change can be put down to
    // the step that just ran.
    check(0);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The whole state is checked after every step, so something that ends too early fails just
        // as something that ends too late.
        steps[i].run();
        check(i + 1);
    }
}

TEST_F(FrameTest, ShutDownRunsInOrderAndStartsTheUpdaterOnlyWithParameters) {
    // The updater starts only when the parameters are not empty and its program exists; the second
    // and third rows each take away one of the two.
    const struct {
        const char* parameters;
        bool present;
        bool started;
    } cases[] = {{"-silent \"new version\"", true, true}, {"", true, false}, {"-silent", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        WriteUpdateConfig(root_.File("update"), c.parameters);
        if (c.present) std::ofstream(root_.File("update/PopUp.exe")) << "updater";
        ShutdownSnapshot snap;
        // The starter stands in for launching a process and records the shell's state at that
        // moment. It captures this round's snapshot by reference, so each round installs its own.
        UpdaterLauncher::SetStarter([&](const std::string& path, const std::vector<std::string>& args) {
            snap.started = true;
            snap.path = path;
            snap.args = args;
            snap.musicTermLogged = Logged("MusicMgr Term.");
            snap.videoOpen = Video().open;
            snap.dataLayerFreed = g_pDataTemplate == nullptr;
            snap.sceneGone = SceneSingletons_Instance() == nullptr;
            snap.windowRestored = engine_->Window().GetWindowProc() != &MainWindowProc;
            // Still up at launch, since the interface effects stop one step after the updater
            // starts.
            snap.interfaceEffectsUp = InterfaceFXMgr_Instance().IsInitialised();
            return true;
        });
        StreamVolumePlayer_Instance().Open(false);
        // Opened by hand so that finding it closed at launch shows that the shutdown closed it.
        Video().open = true;
        ASSERT_EQ(engine_->Window().GetWindowProc(), &MainWindowProc);
        engine_->Shutdown();

        EXPECT_EQ(snap.started, c.started);
        if (c.started) {
            EXPECT_EQ(snap.path, root_.File("update/PopUp.exe"));
            // The parameter text is split at spaces outside quotes, and the quotes are dropped:
            // -silent "new version" gives two arguments, not three.
            EXPECT_EQ(snap.args, (std::vector<std::string>{"-silent", "new version"}));
            EXPECT_TRUE(snap.musicTermLogged);
            EXPECT_FALSE(snap.videoOpen);
            EXPECT_TRUE(snap.dataLayerFreed);
            EXPECT_TRUE(snap.sceneGone);
            EXPECT_TRUE(snap.windowRestored);
            EXPECT_TRUE(snap.interfaceEffectsUp);
        }
        // A missing program or empty parameters are passed over without a message box.
        EXPECT_TRUE(messageBoxes_.empty());
        EXPECT_FALSE(InterfaceFXMgr_Instance().IsInitialised());
        EXPECT_FALSE(StreamVolumePlayer_Instance().IsWorkerRunning());
        EXPECT_EQ(IntervalTimerList::Instance().Size(), 0u);
        // Starts a fresh shell by hand, for the next round and, after the last one, for the
        // TearDown that gtest itself calls.
        TearDown();
        MakeClientFolder();
        ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    }
}

} // namespace
} // namespace shelltest
