// The engine substitute: owns the master interface database and every engine interface as plain
// state, loads the shell module (dlopen by absolute path, or an in-process attach function for
// tests), and drives its callbacks: start-up, frames, engine events and messages, shut-down.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineWindow.h"
#include "engine/IClientShell.h"
#include "engine/InterfaceManager.h"
#include "engine/LTTypes.h"
#include "engine/ObjectCreateRecord.h"
#include "host/HostConsole.h"
#include "host/HostInterfaceDatabase.h"
#include "host/HostSpriteControl.h"
#include "host/HostTextureStore.h"
#include "host/SoftwareFramebuffer.h"

namespace platform {
class SteppedClock;
}

namespace host {

class HostDisplay;
class HostInterfaces;

struct HostOptions {
    std::string clientFolder; // absolute
    std::string outFolder;    // screenshots and the log ("" = none)
    // The effects module the resource tree holds when the client folder has none ("" = none).
    std::string effectsModule;
    bool fixedClock = false; // a stepped clock moved by frameMs per frame
    std::uint32_t frameMs = 33;
    int width = 1024;
    int height = 768;
    bool echo = true;                     // log lines also to standard output
    bool errorsToStderr = false;          // the module's error lines also to standard error
    std::set<std::string> omitInterfaces; // interface names not offered (tests)
    // 3-D sound providers the sound manager offers (empty: no provider list).
    std::vector<std::string> soundProviders{"DirectSound Hardware", "DirectSound Software"};
    // Effect shaders: the versions the device reports (engine/VertexElement.h encoding), or none
    // (shaderCaps false: the query fails).
    bool shaderCaps = true;
    std::uint32_t vertexShaderVersion = 0xFFFE0300; // 3.0
    std::uint32_t pixelShaderVersion = 0xFFFF0300;  // 3.0
    // The most threads a frame is rasterised on when it is read (1: the engine thread alone; 0: the cores
    // the process may run on, at most 8).
    int rasterThreads = 0;
    // The most frames a second a window shows (0: the display's refresh rate).
    int frameRate = 0;
};

// A message the client sent to the server.
struct SentMessage {
    std::vector<std::uint8_t> bytes;
    std::size_t bits = 0;
    std::uint32_t flags = 0;
    std::uint32_t engineClass = 0; // first 32 bits
    std::uint32_t gameId = 0;      // next 32 bits for classes 6 and 7
    std::uint64_t frame = 0;
};

// A height grid's state (ILTClient::BuildHeightGrid and the grid operations).
struct HostGrid {
    std::uint32_t width = 0, height = 0, flags = 0;
    std::vector<std::uint8_t> valid; // empty: no valid mask
    std::vector<std::int8_t> heights;
    engine::LTRGBColor palette[256];
    std::string texture, envMap;
    std::int32_t shader = -1;
};

struct HostObject {
    std::uint32_t type = 0;
    std::uint32_t kind = 0;
    std::uint32_t flags[4] = {};
    engine::LTVector position;
    engine::LTRotation rotation;
    std::string fileName;
    std::string textureName;
    bool highlighted = false;
    // Ray traces meet the object as the box of these half sizes around its position (all 0: never).
    engine::LTVector extent;
    std::uint32_t surfaceFlags = 0; // of its one surface, 0 (ILTCommon::QuerySurfaceFlags)
    // Cameras (type 5): viewport and field of view (radians).
    engine::LTRect viewport;
    float fovX = 1.5707964f, fovY = 1.5707964f;
    std::uint32_t renders = 0;
    // Model sockets: name and offset from the position (ILTModelClient::FindSocket, by index).
    std::vector<std::pair<std::string, engine::LTVector>> sockets;
    // Effects: a plain object with a colour is drawn as a marker (a square of its scale in world units, or
    // the front of its box when it has one);
    // once drawn through ILTClient::DrawObjectList it is left to those lists. Model nodes (set by tests
    // and scenarios): name and world-space record. Attached objects. Shown: ILTClient::IsObjectShown.
    bool marker = false;
    float color[4] = {1, 1, 1, 1};
    engine::LTVector scale{1, 1, 1};
    bool listDrawn = false;
    std::vector<std::pair<std::string, std::vector<float>>> nodes;
    std::vector<engine::HOBJECT> attachments;
    bool shown = true;
    // Models: the main animation playing (ILTModelClient::SetAnimPlaying) and the resets it had.
    bool animPlaying = false;
    std::uint32_t animResets = 0;

    // Effect shaders: the model's ambient flag; height grids (heightGrid set) with their texturing
    // (pan x, pan y, scale x, scale y, fifth, sixth) and reflection texture and scale.
    bool ambientFlag = false;
    bool heightGrid = false;
    float gridTexturing[6] = {};
    engine::HTEXTURE gridReflection = 0;
    float gridReflectionScale = 0;

