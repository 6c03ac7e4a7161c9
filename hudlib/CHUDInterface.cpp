#include "hudlib/CHUDInterface.h"

#include <string>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDScriptHost.h"

CHUDInterface& CHUDInterface_Instance() {
    static CHUDInterface instance;
    return instance;
}

int CHUDInterface::PreInitHUD(int width, int height, const char* defaultFont) {
    CHUDManager& manager = CHUDManager_Instance();
    manager.SetHUDFolder("HUD\\");
    if (!manager.Init(width, height, defaultFont ? defaultFont : "")) {
        HUDDebugLogWriteLine("CHUDInterface::InitHUDSystem Failed");
        return 0;
    }
    if (!CHUDRes_Instance().InitRes()) {
        HUDDebugLogWriteLine("CHUDRes.InitRes Failed");
        return 0;
    }
    // The script state is closed at shut-down; a HUD started again in this process needs a new one.
    CHUDScriptHost_Instance().Open();
    return 1;
}

int CHUDInterface::InitHUD() {
    // One plain screen per screen id.
    static const struct {
        int id;
        const char* name;
    } kScreens[] = {
        {1, "ScreenLogin"}, {2, "ScreenWorld"}, {3, "ScreenBigMap"}, {4, "ScreenLoading"}, {5, "ScreenEmpty"}};
    CHUDInput& input = CHUDInput_Instance();
    for (const auto& s : kScreens) {
        if (input.FindScreen(s.id)) continue;
        auto* screen = new CHUDDesktop(s.id, s.name);
        if (!input.AddScreen(screen)) delete screen;
    }
    input.CreateAllDialogs();
    ready_ = 1;
    return 1;
}

int CHUDInterface::PostInitHUD() {
    for (const auto& initialiser : postInitSteps_.initialisers)
        if (initialiser && !initialiser()) return 0;

    const bool login = postInitSteps_.showServerList && postInitSteps_.showServerList();
    CHUDInput_Instance().SetActiveScreen(login ? kLoginScreen : kWorldScreen);

    // The HUD runs on without its layout script; an unreadable file is logged by the reader itself.
    CHUDScriptHost& scripts = CHUDScriptHost_Instance();
    const std::string path = CHUDManager_Instance().GetHUDFolder() + "Layout.lua";
    if (!scripts.RunFile(path.c_str()) && !scripts.GetLastError().empty())
        HUDDebugLogWrite("Error, Run Script Failed %s: %s", path.c_str(), scripts.GetLastError().c_str());
    return 1;
}
