/*
 * Drives the client from the engine's callbacks. OnEngineInitialized runs the start-up steps in a
 * fixed order and ends with a non-zero result when a step the client needs fails. From then on
 * OnFrame advances timers, input, camera and HUD and calls Render, which draws the world and then
 * the HUD under the render lock shared with the loading screen's thread. Flags such as active_,
 * inWorld_ and deviceLost_ carry state from one callback or frame to the next. OnEngineShutdown
 * takes things down through one ordered list of steps.
 */
#include "shelltop/CZorClientShell.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTeamManage.h"
#include "engine/EngineWindow.h"
#include "engine/ILTDrawPrim.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/screens/DialogPPIHelper.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "screens/LevelLoadingThread.h"
#include "game/screens/ModelPictureList.h"
#include "game/common/PooledObjectFactory.h"
#include "game/screens/UIProfiles.h"
#include "GuiInterfaces/settings/ApplyStoredSettings.h"
#include "game/settings/GameOptions.h"
#include "game/settings/GuideOptions.h"
#include "game/settings/SystemSettings.h"
#include "GuiInterfaces/team/TeamGuiProxy.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "GuiInterfaces/login/DlgHarrierLogin.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "hudlib/HideAllLoginDialogs.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDScriptHost.h"
#include "platform/Clock.h"
#include "platform/CrtRandom.h"
#include "platform/Format.h"
#include "platform/PathResolver.h"
#include "scene/ActionRules.h"
#include "scene/AutoPathRoute.h"
#include "scene/CAStarTools.h"
#include "scene/CAudioManager.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraControllerRegistry.h"
#include "scene/CameraMgr.h"
#include "scene/ClientModelSet.h"
#include "scene/DebugLineSet.h"
#include "scene/EffectShaderMgr.h"
#include "scene/InterfaceFXMgr.h"
#include "scene/PlayerMgr.h"
#include "scene/SFXMgr.h"
#include "scene/sfx/SwitchListFX.h"
#include "scene/StreamVolumePlayer.h"
#include "scene/WorldObjectMgr.h"
#include "services/cmdline/ParseCommandLine.h"
#include "services/crypto/CipherKeys.h"
#include "services/timers/IntervalTimerList.h"
#include "services/web/WebQueryService.h"
#include "shell/ConsoleVariables.h"
#include "shell/CursorMgr.h"
#include "shelltop/EngineServiceLinks.h"
#include "shell/EngineInterfaces.h"
#include "shell/KeyBindings.h"
#include "shell/KeyStates.h"
#include "shelltop/MainWindowHook.h"
#include "shelltop/MakeHUDPostInitSteps.h"
#include "shelltop/MakeHUDShellLinks.h"
#include "shell/PromptService.h"
#include "shelltop/SceneSingletons.h"
#include "shell/ScopeTimer.h"
#include "shell/RenderLock.h"
#include "shell/ScopedLock.h"
#include "shelltop/UpdaterLauncher.h"
#include "shelltop/WorldMouseInput.h"
#include "game/maps/MapPackWatcher.h"
#include "game/mall/MallGoodsCache.h"

// Set by the constructor and cleared by the destructor, so it is null while no shell exists.
CZorClientShell* g_pZorClientShell = nullptr;

namespace {

// Cleared by the first frame of the process.
bool g_firstFrame = true;
// The colour every clear of the frame uses.
engine::LTRGBColor g_clearColor{0, 0, 0, 255};

constexpr std::uint32_t kRenderStatusPartnerLogin = 94; // '^'
constexpr std::uint32_t kRenderStatusDeviceLost = 95;   // '_'
constexpr std::uint32_t kGameMessageAutoPathMap = 378;  // INLMSG_AUTOPATH_MAP
constexpr std::uint32_t kGameMessageEnterWorld = 5;     // INLMSG_C2C_ENTER_WORLD
constexpr std::uint32_t kGameMessageWorldLoaded = 6;    // INLMSG_C2C_WORLD_LOADED
constexpr std::uint32_t kEngineClassToServer = 6;
constexpr std::uint32_t kEngineClassToClient = 7;
constexpr std::uint32_t kStartGameRequestType = 4;
// The start-game request is a flat byte record: the type in bytes 0 to 3, the world name in bytes
// 4 to 103 and a flag from byte 416. StartWorld fills these and leaves the rest zero.
constexpr std::size_t kStartGameWorldOffset = 4;
constexpr std::size_t kStartGameWorldBytes = 100;
constexpr std::size_t kStartGameFlagOffset = 416;

// The text of a console variable; false when the engine has no variable of that name.
bool ConsoleText(const char* name, std::string& text) {
    if (!g_pLTClient) return false;
    const engine::HCONSOLEVAR variable = g_pLTClient->FindConsoleVariable(name);
    if (!variable) return false;
    const char* value = g_pLTClient->ConsoleVariableText(variable);
    // A variable without text counts as found, with empty text. On false `text` keeps what the
    // caller put in, which StartWorld relies on for its empty world name.
    text = value ? value : "";
    return true;
}

// `value` is written only when the variable exists; otherwise the caller's starting value stays.
bool ConsoleFloat(const char* name, float& value) {
    if (!g_pLTClient) return false;
    const engine::HCONSOLEVAR variable = g_pLTClient->FindConsoleVariable(name);
    if (!variable) return false;
    value = g_pLTClient->ConsoleVariableFloat(variable);
    return true;
}

// The file-name part: the text after the last "/", or when there is none after the last "\".
std::string FileNamePart(const std::string& path) {
    // "worlds/town" and "worlds\town" both give "town". A backslash is looked for only when there
    // is no slash, so "a/b\c" gives "b\c".
    std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The process command line as one text (words with blanks quoted).
std::string ProcessCommandLine() {
    std::string raw;
    // The system ends each argument with a zero byte. Arguments game, -w and my map become: game
    // -w "my map".
    platform::ReadWholeFile("/proc/self/cmdline", raw);
    std::string line;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        // Covers a last argument without its closing zero byte.
        if (end == std::string::npos) end = raw.size();
        const std::string word = raw.substr(start, end - start);
        if (!line.empty()) line += ' ';
        line += word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
        start = end + 1;
    }
    return line;
}

// Stops the engine but returns to the caller, so Render still goes through its closing calls after
// an error in the middle of a frame.
void PrintFrameError(const char* text) {
    if (!g_pLTClient) return;
    g_pLTClient->ConsolePrint(text);
    g_pLTClient->StopEngine();
}

} // namespace

