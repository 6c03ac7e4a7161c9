// What the script functions of the login and character screens reach above the HUD library. The
// client shell installs the services of the objects that exist; a service left empty does nothing and
// answers 0, as a function does whose object does not exist.
#pragma once

#include <functional>
#include <string>

class CHUDWindow;

struct HUDScriptServices {
    std::function<void()> adjustCameraDist;
    std::function<void(int)> showPlayer;
    std::function<void()> resetPlayerRotation;
    std::function<void()> resetPlayerStyle;
    std::function<void()> reflashPlayer;
    std::function<void()> resetProvinceAndCity;
    std::function<void(int)> playCharSelectPerform;
    std::function<int()> loginToServer;
    std::function<int()> logoutFromServer;
    std::function<int()> initServerThread;
    std::function<int()> sendSelServerThread;
    std::function<int()> sendSelCharPick;
    std::function<int()> createChar;
    std::function<void()> returnToCharSelDialog;
    std::function<void()> requestGoldExchange;
    std::function<void()> requestGoldTicketExchange;
    std::function<void(int)> setBigMap;
};

void SetHUDScriptServices(HUDScriptServices services);
const HUDScriptServices& GetHUDScriptServices();

struct lua_State;
// Registers the script functions of the login and character screens ("HideAllLoginDialogs" to
// "SetBigMap", in their order); called by OpenHUDBindings.
void RegisterHUDScriptFunctions(lua_State* state);
