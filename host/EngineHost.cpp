/*
 * Runs a client shell outside its engine. The constructor sets up clock, log and interfaces;
 * LoadModule or AttachInProcess then gives the shell the master database, Start initialises it,
 * and RunFrame is called once per frame until a quit is requested. Input goes through the window
 * and the shell's key callbacks, while messages to the client wait in a locked queue for the next
 * frame pass. Frames may nest, since a modal loop in the shell can call RunFrame again, so
 * frameDepth_ decides what happens only in the outermost one.
 */
#include "host/EngineHost.h"

#include "host/Scenario.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include "host/BitMessage.h"
#include "host/HostDisplay.h"
#include "host/HostFigure.h"
#include "host/HostInterfaces.h"
#include "host/Scenario.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"

namespace host {

EngineHost::EngineHost(HostOptions options)
    : options_(std::move(options)), framebuffer_(options_.width, options_.height) {
    framebuffer_.SetThreads(options_.rasterThreads);
#ifdef ZOR_EFFECTS_MODULE
    if (options_.effectsModule.empty()) options_.effectsModule = ZOR_EFFECTS_MODULE;
#endif
    if (options_.fixedClock) {
        clock_ = std::make_unique<platform::SteppedClock>(1000);
        platform::SetClock(clock_.get());
    }
    // Read after the stepped clock is installed, so that later differences are taken on one and
    // the same clock.
    startTicks_ = lastFrameTicks_ = platform::GetTickCountMs();
    // Draws the framebuffer recorded may still read texels the module is about to write or free.
    textures_.SetTexelsWatcher([this](const std::uint8_t* texels, std::shared_ptr<const void> freed) {
        if (freed)
            framebuffer_.TexelsFreed(texels, std::move(freed));
        else
            framebuffer_.TexelsChanging(texels);
    });
    if (!options_.clientFolder.empty()) {
        platform::PathResolver::Instance().SetClientFolder(options_.clientFolder);
        textures_.SetClientFolder(options_.clientFolder);
    }
    if (!options_.outFolder.empty()) {
        platform::CreateDirectories(options_.outFolder);
        logPath_ = OutPath("host.log");
        logFile_.open(logPath_, std::ios::trunc);
    }
    // Made after the members above are set up, since the interfaces are given this host.
    interfaces_ = std::make_unique<HostInterfaces>(*this);
    interfaces_->Register(master_, options_.omitInterfaces);
}

// The order matters: the shell is shut down while its code is still loaded, then the module goes,
// then the messages nobody will collect. The interfaces leave master_ while both still exist.
EngineHost::~EngineHost() {
    Shutdown();
    UnloadModule();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        for (auto* m : queue_) m->Release();
        queue_.clear();
    }
    interfaces_->Withdraw(master_);
    // The platform layer holds a bare pointer to clock_, so it must let go before the member is
    // destroyed.
    if (clock_) platform::SetClock(nullptr);
}

engine::IEngineWindow& EngineHost::Window() {
    return interfaces_->window;
}

// Refuses while a module or shell is present; call UnloadModule first. The log sink goes in before
// dlopen because the module's static initialisers may already print. The optional exports may be
// missing and then stay null, but without the attach function the load fails.
bool EngineHost::LoadModule(const std::string& path) {
    if (module_ || shell_) return false;
    if (path.empty() || path[0] != '/') {
        Log("Module path is not absolute: " + path);
        return false;
    }
    // The module's platform layer hands its lines to this program's log (platform/Log.h), from its
    // start on: they are the module's lines, under the rule for its error lines.
    platform::SetLogSink([this](const std::string& line) { ModuleLine(line); });
    // RTLD_NOW makes an unresolved function fail here instead of at its first call in some later
    // frame; RTLD_LOCAL keeps the module's symbols from resolving those of libraries loaded later.
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        // Fetched at once, as another dl call could replace the message.
        const char* error = dlerror();
        platform::SetLogSink(nullptr);
        Log("Cannot load module " + path + ": " + (error ? error : "unknown error"));
        return false;
    }
    auto attach = reinterpret_cast<engine::SetMasterDatabaseFn>(dlsym(module_, engine::kSetMasterDatabaseSymbol));
    if (!attach) {
        Log("Module has no SetMasterDatabase: " + path);
        UnloadModule();
        return false;
    }
    Log("Loaded module " + path);
    // The data layer beside the module has a platform layer of its own: its lines come here.
    dataLogSink_ = reinterpret_cast<DataLogSinkSetter>(dlsym(module_, "DataLayerSetLogSink"));
    // The data layer now holds a pointer to this host, which UnloadModule takes back before
    // closing the library.
    if (dataLogSink_) dataLogSink_(&EngineHost::DataLayerLine, this);
    if (auto writer = reinterpret_cast<Scenario::ItemWriter>(dlsym(module_, "DataLayerWriteItemField")))
        Scenario::SetItemWriter(writer);
    webQueriesFetching_ =
        reinterpret_cast<engine::WebQueriesFetchingFn>(dlsym(module_, engine::kWebQueriesFetchingSymbol));
    hudQuery_ = reinterpret_cast<engine::HudQueryFn>(dlsym(module_, engine::kHudQuerySymbol));
    // Attaching lets the module put its shell into master_, where FinishAttach looks for it.
    attach(&master_);
    return FinishAttach();
}