CZorClientShell::CZorClientShell() : soundSamples_(100) {
    // The lock is registered before the shell is published, so code that finds the shell can
    // already find its lock.
    renderLock_ = NewLock();
    SetRenderLock(renderLock_);
    g_pZorClientShell = this;
    SetClientShellServices(this);
}

CZorClientShell::~CZorClientShell() {
    // No redraw thread may outlive the lock it draws under, and no map outlives the shell.
    if (LevelLoadingThread* loading = LevelLoadingThread::Existing()) loading->Reset();
    // Unregistered before it is deleted, so GetRenderLock() does not hand out a dead lock. The
    // comparison, like the two below, leaves alone a registration that another shell has made
    // since.
    if (GetRenderLock() == renderLock_) SetRenderLock(nullptr);
    DeleteLock(renderLock_);
    renderLock_ = nullptr;
    if (g_pZorClientShell == this) g_pZorClientShell = nullptr;
    if (GetClientShellServices() == this) SetClientShellServices(nullptr);
}

void CZorClientShell::Report(const char* text) {
    // The log file gets the line even while there is no engine interface.
    debugLog_.WriteLine(text);
    if (g_pLTClient) g_pLTClient->DebugPrint(text);
}

// ---------------------------------------------------------------------------------------------------
// Start-up

engine::LTRESULT CZorClientShell::CheckEngineVersion() {
    std::uint8_t record[engine::kEngineInfoSize] = {};
    const std::uint32_t size = engine::kEngineInfoSize;
    // The record starts with its own size, which must be in place before the engine is asked to
    // fill it.
    std::memcpy(record, &size, sizeof size);
    if (g_pLTClient->GetEngineInfo(record) != engine::LT_OK) return 1;
    std::uint32_t version = 0;
    std::memcpy(&version, record + engine::kEngineInfoVersionOffset, sizeof version);
    // Both a failed query and a different version answer 1, which the start-up treats alike.
    return version == engine::kEngineVersion ? 0 : 1;
}

engine::LTRESULT CZorClientShell::OnEngineInitialized(engine::RenderMode* mode, std::uint32_t) {
    if (!g_pLTClient || !mode) return engine::LT_NOTINITIALIZED;
    Report("OnEngineInitialized");
    ScopeTimer timer("OnEngineInitialized");

    ParseCommandLine(ProcessCommandLine().c_str());
    // The keys shared with the peers, before anything enciphered is read; a missing file keeps the built-in ones.
    CipherKeys::Load();
    // Must come before the g_cv... variables are read further down, such as the default font.
    RegisterConsoleVariables();

    if (CheckEngineVersion() != 0) {
        shell::FatalShutdown(1, "Program is out of date...");
        return 1;
    }
    // The optional profiler module is not loaded.

    // Attribute files come from the engine's resource tree and HUD textures from its texture interface.
    EngineServiceLinks::InstallAttributeAccess(g_pLTClient);
    EngineServiceLinks::InstallHUDTextures(g_pLTTexInterface);

    CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml");
    InstallMainWindowHook();

    // A non-zero result is passed to the engine unchanged and ends the start-up before sound,
    // rendering and the HUD are touched.
    if (const engine::LTRESULT missing = shell::CheckEngineInterfaces()) return missing;

    CAudioManager::Instance().Init(44100, 32);
    // The audio options' defaults until the options apply their own: music on at 20 %.
    CAudioManager::Instance().SetEnabled(true);
    CAudioManager::Instance().SetVolumePercent(20);
    // Writes the stored options into `mode`, which InitRender, PreInitHUD and InitSingle then use
    // for the screen size.
    ApplyVideoOptions(mode);

    if (const engine::LTRESULT result = InitRender(mode)) {
        shell::FatalShutdown(result, "Initialize Render failed!");
        return result;
    }

    CameraControllerRegistry_Instance().Init();
    CameraMgr_Instance().CreateCamera();
    int lastDistance = 0;
    // The distance comes from the SaveCameraDistance step of the last shut-down. It can be
    // restored only once the camera has been created.
    if (g_ProfileSystem && g_ProfileSystem->GetSetting("LastCameraDist", lastDistance))
        CameraMgr_Instance().RestoreLastDistance(lastDistance);

    LoadDataTemplate();

    // The HUD reaches the engine through its manager: nested frames, console, time, sprite objects and
    // primitive drawing. Its input-method context starts detached from the main window.
    EngineServiceLinks::AttachHUDManager(g_pLTClient, g_pLTDrawPrim);
    // Every HUD sound (buttons, check boxes, dialogs shown and hidden) is an interface sound.
    CHUDManager_Instance().SetPlaySoundHook([](int soundId) {
        // The manager is looked up at each sound, so the hook does nothing while there is none.
        if (ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance()) sounds->PlaySound(soundId, 0, -1, 0);
    });
    // Keys the HUD asks about while they are held (Ctrl over dropped items, ...) are the shell's key states.
    CHUDManager_Instance().SetKeyDownHook([](int key) { return key >= 0 && GetKeyState(std::uint32_t(key)) != 0; });
    CHUDManager_Instance().CreateIMEContext();
    InterfaceFXMgr_Instance().Init();

    Report("Init HUD...");
    {
        std::string defaultFont;
        if (g_cvDefaultFont.IsUsable() && g_cvDefaultFont.GetText()) defaultFont = g_cvDefaultFont.GetText();
        // Called later by the HUD resources: false tells them that no setting is available and
        // leaves `minutes` alone.
        CHUDRes_Instance().SetFontUpdateFreqReader([](float& minutes) {
            if (!g_cvFontUpdateFreq.IsUsable()) return false;
            minutes = g_cvFontUpdateFreq.GetFloat(0.0f);
            return true;
        });
        // The shell links and script services are set before PreInitHUD, so they are there from
        // the HUD's first step.
        CHUDInterface_Instance().SetShellLinks(MakeHUDShellLinks());
        SetHUDScriptServices(MakeHUDScriptServices());
        // Each part has a block of its own so that its timer prints when that part ends, also when
        // the part fails and returns.
        ScopeTimer pre("PreInitHUD");
        if (!CHUDInterface_Instance().PreInitHUD(mode->width, mode->height, defaultFont.c_str())) return 1;
    }
    {
        ScopeTimer init("InitHUD");
        if (!CHUDInterface_Instance().InitHUD()) return 1;
    }
    {
        ScopeTimer guides("InitGuideSystem");
        InitGuideSystem();
    }

    Report("StartGame...");
    // The engine has to accept the start request before sound, connection and scene objects are
    // set up; its error code is returned as it is.
    if (const engine::LTRESULT result = StartWorld()) return result;

    InitSoundMisc();
    ConnectToServer();
    InitSingle(mode);

    Report("PostInitHUD");
    {
        ScopeTimer post("PostInitHUD");
        // The steps are handed over first because PostInitHUD is the call that needs them.
        CHUDInterface_Instance().SetPostInitSteps(MakeHUDPostInitSteps());
        if (!CHUDInterface_Instance().PostInitHUD()) return 1;
    }

    BringMainWindowToFront();
    // InitSingle has reached the shader manager and given it the screen size by now, so its
    // reflection texture can be passed to the engine.
    if (EffectShaderMgr* shaders = EffectShaderMgr_Existing())
        g_pLTClient->SetReflectionTarget(shaders->ReflectionTexture());
    RunGameConfig();
    return 0;
}