    // Scene effects: tint (colour and alpha 0..1), size, and the grid of a height-grid object (type 7).
    float tint[4] = {1, 1, 1, 1};
    engine::LTVector size;
    HostGrid grid;
};

class EngineHost {
public:
    explicit EngineHost(HostOptions options);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    // Loads the module from an absolute path, hands it the master database and finds the shell.
    bool LoadModule(const std::string& path);
    // The same for a module linked into this process: attach is its SetMasterDatabase, webQueriesFetching
    // (optional) what the module would export to tell the web queries it has fetching.
    bool AttachInProcess(engine::SetMasterDatabaseFn attach, engine::WebQueriesFetchingFn webQueriesFetching = nullptr);
    void UnloadModule();
    // What an in-process module would export to answer questions about its HUD (LoadModule finds the
    // export itself).
    void SetHudQuery(engine::HudQueryFn query) { hudQuery_ = query; }
    // Asks the module a question about its HUD (engine::HudQueryFn): true with the answer, false with the
    // reason there is none (also when the module cannot be asked).
    bool AskHud(const std::string& question, std::string& answer);

    // Start-up: OnEngineInitialized, then the render-init and activation events. Answers its result.
    engine::LTRESULT Start();
    // One frame pass: scripted input, message delivery, OnFrame. Re-entrant.
    void RunFrame();
    void Shutdown();

    // Messages.
    void QueueToClient(engine::MessageReader* message); // takes a reference; any thread
    std::size_t PendingToClient();
    // Hands the client the messages queued now, as a frame pass does first; between frames, a test sees
    // what they change before any time passes.
    void DeliverQueued();
    void RecordSent(engine::MessageReader* message, std::uint32_t flags);
    const std::vector<SentMessage>& Sent() const { return sent_; }
    void SetSentObserver(std::function<void(const SentMessage&)> observer) { sentObserver_ = std::move(observer); }
    void SetFrameHook(std::function<void(std::uint64_t frame)> hook) { frameHook_ = std::move(hook); }
    const std::function<void(std::uint64_t frame)>& FrameHook() const { return frameHook_; }
    // Told when the shell held a quit back to ask the player first (a server answers the question).
    void SetQuitHeldObserver(std::function<void()> observer) { quitHeldObserver_ = std::move(observer); }
    // A window to show every frame on and take input from (not owned; null: headless).
    void SetDisplay(HostDisplay* display) { display_ = display; }

    // Input through the engine's window and key callbacks.
    void KeyDown(std::uint32_t vk);
    void KeyUp(std::uint32_t vk);
    void Char(std::uint32_t code);
    // An engine command starts (OnCommandStart) while the held commands are active.
    void Command(std::uint32_t command, const std::vector<std::uint32_t>& held);
    // Keeps an engine command active (IsCommandActive) from now on, or ends that.
    void HoldCommand(std::uint32_t command, bool hold);
    void Mouse(std::uint32_t message, int x, int y, std::int32_t wheel = 0);

    // State shared by the interfaces.
    const HostOptions& Options() const { return options_; }
    HostConsole& Console() { return console_; }
    HostInterfaceDatabase& Master() { return master_; }
    SoftwareFramebuffer& Framebuffer() { return framebuffer_; }
    HostTextureStore& Textures() { return textures_; }
    // The engine interfaces the host offers (in-process runs draw through them directly).
    HostInterfaces& Interfaces() { return *interfaces_; }
    engine::IClientShell* Shell() { return shell_; }
    engine::IEngineWindow& Window();
    std::uint64_t FrameCount() const { return frames_; }
    int FrameDepth() const { return frameDepth_; }
    bool QuitRequested() const { return quit_; }
    // Past this many frames (0: no limit) a nested frame (one run inside a frame or inside the start-up)
    // asks the engine to stop, so that a modal loop nothing ends (a box waiting for a click in a headless
    // run) cannot run for ever.
    void SetFrameLimit(std::uint64_t frames) { frameLimit_ = frames; }
    void RequestQuit(const std::string& message);
    // The engine's quit query (engine event 8): true when the shell lets the engine quit now; false when it
    // holds the quit back to ask the player first (the quit reminders in the world).
    bool ShellLetsQuit();
    const std::string& StopMessage() const { return stopMessage_; }
    std::uint32_t ElapsedMs();
    float FrameSeconds() const { return frameSeconds_; }
    void StepClock(std::uint32_t ms);
    // Pauses in real time until no web query of the module is still fetching, at most maxMs (the whole
    // pause for a module that cannot tell); the next frame collects the answers. False when the pause ran
    // out with answers still missing.
    bool WaitForWebAnswers(std::uint32_t maxMs);