// No library handle is kept on this path, so UnloadModule only drops the shell pointer.
bool EngineHost::AttachInProcess(engine::SetMasterDatabaseFn attach, engine::WebQueriesFetchingFn webQueriesFetching) {
    if (!attach || shell_) return false;
    webQueriesFetching_ = webQueriesFetching;
    attach(&master_);
    return FinishAttach();
}

bool EngineHost::FinishAttach() {
    shell_ = static_cast<engine::IClientShell*>(master_.Find("IClientShell.Default"));
    if (!shell_) {
        // The module stays loaded after this failure, so another LoadModule is refused until
        // UnloadModule has run.
        Log("The module offers no IClientShell.Default");
        return false;
    }
    Log(std::string("Attached client shell ") + shell_->GetClassName());
    return true;
}

bool EngineHost::AskHud(const std::string& question, std::string& answer) {
    if (!hudQuery_ || !shell_) {
        answer = "the module answers no questions about its HUD";
        return false;
    }
    char buffer[16384];
    const int answered = hudQuery_(question.c_str(), buffer, sizeof buffer);
    // Ends the text whatever the module wrote, which limits an answer to 16383 characters.
    buffer[sizeof buffer - 1] = 0;
    answer = buffer;
    return answered != 0;
}

// Static because the sink is a plain C function pointer; user is the host that LoadModule passed
// along with it.
void EngineHost::DataLayerLine(const char* line, void* user) {
    if (line && user) static_cast<EngineHost*>(user)->Log(line);
}

// Every pointer into the module is dropped before dlclose, as a call through one afterwards would
// jump into unmapped code. The shell's own shutdown callback is not made here: call Shutdown
// first. The log sink is removed after dlclose, so lines printed by the module's static
// destructors are still logged.
void EngineHost::UnloadModule() {
    shell_ = nullptr;
    if (module_) {
        if (dataLogSink_) dataLogSink_(nullptr, nullptr);
        dataLogSink_ = nullptr;
        Scenario::SetItemWriter(nullptr); // its code goes with the module
        webQueriesFetching_ = nullptr;
        hudQuery_ = nullptr;
        dlclose(module_);
        module_ = nullptr;
        platform::SetLogSink(nullptr);
        Log("Unloaded module");
    }
}

engine::LTRESULT EngineHost::Start() {
    if (!shell_) return engine::LT_NOTINITIALIZED;
    engine::RenderMode mode;
    mode.width = framebuffer_.Width();
    mode.height = framebuffer_.Height();
    // A frame the start-up runs (a modal box's loop) is a nested one, as frames run inside a frame are.
    starting_ = true;
    const engine::LTRESULT result = shell_->OnEngineInitialized(&mode, 0);
    starting_ = false;
    // Set even when initialisation fails, so that Shutdown still gives the shell its
    // OnEngineShutdown.
    started_ = true;
    Log("OnEngineInitialized returned " + std::to_string(result));
    if (result != engine::LT_OK) {
        // The empty text asks for a quit without setting a stop message.
        RequestQuit("");
        return result;
    }
    // The window is shown at its size (SIZE_RESTORED), as a real window reports once it appears.
    Window().SendMessage(engine::kWmSize, 0, engine::MakePointParam(framebuffer_.Width(), framebuffer_.Height()));
    std::uint32_t unused = 0;
    shell_->OnEngineEvent(engine::kEventRenderInit, &unused);
    shell_->OnEngineEvent(engine::kEventActivated, &unused);
    return result;
}