void CZorClientShell::BringMainWindowToFront() {
    engine::IEngineWindow* window = GetMainWindow();
    // Without a window from the hook, the engine's own handle is asked for; when that fails too,
    // nothing is brought forward.
    if (!window) {
        void* handle = nullptr;
        if (g_pLTClient->GetEngineHandle("HWND", &handle) == engine::LT_OK)
            window = static_cast<engine::IEngineWindow*>(handle);
    }
    if (window) window->SetForeground();
}

void CZorClientShell::ApplyVideoOptions(engine::RenderMode* mode) {
    int depth = 0;
    // Each option replaces the engine's value only when one is stored; otherwise `mode` keeps what
    // the engine passed in.
    if (SystemSettings::GetScreenDepth(depth)) mode->bitDepth = depth;
    int width = 0, height = 0;
    if (SystemSettings::GetResolution(width, height)) {
        mode->width = width;
        mode->height = height;
    }
    // The stored switch has the opposite sense: 0 for windowed means full screen, which sets
    // mode->windowed to 0.
    const bool fullscreen = SystemSettings::GetWindowed() == 0;
    SetFullscreenFlag(fullscreen);
    mode->windowed = fullscreen ? 0 : 1;
    int samples = 0;
    if (SystemSettings::GetAntialiasing(samples))
        g_pLTClient->ExecuteConsoleLine(platform::FormatNarrow("AntiAliasFSOverSample %d", samples).c_str());
    int modelSize = 0;
    if (SystemSettings::GetModelDetail(modelSize))
        g_pLTClient->ExecuteConsoleLine(platform::FormatNarrow("VS_MODELS %d", modelSize).c_str());
}

engine::LTRESULT CZorClientShell::InitRender(engine::RenderMode* mode) {
    ScopeTimer timer("InitRender");
    // Width and height go in by address, so this call may change them before the engine receives
    // the mode; the depth goes in by value.
    SetDisplayModeForRender(&mode->width, &mode->height, mode->bitDepth);
    return g_pLTClient->SetRenderMode(*mode) != engine::LT_OK ? 1 : 0;
}

int CZorClientShell::LoadDataTemplate() {
    ScopeTimer timer("LoadDataTemplate");
    std::string extension;
    // The "DataType" variable can choose another extension for the data files; ".xds" applies only
    // when the variable does not exist.
    if (!ConsoleText("DataType", extension)) extension = ".xds";
    Report("Load Data Template");
    InitDataTemplate(extension.c_str(), g_pLTClient);
    DataLayerSetCommon(g_pLTCommon);
    return 1;
}

engine::LTRESULT CZorClientShell::StartWorld() {
    std::string world;
    ConsoleText("runworld", world);
    // Zero-filled, so the fields not written below are 0 and the world name is followed by a zero
    // byte.
    std::vector<std::uint8_t> request(engine::kStartGameRequestSize, 0);
    const std::uint32_t type = kStartGameRequestType;
    std::memcpy(&request[0], &type, sizeof type);
    // At most 99 bytes are copied into the 100-byte field: a name of 120 bytes loses its last 21,
    // and the final byte stays zero.
    const std::size_t length = std::min(world.size(), kStartGameWorldBytes - 1);
    std::memcpy(&request[kStartGameWorldOffset], world.data(), length);
    const std::uint32_t flag = 1;
    std::memcpy(&request[kStartGameFlagOffset], &flag, sizeof flag);
    return g_pLTClient->RequestStartGame(request.data(), request.size());
}

void CZorClientShell::InitSoundMisc() {
    ScopeTimer timer("InitSoundMisc");
    surfaceAttributes_.Init("Attributes\\Surface.txt");
    soundAttributes_.Init("Attributes//SoundButes.txt");
    clientSounds_.Init("Attributes\\ClientSnd.txt");
    // Failing sound is only reported; the client starts without it.
    if (soundSamples_.InitSound() != 0) Report("Init SoundSample Manager failed!");
    soundSamples_.SetGlobalSoundVolume(100);
}

int CZorClientShell::ConnectToServer() {
    // Without the variable or the game status object nothing is started, and the caller goes on
    // regardless.
    if (!g_pLTClient || !g_pLTClient->FindConsoleVariable("connect_to_server") || !g_pGameStatusSpec) return 0;
    float connect = 0.0f;
    ConsoleFloat("connect_to_server", connect);
    // Any non-zero value chooses the server; 0 goes on to local play below.
    if (connect != 0.0f) {
        g_pGameStatusSpec->OnGameStatusTick(0);
        return 1;
    }
    // Play without a server: straight into the world of "runworld".
    g_pGameStatusSpec->OnGameStatusTick(1);
    CameraMgr_Instance().SetController(1, 3);
    std::string world;
    ConsoleText("runworld", world);
    // Only file names are compared, so a different folder or slash style in the data still
    // matches: "worlds/town" finds a map stored as "maps\town".
    const std::string wanted = FileNamePart(world);
    // No world named names no map: the maps without a world file (the world map, the blank map) are no
    // place to stand in.
    if (g_pDataTemplate && !wanted.empty()) {
        for (const MapTemplate& map : g_pDataTemplate->GetMapTemplateList()) {
            if (FileNamePart(map.worldFile) != wanted) continue;
            // The map id is sent before the map is set locally. The first map with a matching
            // world file is taken and the search ends there.
            if (MessageWriterHolder message = NewGameMessage(kEngineClassToServer, kGameMessageAutoPathMap)) {
                message->PutBits(std::uint32_t(map.id), 32);
                SendToServer(message, 0);
            }
            MapManager::Instance().SetMap(&map, map.id);
            break;
        }
    }
    return 1;
}