    // Objects.
    // A sprite object (type 3) reads its sprite file (see HostSpriteFile); a file that is missing or
    // malformed is logged and no object is made (answer 0).
    engine::HOBJECT CreateObject(const engine::ObjectCreateRecord& record);
    // The frames of a sprite object; null for other objects.
    engine::ILTSpriteControl* SpriteControl(engine::HOBJECT object);
    bool DeleteObject(engine::HOBJECT object);
    // A visible model (server switch on) the distance ahead of the camera that rendered most; 0 without one.
    engine::HOBJECT SpawnAhead(float distance);
    // The engine's special-effect callback for an object.
    void SpecialEffectMessage(engine::HOBJECT object, engine::MessageReader* message);
    HostObject* Object(engine::HOBJECT object);
    const std::map<engine::HOBJECT, HostObject>& Objects() const { return objects_; }
    engine::HOBJECT localPlayer = 0;
    // Objects a scenario made and named ("object NAME at ..."); null for an unknown name.
    engine::HOBJECT NamedObject(const std::string& name) const;
    void NameObject(const std::string& name, engine::HOBJECT object) { namedObjects_[name] = object; }

    // Log: every line the module prints and the host's own. Any thread may log (the module's workers do):
    // each line is kept, echoed and written whole, in one order.
    void Log(const std::string& line);
    // A line the module printed: logged; an error line ("Error..." or a dialog factory's "LoadUi FILE failed",
    // "Add FILE To Screen failed") also goes to standard error when the options say so, and one that tells of
    // a layout or script that failed is counted.
    void ModuleLine(const std::string& line);
    std::uint32_t FailedLayoutsAndScripts() const { return failedLayoutsAndScripts_; }
    // The lines logged so far (a copy: other threads may go on logging).
    std::vector<std::string> LogLines() const;
    void ClearLog();
    bool SaveScreenshot(const std::string& fileName);
    // The same with the last frame flipped to the screen (the framebuffer itself before the first flip):
    // a frame another thread draws at the time is never caught half drawn.
    bool SavePresentedScreenshot(const std::string& fileName);
    std::string OutPath(const std::string& fileName) const;

    // Frame call journal ("ClearFrame", "Start3D", ..., "DrawObjectList", ..., "FlipScreen") of the last
    // frames. A module thread may draw too: NoteFrameCall and the journal's reset at each frame pass hold a
    // lock; read the journal while no such thread runs.
    std::vector<std::string> frameCalls;
    std::atomic<std::uint64_t> flips{0};
    void NoteFrameCall(const char* call);

    // The drawing device's lock: every call of the draw primitives, the texture interface and the frame
    // calls holds it, so that the module's loading-screen thread and the engine's thread draw one call at a
    // time, as on a device made for several threads. Recursive: one such call may make another.
    std::recursive_mutex& DeviceMutex() { return deviceMutex_; }

private:
    bool FinishAttach();
    static void DataLayerLine(const char* line, void* user);

    HostOptions options_;
    HostConsole console_;
    HostInterfaceDatabase master_;
    SoftwareFramebuffer framebuffer_;
    HostTextureStore textures_;
    std::unique_ptr<HostInterfaces> interfaces_;
    std::unique_ptr<platform::SteppedClock> clock_;
    std::set<std::uint32_t> heldCommands_;
    std::uint32_t startTicks_ = 0;
    std::uint32_t lastFrameTicks_ = 0;
    float frameSeconds_ = 0;

    void* module_ = nullptr;
    // The data layer library's plain-C door to its log ("DataLayerSetLogSink"), found by name once the
    // module (and the data layer beside it) is loaded: every line goes to the sink until it is called with null.
    using DataLogSinkSetter = void (*)(void (*sink)(const char* line, void* user), void* user);
    DataLogSinkSetter dataLogSink_ = nullptr;
    engine::WebQueriesFetchingFn webQueriesFetching_ = nullptr;
    engine::HudQueryFn hudQuery_ = nullptr;
    engine::IClientShell* shell_ = nullptr;
    bool started_ = false;

    std::mutex queueMutex_;
    std::mutex frameCallsMutex_;
    std::deque<engine::MessageReader*> queue_;
    std::vector<SentMessage> sent_;
    std::function<void(const SentMessage&)> sentObserver_;
    std::function<void(std::uint64_t)> frameHook_;
    std::function<void()> quitHeldObserver_;
    HostDisplay* display_ = nullptr;

    std::map<engine::HOBJECT, HostObject> objects_;
    std::map<std::string, engine::HOBJECT> namedObjects_;
    std::map<engine::HOBJECT, std::unique_ptr<HostSpriteControl>> sprites_;
    engine::HOBJECT nextObject_ = 1;

    std::recursive_mutex deviceMutex_;
    mutable std::mutex logMutex_; // log_, the echo and logFile_
    std::vector<std::string> log_;
    std::string logPath_;
    std::ofstream logFile_; // host.log, open while the host lives; each line flushed as it is written
    std::atomic<std::uint32_t> failedLayoutsAndScripts_{0};
    std::uint64_t frames_ = 0;
    std::uint64_t frameLimit_ = 0;
    int frameDepth_ = 0;
    bool starting_ = false; // inside OnEngineInitialized
    bool quit_ = false;
    std::string stopMessage_;
};

} // namespace host