// One pass goes in a fixed order: time, particles, hook, input, messages, then the shell's frame
// and its display. What the hook queues or types is therefore seen by the OnFrame of the same
// pass. The journal is emptied at each pass, nested ones included.
void EngineHost::RunFrame() {
    if (!shell_) return;
    ++frameDepth_;
    ++frames_;
    {
        std::lock_guard<std::mutex> lock(frameCallsMutex_);
        frameCalls.clear();
    }
    // Nested frames leave the stepped clock alone, so a modal loop inside a frame takes no time on
    // it. A frame run from the start-up has depth 1 and does advance it.
    if (clock_ && frameDepth_ == 1) clock_->Advance(options_.frameMs);
    const std::uint32_t now = platform::GetTickCountMs();
    // Unsigned subtraction survives the wrap of the 32-bit tick count: from 0xFFFFFFF0 to 0x10
    // gives 32 ms, or 0.032 s.
    frameSeconds_ = float(std::uint32_t(now - lastFrameTicks_)) / 1000.0f;
    lastFrameTicks_ = now;
    if (interfaces_ && frameDepth_ == 1) interfaces_->client.AgeParticles(frameSeconds_);
    if (frameHook_) frameHook_(frames_);
    if (display_) display_->PumpInput();
    DeliverQueued();
    shell_->OnFrame();
    if (display_) display_->Present();
    // starting_ is tested as well because a frame run inside OnEngineInitialized has depth 1 and
    // would otherwise pass for an outermost one.
    if (frameLimit_ && (frameDepth_ > 1 || starting_) && frames_ >= frameLimit_) {
        quit_ = true;
        Log("A modal loop ran past the frame limit; quitting");
    }
    --frameDepth_;
}

void EngineHost::DeliverQueued() {
    // Only what is queued now; messages queued during delivery wait for the next pass.
    std::deque<engine::MessageReader*> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The swap keeps the lock short: handlers run without it, so they can queue messages
        // themselves without a deadlock.
        batch.swap(queue_);
    }
    for (engine::MessageReader* message : batch) {
        // Rewound so that the shell reads from the first bit.
        message->Seek(0);
        if (shell_) shell_->OnEngineMessage(message);
        // Gives up the queue's reference, also when there is no shell to deliver to.
        message->Release();
    }
}

void EngineHost::Shutdown() {
    if (!shell_ || !started_) return;
    started_ = false;
    shell_->OnEngineShutdown();
    Log("OnEngineShutdown done");
}

void EngineHost::QueueToClient(engine::MessageReader* message) {
    if (!message) return;
    // The engine keeps its own copy so the sender may go on reading or release its reader.
    engine::MessageReader* copy = message->SubReader(0);
    std::lock_guard<std::mutex> lock(queueMutex_);
    // The queue owns this reference until DeliverQueued or the destructor releases it.
    queue_.push_back(copy);
}

std::size_t EngineHost::PendingToClient() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

void EngineHost::RecordSent(engine::MessageReader* message, std::uint32_t flags) {
    SentMessage sent;
    sent.bytes = MessageBytes(*message);
    sent.bits = message->BitSize();
    sent.flags = flags;
    sent.frame = frames_;
    // The ids are taken through a separate reader over the recorded bytes, so taking them does not
    // move the read position of the sender's message.
    engine::MessageReader* r = NewMessageReader(sent.bytes.data(), sent.bits);
    sent.engineClass = r->TakeBits(32);
    if (sent.engineClass == 6 || sent.engineClass == 7) sent.gameId = r->TakeBits(32);
    r->Release();
    sent_.push_back(sent);
    // The observer gets the stored element, after it has been added, so Sent() already includes
    // it.
    if (sentObserver_) sentObserver_(sent_.back());
}

// The window gets the key before the shell does; KeyUp keeps the same order.
void EngineHost::KeyDown(std::uint32_t vk) {
    Window().SendMessage(engine::kWmKeyDown, vk, 0);
    if (shell_) shell_->OnKeyPressed(vk, 1);
}

void EngineHost::KeyUp(std::uint32_t vk) {
    Window().SendMessage(engine::kWmKeyUp, vk, 0);
    if (shell_) shell_->OnKeyReleased(vk);
}

// The shell sees the command as active only during this call. With 7 held through HoldCommand,
// Command(12, {5}) shows it 5, 7 and 12, and afterwards only 7 is left.
void EngineHost::Command(std::uint32_t command, const std::vector<std::uint32_t>& held) {
    auto* client = static_cast<HostClient*>(Master().Find("ILTClient.Default"));
    if (!client || !shell_) return;
    client->activeCommands = std::set<std::uint32_t>(held.begin(), held.end());
    client->activeCommands.insert(heldCommands_.begin(), heldCommands_.end());
    client->activeCommands.insert(command);
    shell_->OnCommandStart(command);
    client->activeCommands = heldCommands_;
}