void CZorClientShell::InitSingle(engine::RenderMode* mode) {
    ScopeTimer timer("InitSingle");
    // The scene objects are made first, so that the effects manager tested below can be given the
    // camera.
    SceneSingletons::Create(g_pLTClient);
    const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    if (g_pClientFXMgr) g_pClientFXMgr->SetCamera(camera);
    EffectShaderMgr& shaders = EffectShaderMgr_Instance();
    shaders.SetEyeObject(camera);
    // The reflection size follows the screen size that was really set, not the one the engine
    // first proposed.
    shaders.SetReflectionSize(mode->width, mode->height);
    InitKeyBindings();
}

void CZorClientShell::RunGameConfig() {
    // The file is optional: when it cannot be loaded, the start-up still succeeds.
    if (g_pLTClient->LoadConfigurationFile("gameconfig.cfg") != engine::LT_OK) return;
    float value = 0.0f;
    if (ConsoleFloat("DisplayMemoryLocalized", value))
        g_pLTClient->DebugPrint(platform::FormatNarrow("DisplayMemoryLocalized:%d", int(value)).c_str());
}

// ---------------------------------------------------------------------------------------------------
// Shut-down

std::vector<CZorClientShell::ShutdownStep> CZorClientShell::ShutdownSteps() {
    // The order of the list is the order of the shut-down. Session, player and camera steps come
    // while the managers they use still exist, and steps that free data come after those that save
    // it. Steps capturing `this` need the shell alive while they run.
    return {
        // The loading screen's thread draws the HUD, the chat views and the data they show: it stops before
        // any of them goes (a run that ends while a map loads).
        {"StopLoadingThread",
         [] {
             if (LevelLoadingThread* loading = LevelLoadingThread::Existing()) loading->Halt();
         }},
        {"HideAllLoginDialogs", [] { HideAllLoginDialogs(nullptr); }},
        {"LeaveGameSession", [this] { LeaveGameSession(); }},
        {"StopPlayerIfMoving", [this] { StopPlayerIfMoving(); }},
        {"SaveCameraDistance",
         [] {
             int distance = 0;
             // Written under the key that the start-up reads, and only when the camera manager has
             // a distance to give.
             if (g_ProfileSystem && CameraMgr_Instance().SaveLastDistance(distance)) {
                 g_ProfileSystem->SetSetting("LastCameraDist", distance);
                 g_ProfileSystem->Save();
             }
         }},
        {"StopVideoAndMusic",
         [] {
             if (StreamVolumePlayer* player = StreamVolumePlayer_Existing()) player->Stop();
             CAudioManager::Instance().Term();
         }},
        {"ReleaseSounds",
         [this] {
             // The sample manager goes before the attribute tables loaded beside it in
             // InitSoundMisc.
             soundSamples_.Term();
             surfaceAttributes_.Term();
             soundAttributes_.Term();
             clientSounds_.Term();
         }},
        {"ClearPreviewObject", [this] { previewObject_ = engine::kNullObject; }},
        {"ShutFeaturesDown",
         [] {
             // The bound option records keep the player's last switches.
             if (g_GameOptions.GetProfile()) g_GameOptions.Save();
             // A record without a profile has nowhere to save to and is skipped.
             if (g_GuideOptions.GetProfile()) g_GuideOptions.Save();
             GuideLabelSystem_Instance().Term();
             HeadGUIMgr_Instance().Term();
             // The map manager outlives the shell: the map it shows, its signs and pictures go with the
             // dialogs they were made for, so a shell started again shows its own first map.
             MapManager::Instance().Reset();
             // The layout is saved before Release drops the views it describes.
             ChatManager::Instance().SaveLayout();
             ChatManager::Instance().Release();
             CHUDScriptHost_Instance().Destroy();
             PooledObjectFactory_Instance()->ResetPools();
         }},
        // Web-query workers read nothing of the data layer, but none may outlive it or the module.
        {"CancelWebQueries", [] { WebQueryService::Instance().Shutdown(); }},
        {"FreeDataTemplate", [] { FreeDataTemplate(); }},
        {"DestroySceneSingletons",
         [] {
             CAStarTools_Destroy(); // its last save
             // The HUD effects go with the effects module the scene tear-down unloads.
             InterfaceFXMgr_Instance().Clear();
             // Comes after the path tools and HUD effects have let go of what they hold in the
             // scene.
             SceneSingletons_Destroy();
         }},
        {"RestoreWindow",
         [] {
             RestoreMainWindowProc();
             RestoreDisplayMode();
         }},
        {"LaunchUpdater", [] { UpdaterLauncher::Launch(); }},
        {"StopInterfaceEffects", [] { InterfaceFXMgr_Instance().Term(); }},
        // Nothing reads attribute files any more, and the HUD asks the engine nothing while it is going.
        // The HUD's textures stay until the HUD itself is gone (module tear-down).
        {"CutEngineLinks",
         [] {
             // The timers are cleared first, so no timed callback is left to use the links removed
             // below.
             IntervalTimerList::Instance().Clear();
             EngineServiceLinks::RemoveAttributeAccess();
             EngineServiceLinks::DetachHUDManager();
             // The hooks lead to the shell's sounds and key states, and the HUD lives longer than
             // this list, so they are taken out here.
             CHUDManager_Instance().SetPlaySoundHook(nullptr);
             CHUDManager_Instance().SetKeyDownHook(nullptr);
         }},
    };
}

void CZorClientShell::OnEngineShutdown() {
    // The steps report nothing back, so a step that finds nothing to do does not hold up the next.
    for (const ShutdownStep& step : ShutdownSteps()) step.run();
}

// ---------------------------------------------------------------------------------------------------
// Engine events, world entry and exit, sessions

