#include "shelltop/ModuleGlobals.h"

#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "services/web/WebQueryService.h"

#include <vector>

#include "shelltop/CInstanceHandleClient.h"
#include "game/screens/UIProfiles.h"
#include "shelltop/CZorClientShell.h"
#include "game/settings/GraphicsOptions.h"
#include "shell/ConsoleVariables.h"
#include "shell/EngineInterfaces.h"
#include "shelltop/EngineServiceLinks.h"
#include "shell/InterfaceRegistry.h"
#include "shell/ModuleInterfaceHolder.h"

namespace shell {

namespace {

bool g_initialized = false;
std::vector<std::function<void()>>* g_exitRoutines = nullptr;

constexpr std::uint32_t kImplementationVersion = 4;

template <class T>
void MakeHolder(const char* name, T** pointer, std::uint32_t version) {
    auto* holder = new ModuleInterfaceHolder<T>(name, pointer, version);
    ModuleGlobals::AtExit([holder] { delete holder; });
}

// Registers a static implementation and withdraws it at exit.
void RegisterImplementation(engine::IBase* object, const char* name) {
    InterfaceDatabase_AddRef();
    InterfaceDatabase_AddImplementation(object, name, kImplementationVersion);
    ModuleGlobals::AtExit([object, name] {
        InterfaceDatabase_RemoveImplementation(object, name);
        InterfaceDatabase_Release();
    });
}

} // namespace

void ModuleGlobals::Init() {
    if (g_initialized) return;
    g_initialized = true;
    g_exitRoutines = new std::vector<std::function<void()>>;
    // Runs last: process-lifetime services that are not static objects.
    AtExit([] {
        CHUDManager_Instance().Term(); // the screens, while the input front end still knows them
        // Text blocks left give their glyphs back before the fonts' glyph pages go below.
        CHUDManager_Instance().ReleaseAllTextBlocks();
        CHUDInput_Release();
        // The HUD is gone: its textures go back to the engine before the engine's links are cut.
        EngineServiceLinks::RemoveHUDTextures();
        EngineServiceLinks::DetachHUDManager();
        EngineServiceLinks::RemoveAttributeAccess();
        WebQueryService::Release();
        // The client interface the console variables were found with goes with the engine.
        ForgetConsoleVariables();
    });

    MakeHolder("ILTCommon.Client", &g_pLTCommon, 4);
    MakeHolder("ILTPhysics.Client", &g_pLTPhysics, 0);
    MakeHolder("ILTModelClient.Default", &g_pLTModelClient, 0);
    MakeHolder("ILTDrawPrim.Default", &g_pLTDrawPrim, 0);
    MakeHolder("ILTClientSoundMgr.Default", &g_pLTClientSoundMgr, 0);
    MakeHolder("ILTWidgetManager.Default", &g_pLTWidgetManager, 0);
    MakeHolder("ILTRenderMgr.Default", &g_pLTRenderMgr, 0);
    MakeHolder("ILTServer.Default", &g_pLTServer, 404);
    MakeHolder("ILTVideoMgr.Default", &g_pLTVideoMgr, 0);
    MakeHolder("ILTFontManager.Default", &g_pLTFontManager, 0);
    MakeHolder("ILTTexInterface.Default", &g_pLTTexInterface, 0);
    MakeHolder("ILTClient.Default", &g_pLTClient, 404);

    auto* instanceHandle = new CInstanceHandleClient;
    AtExit([instanceHandle] { delete instanceHandle; });
    RegisterImplementation(instanceHandle, "IInstanceHandleClient.Default");

    auto* clientShell = new CZorClientShell;
    AtExit([clientShell] { delete clientShell; });
    RegisterImplementation(clientShell, "IClientShell.Default");

    // The machine's settings profile, and the graphics choices written into it once.
    LoadSystemProfile();
    AtExit([] {
        FreeSystemProfile();
        CloseAccountProfiles();
    });
    { GraphicsOptions options; }

    MakeHolder("ILTServer.Default", &g_pLTServerSecond, 404);
    MakeHolder("ILTClient.Default", &g_pLTClientSecond, 404);
}

void ModuleGlobals::Term() {
    if (!g_initialized) return;
    // Routines registered while tearing down run too, before the older ones.
    while (!g_exitRoutines->empty()) {
        std::function<void()> routine = std::move(g_exitRoutines->back());
        g_exitRoutines->pop_back();
        routine();
    }
    delete g_exitRoutines;
    g_exitRoutines = nullptr;
    g_initialized = false;
}

bool ModuleGlobals::IsInitialized() {
    return g_initialized;
}

void ModuleGlobals::AtExit(std::function<void()> routine) {
    if (g_exitRoutines && routine) g_exitRoutines->push_back(std::move(routine));
}

} // namespace shell