void EngineHost::HoldCommand(std::uint32_t command, bool hold) {
    if (hold)
        heldCommands_.insert(command);
    else
        heldCommands_.erase(command);
    // Applied at once, so the shell's next query sees the change without waiting for a frame.
    if (auto* client = static_cast<HostClient*>(Master().Find("ILTClient.Default")))
        client->activeCommands = heldCommands_;
}

void EngineHost::Char(std::uint32_t code) {
    Window().SendMessage(engine::kWmChar, code, 1);
}

void EngineHost::Mouse(std::uint32_t message, int x, int y, std::int32_t wheel) {
    std::uintptr_t wParam = 0;
    if (message == engine::kWmMouseWheel)
        wParam = std::uintptr_t(std::uint32_t(std::uint16_t(std::int16_t(wheel))) << 16);
    // The system cursor follows the mouse.
    interfaces_->window.cursorX = x;
    // Set before the message is sent, so a handler that asks for the cursor finds it at the new
    // place.
    interfaces_->window.cursorY = y;
    Window().SendMessage(message, wParam, engine::MakePointParam(x, y));
}

void EngineHost::RequestQuit(const std::string& message) {
    quit_ = true;
    if (!message.empty()) {
        stopMessage_ = message;
        Log("StopEngine: " + message);
    }
}

// The shell answers through the event's parameter: it starts at 0, and any other value left there
// holds the quit back. Without a shell nothing can object.
bool EngineHost::ShellLetsQuit() {
    if (!shell_) return true;
    std::uint32_t held = 0;
    shell_->OnEngineEvent(engine::kEventQuitQuery, &held);
    if (!held) return true;
    if (quitHeldObserver_) quitHeldObserver_();
    return false;
}

std::uint32_t EngineHost::ElapsedMs() {
    return platform::GetTickCountMs() - startTicks_;
}

void EngineHost::StepClock(std::uint32_t ms) {
    if (clock_) clock_->Advance(ms);
}