engine::LTRESULT CZorClientShell::OnEngineEvent(std::uint32_t event, std::uint32_t* outValue) {
    switch (event) {
        case engine::kEventRenderInit:
            if (g_pLTClient) g_pLTClient->ConsolePrint("OnRenderInit\n");
            break;
        case engine::kEventRenderTerm:
            // The key states are cleared along with the flag, so a key held at this moment is not
            // still seen as down when rendering returns.
            active_ = 0;
            ClearKeyStates();
            break;
        case engine::kEventRenderReady:
            active_ = 1;
            break;
        case engine::kEventDeactivated:
            CAudioManager::Instance().OnDeactivate();
            active_ = 0;
            break;
        case engine::kEventActivated:
            OnAppActivated();
            break;
        case engine::kEventQuitQuery: {
            std::uint32_t value = 0;
            // The system dialog is asked only while the player is in the world and the dialog
            // exists; at other times the answer is 0. The caller gets it both through `outValue`
            // and as the result.
            if (g_pGameStatusSpec && g_pGameStatusSpec->GetGameStatus() == CGameStatusManage::kInWorld && g_pDlgSystem)
                value = g_pDlgSystem->CheckQuit(1) ? 1 : 0;
            if (outValue) *outValue = value;
            return value;
        }
        default:
            break;
    }
    return 0;
}

void CZorClientShell::OnAppActivated() {
    if (g_pLTClient) g_pLTClient->Reactivate();
    CAudioManager::Instance().OnActivate();
    active_ = 1;
    if (g_pMapPackWatcher) soundSamples_.StopSound(MapPackWatcher::kNegativeSpellSound);
}

void CZorClientShell::OnEnterWorld() {
    Report("OnEnterWorld()");
    if (g_pLTClient) g_pLTClient->Reactivate();
    // The loading screen's redraw thread is stopped before settings, music and camera are changed
    // for the new world.
    LevelLoadingThread::Instance().StopThread();
    ApplyStoredSettings();
    CAudioManager::Instance().PlayMusic(MapManager::Instance().GetPlayerMapRecord().musicId);
    ClearActiveRules();
    // Together with firstWorldFramePending_ this makes the next OnFrame adjust the camera distance
    // once.
    inWorld_ = 1;
    // Both messages go through the engine's queue rather than straight to the handlers, with
    // "enter" ahead of "loaded"; inWorld_ is already set when they are handled.
    LoopBackToClient(NewGameMessage(kEngineClassToClient, kGameMessageEnterWorld), 0);
    LoopBackToClient(NewGameMessage(kEngineClassToClient, kGameMessageWorldLoaded), 0);
    ApplyFrontEndCameraPlacement();
}

void CZorClientShell::OnExitWorld() {
    Report("OnExitWorld()");
    CHUDRes_Instance().PurgeFonts();
    CAudioManager::Instance().Mute();
    if (StreamVolumePlayer* player = StreamVolumePlayer_Existing()) player->Reset();
    // Effects, world objects and the player object refer to engine objects of the world being
    // left, so they are dropped here rather than carried into the next one.
    if (SFXMgr* effects = SFXMgr::Instance()) effects->RemoveAll();
    if (g_pClientFXMgr) g_pClientFXMgr->StopAllAndClearLoops();
    if (CursorMgr* cursors = CursorMgr_Existing()) cursors->SetDefaultCursor();
    if (g_pWorldObjectMgr) g_pWorldObjectMgr->Clear();
    // The null object makes OnFrame ask the engine for the local player again, which picks up the
    // new object in the next world.
    PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
    InterfaceFXMgr_Instance().Clear();
    previewObject_ = engine::kNullObject;
    inWorld_ = 0;
    // Armed again, so the next world also gets its one camera adjustment.
    firstWorldFramePending_ = 1;
}

void CZorClientShell::StopPlayerIfMoving() {
    if (!playerMoving_) return;
    // Cleared before the stop, so repeated calls stop the player once until the flag is set again.
    playerMoving_ = 0;
    PlayerMgr_Instance().StopMoving();
}

void CZorClientShell::SelectTargetObject(engine::HOBJECT object) {
    SelectTarget(object);
}

void CZorClientShell::ReplayLastMouseMove() {
    RefreshHoverAtLastPoint();
}

void CZorClientShell::LeaveGameSession() {
    if (!inGameSession_) return;
    // Cleared first, so a second call, such as the one at shut-down after a normal logout, does
    // nothing.
    inGameSession_ = 0;
    // The check and the actions run while the rules are still active; ClearActiveRules must stay
    // below them.
    CheckRule(304);
    RunRuleActions(1002);
    ClearActiveRules();
    PlayerMgr_Instance().StopMoving();
    AutoPathRoute_Instance().Cancel();
    // Reset comes after the movement has been stopped and the route cancelled, while the player's
    // state is still there for both.
    PlayerMgr_Instance().Reset();
    MapManager::Instance().OnAccountLogout();
    ChatManager::Instance().ResetOnLogout();
    if (g_pTeamManage) g_pTeamManage->ClearTeam();
    if (g_pTeamGuiProxy) g_pTeamGuiProxy->ClearFrames();
    if (g_pTalkGuiProxy) g_pTalkGuiProxy->CloseTalk();
    SaveAllDialogStates();
}

void CZorClientShell::ApplyFrontEndCameraPlacement() {
    if (!g_pGameStatusSpec) return;
    const int status = g_pGameStatusSpec->GetGameStatus();
    Camera* camera = CameraMgr_Instance().GetActiveCamera();
    // The fixed placements are for the screens before the world. From kEnteringWorld on the camera
    // is left alone, so the call made on world entry does nothing once the status has moved on.
    if (status >= CGameStatusManage::kEnteringWorld || !camera) return;
    // Status 4 and below use the first placement, status 5 and above the second.
    const CameraPlacement& placement = placements_[status <= 4 ? 0 : 1];
    if (camera->GetObject() != engine::kNullObject && g_pLTClient) {
        g_pLTClient->TurnObjectTo(camera->GetObject(), placement.rotation);
        g_pLTClient->MoveObjectTo(camera->GetObject(), placement.position, 1);
    }
    // The manager gets the same placement as the engine object, so its own record agrees with
    // where the camera now stands.
    CameraMgr_Instance().SetPlacement(placement.position.x, placement.position.y, placement.position.z,
                                      placement.rotation.x, placement.rotation.y, placement.rotation.z,
                                      placement.rotation.w);
    CameraMgr_Instance().AdjustCameraDist();
}

