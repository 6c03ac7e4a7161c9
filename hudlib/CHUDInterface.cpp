#include "hudlib/CHUDInterface.h"

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDScriptHost.h"

CHUDInterface& CHUDInterface_Instance()
{
    static CHUDInterface instance;
    return instance;
}

int CHUDInterface::PreInitHUD(int width, int height, const char* defaultFont)
{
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
    return 1;
}

int CHUDInterface::InitHUD()
{
    // The screens of the features replace these plain screens as they are built.
    static const struct {
        int id;
        const char* name;
    } kScreens[] = {{1, "ScreenLogin"}, {2, "ScreenWorld"}, {3, "ScreenBigMap"}, {4, "ScreenLoading"}, {5, "ScreenEmpty"}};
    CHUDInput& input = CHUDInput_Instance();
    for (const auto& s : kScreens) {
        if (input.FindScreen(s.id))
            continue;
        auto* screen = new CHUDDesktop(s.id, s.name);
        if (!input.AddScreen(screen))
            delete screen;
    }
    input.CreateAllDialogs();
    ready_ = 1;
    return 1;
}

int CHUDInterface::PostInitHUD()
{
    // The login screen is chosen instead once the server list exists and nobody is logged in.
    CHUDInput_Instance().SetActiveScreen(2);
    CHUDScriptHost_Instance().RunFile((CHUDManager_Instance().GetHUDFolder() + "Layout.lua").c_str());
    return 1;
}