bool EngineHost::WaitForWebAnswers(std::uint32_t maxMs) {
    // Real time, not the stepped clock: the answers come from outside the client. The frames stand still
    // meanwhile, so no screen starts a query during the pause: once none is fetching, there is nothing
    // more to wait for.
    constexpr std::uint32_t kPollMs = 10;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    if (!webQueriesFetching_) {
        // With no way to ask, the whole pause is slept through and counts as success.
        std::this_thread::sleep_until(deadline);
        return true;
    }
    for (;;) {
        std::uint32_t started = 0;
        // Asked before the deadline is looked at, so even maxMs 0 checks once, and answers that
        // arrive during the last sleep still count.
        const int fetching = webQueriesFetching_(&started);
        if (fetching == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            Log("Web answers still missing after " + std::to_string(maxMs) + " ms (" + std::to_string(fetching) +
                " of " + std::to_string(started) + " queries fetching)");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

namespace {

constexpr std::uint16_t kSpriteObjectType = 3;

} // namespace

// The sprite file is read and parsed before a handle is taken, so a refused file leaves neither an
// object nor a used-up number.
engine::HOBJECT EngineHost::CreateObject(const engine::ObjectCreateRecord& record) {
    std::unique_ptr<HostSpriteControl> sprite;
    if (record.objectType == kSpriteObjectType) {
        // strnlen because a name may fill its fixed array with no terminator.
        const std::string name(record.fileNames[0], strnlen(record.fileNames[0], sizeof record.fileNames[0]));
        std::string text;
        HostSpriteFile file;
        std::string error;
        if (!platform::ReadWholeFile(platform::PathResolver::Instance().Resolve(name), text)) {
            Log("Sprite file not found: " + name);
            return engine::kNullObject;
        }
        if (!HostSpriteFile::Parse(text, file, error)) {
            Log("Sprite file " + name + " refused: " + error);
            return engine::kNullObject;
        }
        sprite = std::make_unique<HostSpriteControl>(std::move(file), textures_);
    }
    HostObject o;
    o.type = record.objectType;
    o.flags[0] = record.flags;
    o.flags[1] = record.flags2;
    o.position = record.position;
    o.rotation = record.rotation;
    o.scale = record.scale;
    o.fileName = std::string(record.fileNames[0], strnlen(record.fileNames[0], sizeof record.fileNames[0]));
    o.textureName = std::string(record.textureNames[0], strnlen(record.textureNames[0], sizeof record.textureNames[0]));
    // Must come before the copy into objects_ below, or the stored object would lack its sockets.
    if (HostFigure::IsFigure(o)) HostFigure::GiveSockets(o);
    // Handles count up from 1, and DeleteObject does not give them back, so a stale handle does
    // not come to mean a newer object.
    const engine::HOBJECT handle = nextObject_++;
    objects_[handle] = o;
    if (sprite) sprites_[handle] = std::move(sprite);
    return handle;
}

engine::ILTSpriteControl* EngineHost::SpriteControl(engine::HOBJECT object) {
    auto it = sprites_.find(object);
    return it == sprites_.end() ? nullptr : it->second.get();
}

bool EngineHost::DeleteObject(engine::HOBJECT object) {
    if (!objects_.count(object)) return false;
    // The shell is told while the object is still in objects_, so its callback can look it up one
    // last time.
    if (shell_) shell_->OnObjectRemoved(object);
    objects_.erase(object);
    sprites_.erase(object);
    if (interfaces_) interfaces_->client.ForgetSceneObject(object);
    if (localPlayer == object) localPlayer = 0;
    return true;
}

HostObject* EngineHost::Object(engine::HOBJECT object) {
    auto it = objects_.find(object);
    return it == objects_.end() ? nullptr : &it->second;
}

// One lock covers the list, the echo and the file, so all three show the lines in the same order.
// The flush leaves each line in the file even if the process dies right after.
void EngineHost::Log(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.push_back(line);
    if (options_.echo) std::cout << line << '\n';
    if (logFile_.is_open()) logFile_ << line << '\n' << std::flush;
}

std::vector<std::string> EngineHost::LogLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return log_;
}

void EngineHost::ClearLog() {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.clear();
}

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    // A text shorter than the prefix compares unequal, so no length check is needed.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool EndsWith(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

} // namespace

// Every line is logged, but fewer are errors and fewer still are counted. "LoadUi a failed" and
// "Error, Screen a" are both errors and counted; "Error, Sound a" is an error only; "Add a To
// Screen" is neither.
void EngineHost::ModuleLine(const std::string& line) {
    Log(line);
    const bool factory = (StartsWith(line, "LoadUi ") && EndsWith(line, " failed")) ||
                         (StartsWith(line, "Add ") && EndsWith(line, " To Screen failed"));
    if (!factory && !StartsWith(line, "Error")) return;
    if (options_.errorsToStderr) std::cerr << line + '\n'; // one write: other threads log too
    if (factory || StartsWith(line, "Error, Layout ") || StartsWith(line, "Error, Run Script Failed ") ||
        StartsWith(line, "Error, Screen "))
        ++failedLayoutsAndScripts_;
}

std::string EngineHost::OutPath(const std::string& fileName) const {
    if (options_.outFolder.empty()) return fileName;
    return options_.outFolder + "/" + fileName;
}

// DeleteObject leaves names in place, so a name whose object is gone is caught here and answers
// null.
engine::HOBJECT EngineHost::NamedObject(const std::string& name) const {
    const auto it = namedObjects_.find(name);
    return it == namedObjects_.end() || !objects_.count(it->second) ? engine::kNullObject : it->second;
}

void EngineHost::NoteFrameCall(const char* call) {
    std::lock_guard<std::mutex> lock(frameCallsMutex_);
    frameCalls.push_back(call);
}

// Only a name that passes as a single path component is joined to the output folder, so the
// picture cannot land elsewhere. A refused name is logged and nothing is written.
bool EngineHost::SavePresentedScreenshot(const std::string& fileName) {
    if (!platform::IsSafePathComponent(fileName)) {
        Log("Refused screenshot name: " + fileName);
        return false;
    }
    const std::string path = OutPath(fileName);
    const bool ok = framebuffer_.SavePresentedPng(path);
    Log((ok ? "Saved " : "Could not save ") + path);
    return ok;
}

bool EngineHost::SaveScreenshot(const std::string& fileName) {
    if (!platform::IsSafePathComponent(fileName)) {
        Log("Refused screenshot name: " + fileName);
        return false;
    }
    const std::string path = OutPath(fileName);
    // Saves the framebuffer as it is now, which may be a frame still being drawn;
    // SavePresentedScreenshot takes the last flipped one.
    const bool ok = framebuffer_.SavePng(path);
    Log((ok ? "Saved " : "Could not save ") + path);
    return ok;
}

} // namespace host