bool CZorClientShell::IsPlayerDead(bool notify) {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a local player record the player counts as alive, and no message is shown.
    const bool dead = local && local->IsDead();
    if (dead && notify) PromptService_Instance().ShowErrorMessage(12000);
    return dead;
}

// ---------------------------------------------------------------------------------------------------
// Screen effects

void CZorClientShell::AddScreenEffect(std::int32_t id) {
    // The list is kept sorted and without duplicates, which the binary searches and
    // GetTopScreenEffect depend on. Adding 7, 3 and 7 leaves 3, 7.
    auto it = std::lower_bound(screenEffects_.begin(), screenEffects_.end(), id);
    if (it == screenEffects_.end() || *it != id) screenEffects_.insert(it, id);
}

void CZorClientShell::RemoveScreenEffect(std::int32_t id) {
    auto it = std::lower_bound(screenEffects_.begin(), screenEffects_.end(), id);
    // Removing an id that is not in the list changes nothing. One removal is enough however often
    // the id was added.
    if (it != screenEffects_.end() && *it == id) screenEffects_.erase(it);
}

void CZorClientShell::ClearScreenEffects() {
    // Swapping with an empty vector also frees the storage, which clear() would keep.
    std::vector<std::int32_t>().swap(screenEffects_);
}

std::int32_t CZorClientShell::GetTopScreenEffect() const {
    // The lowest id is on top. Render takes a negative answer as "no effect", so ids in the list
    // have to be zero or above.
    return screenEffects_.empty() ? -1 : screenEffects_.front();
}

// ---------------------------------------------------------------------------------------------------
// Frame

void CZorClientShell::OnFrame() {
    // While the loading screen's thread redraws, the frame changes the HUD only between its frames.
    ScopedLock loadingLock(LevelLoadingThread::IsAnyRunning() ? renderLock_ : nullptr);
    // Timers run before the rest of the frame, so what their callbacks change is seen by this same
    // frame.
    IntervalTimerList::Instance().TickAll();

    PlayerMgr& player = PlayerMgr_Instance();
    // Asked again on each frame until the engine has a local player; OnExitWorld sets it back to
    // null.
    if (player.GetPlayerObject() == engine::kNullObject && g_pLTClient)
        player.SetPlayerObject(g_pLTClient->GetLocalPlayerObject());

    if (g_firstFrame) {
        // View mode 1 shows the player's model and other modes hide it. Without the status object
        // the visibility stays as it is, and the flag is spent all the same.
        if (g_pGameStatusSpec) player.SetPlayerVisible(g_pGameStatusSpec->GetViewMode() == 1 ? 1 : 0);
        g_firstFrame = false;
    }

    if (inWorld_ && firstWorldFramePending_) {
        // Cleared before use, so the adjustment happens once for each world entry.
        firstWorldFramePending_ = 0;
        CameraMgr_Instance().AdjustCameraDist();
    }

    player.UpdateFlightText();

    // Held keys, arrows, map, speech bubbles and chat advance only in the world, or on a level
    // where input is forced on.
    if (g_bForceInputOnLevel || (g_pGameStatusSpec && g_pGameStatusSpec->IsInWorld())) {
        ProcessHeldInput();
        player.UpdateArrows();
        MapManager::Instance().Update();
        HeadGUIMgr_Instance().UpdateBubbles();
        ChatManager::Instance().FrameStep();
    }

    CameraMgr_Instance().Update(player.GetPlayerObject());
    if (MallGoodsCache* mall = MallGoodsCache_Existing()) mall->Update();

    // Render updates these effects itself, and it is not called while world work is off, so they
    // are updated here instead. Exactly one of the two places does it in a drawn frame.
    if (!worldWorkEnabled_) {
        if (SFXMgr* effects = SFXMgr::Instance()) effects->Update();
        if (g_pClientFXMgr) g_pClientFXMgr->Update(active_ != 0);
    }

    // Render set the flag in an earlier frame. This frame only restores the device and waits 100
    // ms; input, HUD and drawing resume with the next one.
    if (deviceLost_) {
        OnDeviceLost();
        platform::SleepMs(100);
        return;
    }

    CHUDInput_Instance().Update();
    FrameUpdated::UpdateAll();
    GuideLabelSystem_Instance().Update();

    // Without drawing, the audio update that Render does is made here, and the 300 ms wait keeps
    // the idle loop to about three frames a second.
    if (!worldWorkEnabled_) {
        CAudioManager::Instance().Update();
        platform::SleepMs(300);
    } else if (Render() != engine::LT_OK) {
        PrintFrameError("Error in Render()\n");
    }

    // The per-frame key flags live until the HUD, the guides and Render have had the chance to see
    // them; clearing them earlier would lose key presses.
    ClearFrameKeyFlags();
    CHUDRes_Instance().Update();
    CHUDManager_Instance().ReleaseIdleTextBlocksOnFrame();
}

