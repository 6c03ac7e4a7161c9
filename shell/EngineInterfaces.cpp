/*
 * Defines the engine interface pointers, all null at first, and the two routines that guard their
 * use. CheckEngineInterfaces tests the needed ones and then fills the scene copies, so it must run
 * after the pointers are set. FatalShutdown reports an error and requests the stop through the
 * client pointer.
 */
#include "shell/EngineInterfaces.h"

#include <string>

engine::ILTClient* g_pLTClient = nullptr;
engine::ILTCommon* g_pLTCommon = nullptr;
engine::ILTPhysics* g_pLTPhysics = nullptr;
engine::ILTModelClient* g_pLTModelClient = nullptr;
engine::ILTDrawPrim* g_pLTDrawPrim = nullptr;
engine::ILTClientSoundMgr* g_pLTClientSoundMgr = nullptr;
engine::ILTWidgetManager* g_pLTWidgetManager = nullptr;
engine::ILTRenderMgr* g_pLTRenderMgr = nullptr;
engine::ILTServer* g_pLTServer = nullptr;
engine::ILTVideoMgr* g_pLTVideoMgr = nullptr;
engine::ILTFontManager* g_pLTFontManager = nullptr;
engine::ILTTexInterface* g_pLTTexInterface = nullptr;
engine::ILTServer* g_pLTServerSecond = nullptr;
engine::ILTClient* g_pLTClientSecond = nullptr;
engine::ILTClient* g_pSceneLTClient = nullptr;
engine::ILTCommon* g_pSceneLTCommon = nullptr;
engine::ILTPhysics* g_pSceneLTPhysics = nullptr;
engine::ILTModelClient* g_pSceneLTModelClient = nullptr;

namespace shell {

engine::LTRESULT CheckEngineInterfaces() {
    // Tested apart from the rest because the message below is printed through this pointer.
    if (!g_pLTClient) return engine::LT_NOTINITIALIZED;
    const struct {
        const void* pointer;
        const char* name;
    } checks[] = {
        {g_pLTCommon, "ILTCommon"},           {g_pLTPhysics, "ILTPhysics"},
        {g_pLTModelClient, "ILTModelClient"}, {g_pLTClientSoundMgr, "ILTSoundMgr"},
        {g_pLTFontManager, "ILTFontManager"}, {g_pLTWidgetManager, "ILTWidgetManager"},
        {g_pLTRenderMgr, "ILTRenderMgr"},     {g_pLTVideoMgr, "ILTVideoMgr"},
    };
    // Stops at the first null in table order: with ILTPhysics and ILTVideoMgr both absent, only
    // ILTPhysics is named.
    for (const auto& check : checks) {
        if (!check.pointer) {
            g_pLTClient->ConsolePrint((std::string(check.name) + " interface not properly initialized.\n").c_str());
            return engine::LT_NOTINITIALIZED;
        }
    }
    // Reached only when every check passed, so a failed check leaves the scene copies as they
    // were.
    g_pSceneLTClient = g_pLTClient;
    g_pSceneLTCommon = g_pLTCommon;
    g_pSceneLTPhysics = g_pLTPhysics;
    g_pSceneLTModelClient = g_pLTModelClient;
    return engine::LT_OK;
}

engine::LTRESULT FatalShutdown(engine::LTRESULT code, const char* message) {
    if (code == 0) return 0;
    if (!message) message = "Unknown error, shutting down ...";
    // Without a client nothing is printed or stopped, and the caller still gets the code back.
    if (g_pLTClient) {
        g_pLTClient->ConsolePrint(LtResultName(code));
        g_pLTClient->ConsolePrint(": ");
        g_pLTClient->ConsolePrint(message);
        g_pLTClient->StopEngineWithMessage(message);
    }
    return code;
}

} // namespace shell