engine::LTRESULT CZorClientShell::Render() {
    // While the loading screen's thread runs, OnFrame already holds this lock, so the lock must
    // allow a second entry by the same thread.
    ScopedLock lock(renderLock_);
    const std::uint32_t status = g_pLTClient->GetRenderStatus();
    if (status == kRenderStatusPartnerLogin) {
        // The partner login library draws instead, once it is loaded.
        if (engine::PartnerLoginLibrary* library = DlgHarrierLogin::LoadedLibrary())
            if (library->draw) library->draw();
        lock.Unlock();
        // Returns success, so OnFrame does not take this frame for a failure and stop the engine.
        return 0;
    }
    if (status == kRenderStatusDeviceLost) {
        // Only noted here; OnFrame does the recovery on its next call, when this lock has been
        // left.
        deviceLost_ = 1;
        lock.Unlock();
        return 0;
    }

    // Kept in a member for the model pictures and the camera, so both move on by the same time
    // step.
    frameTime_ = g_pLTClient->GetFrameDuration();
    g_pLTClient->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, &g_clearColor);
    if (SFXMgr* effects = SFXMgr::Instance()) effects->Update();
    if (g_pClientFXMgr) g_pClientFXMgr->Update(active_ != 0);
    // A failure here does not return: the frame still goes through End3D and FlipScreen.
    if (g_pLTClient->Start3D() != engine::LT_OK) PrintFrameError("Error in Start3D()\n");

    StreamVolumePlayer* player = StreamVolumePlayer_Existing();
    // A stream that fills the screen hides everything else, so world, HUD and overlays are
    // skipped, but the frame is still begun, ended and flipped.
    const bool streamCovers = player && player->CoversScreen();
    CAudioManager::Instance().Update();

    if (!streamCovers) {
        if (IsRenderAStarEnabled()) CAStarTools_Instance().Render();
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        const int screenId = screen ? screen->GetScreenId() : 0;
        if (screenId != 3) {
            // Model pictures are drawn only with no active screen or on screen 2, and before the
            // camera's view.
            if ((!screen || screenId == 2) && worldWorkEnabled_) ModelPictureList_Instance().RenderAll(frameTime_);
            // With effects 3 and 7 active the view goes through RenderToTarget with 3; with none
            // the answer is -1 and the camera draws directly.
            const std::int32_t effect = GetTopScreenEffect();
            const int rendered = effect < 0 ? CameraMgr_Instance().RenderCamera(frameTime_)
                                            : CameraMgr_Instance().RenderToTarget(frameTime_, effect);
            if (rendered != 0) PrintFrameError("Error in RenderCamera()\n");
            if (worldWorkEnabled_ && g_pClientFXMgr) g_pClientFXMgr->Render(active_ != 0);
        }
        // The big-map screen skips only the world's drawing: the partner login window draws over any screen.
        if (g_pDlgHarrierLogin && g_pDlgHarrierLogin->IsVisible())
            if (engine::PartnerLoginLibrary* library = DlgHarrierLogin::LoadedLibrary())
                if (library->drawOverlay) library->drawOverlay();
        DebugLineSet_Instance().DrawDebugLines();
        RenderHUD();
        // The HUD effects play at points of the HUD (a reward on its window): drawn over it.
        InterfaceFXMgr_Instance().Render();
    }

    // The shader manager closes its frame while the 3D block is still open.
    if (EffectShaderMgr* shaders = EffectShaderMgr_Existing()) shaders->EndFrame();
    if (g_pLTClient->End3D(1) != engine::LT_OK) PrintFrameError("Error in End3D()\n");
    // The result is returned as well as reported, so OnFrame also sees a failed flip as a failed
    // Render.
    const engine::LTRESULT flip = g_pLTClient->FlipScreen(0);
    if (flip != engine::LT_OK) PrintFrameError("Error in FlipScreen()\n");
    // Keeps an inactive window to about ten frames a second at most.
    if (!active_) platform::SleepMs(100);
    lock.Unlock();
    return flip;
}

void CZorClientShell::RenderHUD() {
    // Until the HUD has finished its set-up the frame shows the world alone.
    if (!CHUDInterface_Instance().IsReady()) return;
    g_pLTClient->Begin2D();
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.ResetCount();
    if (g_pLTDrawPrim) {
        // The fill state is normally 1; a non-zero wire variable turns it to 0.
        const std::uint32_t fill = g_cvHUDWire.IsUsable() && g_cvHUDWire.GetFloat(0.0f) != 0.0f ? 0 : 1;
        // The position in this list is the state's number, so the order of the values matters. The
        // states are set again for each HUD frame because the world's drawing may have changed
        // them.
        const std::uint32_t values[engine::kPrimStateCount] = {1, 0, 1, fill, 1, 3, 3, 0};
        for (std::uint32_t state = 0; state < engine::kPrimStateCount; ++state)
            g_pLTDrawPrim->ChangeRenderState(state, values[state]);
    }
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    // Names and bubbles over heads belong to the world's view, so they are left out without a
    // screen and on screen 3, where Render draws no world.
    if (screen && screen->GetScreenId() != 3) {
        renderer.StepDepth();
        HeadGUIMgr_Instance().Render();
        // Flushed before the depth goes back to 1, so what was gathered for the heads is drawn
        // ahead of the windows.
        renderer.Flush();
        renderer.SetDepth(1.0f);
    }
    // Only the depth is cleared: the picture drawn so far stays, and nothing in the world or over
    // the heads can hide the windows drawn next.
    g_pLTClient->ClearFrame(nullptr, engine::kClearDepth, &g_clearColor);
    // Guide labels are drawn after the windows and so lie over them; the texture overlay comes
    // last.
    CHUDInput_Instance().Render();
    GuideLabelSystem_Instance().Render();
    DrawComposeTextureOverlay();
    g_pLTClient->End2D();
}

void CZorClientShell::DrawComposeTextureOverlay() {
    // A diagnostic view of the player's first texture, shown only while its console variable is
    // non-zero.
    if (!g_cvShowComposeTex.IsUsable() || g_cvShowComposeTex.GetFloat(0.0f) == 0.0f) return;
    if (!g_pLTModelClient || !g_pLTTexInterface || !g_pLTDrawPrim) return;
    engine::HTEXTURE texture = 0;
    const engine::HOBJECT player = g_pLTClient->GetLocalPlayerObject();
    if (g_pLTModelClient->GetTexture(player, 0, &texture) != engine::LT_OK || !texture) return;
    engine::TextureInfo info;
    // A zero width or height is refused here because both are divisors below.
    if (g_pLTTexInterface->QueryTextureInfo(texture, &info) != engine::LT_OK || !info.width || !info.height) return;
    // Half a texel on each side keeps the sampling inside the texture. For a width of 256, du is
    // about 0.00195 and u runs from 0.00195 to 0.99805.
    const float du = 0.5f / float(info.width), dv = 0.5f / float(info.height);
    engine::PrimQuad quad;
    g_pLTDrawPrim->SetPrimXYWH(&quad, 0.0f, 0.0f, 256.0f, 256.0f);
    g_pLTDrawPrim->SetPrimColor(&quad, 0xFFFFFFFFu);
    g_pLTDrawPrim->SetPrimUV(&quad, du, dv, 1.0f - du, 1.0f - dv);
    g_pLTDrawPrim->BindTexture(texture);
    g_pLTDrawPrim->SubmitPrims(&quad, 1);
}

void CZorClientShell::OnDeviceLost() {
    g_pLTClient->ConsolePrint("CZorClientShell::OnDeviceLost()\n");
    // What depends on the device is released before the engine's window procedure is called and
    // restored after it.
    CHUDInput_Instance().OnDeviceLost();
    ModelPictureList_Instance().ReleaseAll();
    if (EffectShaderMgr* shaders = EffectShaderMgr_Existing()) shaders->ReleaseReflectionTexture();
    if (engine::WindowProc engineProc = GetEngineWindowProc()) {
        // The engine's own procedure is told that the application lost and then regained
        // activation. It is called directly, so the shell's window hook does not see this pair.
        engineProc(GetMainWindow(), engine::kWmActivateApp, 0, 0);
        engineProc(GetMainWindow(), engine::kWmActivateApp, 1, 0);
    }
    CHUDInput_Instance().OnDeviceReset();
    if (g_pDlgHarrierLogin)
        if (engine::PartnerLoginLibrary* library = DlgHarrierLogin::LoadedLibrary())
            if (library->deviceReset) library->deviceReset(&g_pDlgHarrierLogin->GetPresentParameters());
    if (SFXMgr* effects = SFXMgr::Instance()) effects->RestoreWaterReflections();
    // Cleared last; from the next frame on OnFrame draws again.
    deviceLost_ = 0;
}

// ---------------------------------------------------------------------------------------------------
// Other engine callbacks

void CZorClientShell::OnLoadingProgress(float progress) {
    LevelLoadingThread& loading = LevelLoadingThread::Instance();
    // The first progress report starts the redraw thread, and OnEnterWorld stops it.
    if (loading.ShouldStart()) loading.StartThread();
    // Truncated toward zero; a value outside 0..100 (or not a number) is held to the range.
    const int value = progress >= 0.0f ? (progress <= 100.0f ? int(progress) : 100) : 0;
    loading.SetProgress(value);
}

void CZorClientShell::OnModelKeyNotify(engine::HOBJECT object, const char* key) {
    if (object == engine::kNullObject || !key) return;
    if (SFXMgr* effects = SFXMgr::Instance()) effects->OnModelKey(object, key);
}

engine::LTRESULT CZorClientShell::OnObjectNotify(engine::HOBJECT object, std::uint32_t, std::uint32_t) {
    // Only a change of the local player's own object refreshes the team's looks; other objects are
    // ignored.
    if (object != engine::kNullObject && object == PlayerMgr_Instance().GetPlayerObject() && g_pTeamGuiProxy)
        g_pTeamGuiProxy->UpdateAllLooks();
    return 0;
}

void CZorClientShell::OnSpecialEffectMessage(engine::HOBJECT object, engine::MessageReader* message) {
    // The flag is set even when the object comes without a message or with an empty one.
    if (object != engine::kNullObject && g_pLTCommon) g_pLTCommon->ChangeObjectFlags(object, 3, 1, 1);
    if (!message || message->AtEnd()) return;
    if (SFXMgr* effects = SFXMgr::Instance()) effects->CreateFromMessage(object, message);
    // The effects manager may have read up to the end. Going back to the start lets the second
    // manager read the same message whole.
    message->Seek(0);
    if (g_pClientFXMgr) g_pClientFXMgr->HandleFxMessage(object, message);
}

void CZorClientShell::OnObjectRemoved(engine::HOBJECT object) {
    if (object == engine::kNullObject) return;
    // Each holder of object handles is told in turn, so none goes on using the handle after the
    // engine has removed the object.
    ClientModelSet_Instance().Remove(object);
    if (SFXMgr* effects = SFXMgr::Instance()) effects->OnObjectRemoved(object);
    if (g_pClientFXMgr) g_pClientFXMgr->OnObjectRemoved(object);
    ModelPictureList_Instance().DropModel(object);
}

void CZorClientShell::UpdateSpecialFXVisibility() {
    SFXMgr* effects = SFXMgr::Instance();
    if (!effects || !g_pLTClient || !g_pLTCommon) return;
    engine::LTVector position;
    const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    // Without a camera object the search starts from the vector's default position.
    if (camera != engine::kNullObject) g_pLTClient->QueryObjectPosition(camera, &position);
    constexpr std::uint32_t kMaxObjects = 20;
    constexpr float kSearchRadius = 100000.0f;
    engine::HOBJECT objects[kMaxObjects] = {};
    std::uint32_t found = 0;
    g_pLTClient->FindObjectsNear(position, kSearchRadius, objects, kMaxObjects, &found);
    std::vector<engine::HOBJECT> shown;
    // The second bound keeps the loop inside the array even if the engine reports more objects
    // than it could store.
    for (std::uint32_t i = 0; i < found && i < kMaxObjects; ++i) {
        std::uint32_t flags = 0, kind = 0;
        g_pLTCommon->QueryObjectFlags(objects[i], 2, &flags);
        g_pLTClient->GetObjectKind(objects[i], &kind);
        if (!(flags & 0x80) || kind == 0 || kind == 2 || kind == 3 || kind == 12) continue;
        // So only objects that carry flag 0x80 and are of kind 18 count as near.
        if (kind == 18) shown.push_back(objects[i]);
    }
    // The cast below holds only as long as list 53 contains nothing but SwitchListFX effects.
    // Without that list the loop does not run.
    EffectSlotList* switches = effects->GetList(53);
    for (std::uint32_t slot = 0; switches && slot < switches->Capacity(); ++slot) {
        auto* list = static_cast<SwitchListFX*>(switches->At(slot));
        // Each effect is set in both directions: on when its server object is among those found,
        // off otherwise, which includes objects beyond the 20 that the search can return.
        if (list) list->SetNear(std::find(shown.begin(), shown.end(), list->GetServerObj()) != shown.end());
    }
}

engine::LTRESULT CZorClientShell::OnKeyReleased(std::uint32_t key) {
    // Key and command callbacks go straight to the shared input handlers, whose result is the
    // engine's answer.
    return HandleKeyUp(key, 0);
}

engine::LTRESULT CZorClientShell::OnKeyPressed(std::uint32_t key, std::uint32_t repeatCount) {
    return HandleKeyPressed(key, repeatCount);
}

void CZorClientShell::OnCommandStart(std::uint32_t command) {
    HandleCommandStart(command);
}

void CZorClientShell::OnEffectShaderParams(engine::EffectShader* shader, std::uint32_t, engine::HOBJECT object,
                                           engine::EffectRenderContext* context) {
    EffectShaderMgr_Instance().SetShaderParams(shader, object, context);
}

void CZorClientShell::SeedRandom() {
    // A fixed seed, so the generator gives the same sequence in each run.
    platform::CrtSrand(123);
}
