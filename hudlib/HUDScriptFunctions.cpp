// The script functions of the login and character screens. Each wrapper checks its arguments like the
// other bindings, then forwards to the installed service; without one it does nothing and answers 0.
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include <lua.hpp>
#include <tolua++.h>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDConfirmShutDown.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HideAllLoginDialogs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDScriptServices.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWindow.h"
#include "services/system/ShellHelpers.h"

namespace {

// One set for the whole process, created on first use. The wrappers read it at every call and test
// the member, since an empty std::function throws when called.
HUDScriptServices& Services() {
    static HUDScriptServices services;
    return services;
}

// Shared failure exit of the wrappers. The leading "#f" makes tolua_error add the expected and
// actual argument types from error. It raises a Lua error and doesn't return, so the argument
// checks come before any object that needs a destructor.
int ArgumentError(lua_State* L, const char* name, tolua_Error* error) {
    char text[96];
    std::snprintf(text, sizeof text, "#ferror in function '%s'.", name);
    tolua_error(L, text, error);
    return 0;
}

// A Lua number as a 32-bit int, as the other bindings convert it: truncated toward zero, NaN 0, values
// past 64 bits clamped first, the low 32 bits kept.
std::int32_t ToInt(lua_State* L, int index) {
    const lua_Number n = tolua_tonumber(L, index, 0);
    // NaN is the only value that differs from itself; casting it to an integer would be undefined.
    if (n != n) return 0;
    // An int64 ends near 9.22e18, so this limit keeps the cast at the end in range. The low 32
    // bits of INT64_MAX are all ones, which gives -1; those of INT64_MIN below are zero, which
    // gives 0.
    if (n >= 9.2e18) return static_cast<std::int32_t>(static_cast<std::uint32_t>(INT64_MAX));
    if (n <= -9.2e18) return static_cast<std::int32_t>(static_cast<std::uint32_t>(INT64_MIN));
    // 4294967297.9 is cut to 4294967297, or 2^32 + 1, and keeps 1; -1.5 becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(n)));
}

// No arguments, no result.
template <std::function<void()> HUDScriptServices::*service>
int Plain(lua_State* L, const char* name) {
    tolua_Error e;
    // True only if nothing was passed at index 1, so a surplus argument is an error, even an
    // explicit nil.
    if (!tolua_isnoobj(L, 1, &e)) return ArgumentError(L, name, &e);
    if (const auto& f = Services().*service) f();
    return 0;
}

// No arguments, a number.
template <std::function<int()> HUDScriptServices::*service>
int Answer(lua_State* L, const char* name) {
    tolua_Error e;
    if (!tolua_isnoobj(L, 1, &e)) return ArgumentError(L, name, &e);
    const auto& f = Services().*service;
    // The script gets one number in either case, so it can't tell a missing service from one that
    // answered 0.
    tolua_pushnumber(L, f ? f() : 0);
    return 1;
}

// One number, no result.
template <std::function<void(int)> HUDScriptServices::*service>
int WithNumber(lua_State* L, const char* name) {
    tolua_Error e;
    // The 0 makes the argument required. A string that Lua can convert, such as "12", passes as a
    // number too; the second check refuses anything after it.
    if (!tolua_isnumber(L, 1, 0, &e) || !tolua_isnoobj(L, 2, &e)) return ArgumentError(L, name, &e);
    if (const auto& f = Services().*service) f(ToInt(L, 1));
    return 0;
}

int HideLoginDialogs(lua_State* L) {
    tolua_Error e;
    const bool none = tolua_isnoobj(L, 1, &e) != 0;
    // Accepts no argument, nil or a window, the last two with nothing after them.
    if (!none && !((tolua_isusertype(L, 1, "CHUDWindow", 0, &e) || lua_isnil(L, 1)) && tolua_isnoobj(L, 2, &e)))
        return ArgumentError(L, "HideAllLoginDialogs", &e);
    // No argument and nil both become a null window; only a real object is unwrapped.
    void* kept = none || lua_isnil(L, 1) ? nullptr : tolua_tousertype(L, 1, nullptr);
    HideAllLoginDialogs(static_cast<CHUDWindow*>(kept));
    return 0;
}

int SetBGStyle(lua_State* L) {
    tolua_Error e;
    if (!tolua_isusertype(L, 1, "CHUDWindow", 0, &e) || !tolua_isnumber(L, 2, 0, &e) || !tolua_isnoobj(L, 3, &e))
        return ArgumentError(L, "SetBGStyle", &e);
    auto* window = static_cast<CHUDWindow*>(tolua_tousertype(L, 1, nullptr));
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(ToInt(L, 2));
    // A null style or window leaves things as they are without a script error.
    if (style && window) window->SetBGStyle(style);
    return 0;
}

int OpenUrl(lua_State* L) {
    tolua_Error e;
    if (!tolua_isstring(L, 1, 0, &e) || !tolua_isnoobj(L, 2, &e)) return ArgumentError(L, "OpenUrl", &e);
    // The argument isn't opened as it stands: the address is the text GetHUDString returns for it.
    const std::wstring& text = GetHUDString(tolua_tostring(L, 1, ""));
    std::string url;
    CHUDManager::WideToMultiByte(text.c_str(), url, true);
    ShellOpen(url.c_str()); // refuses anything but an http:// or https:// address
    return 0;
}

// Asks before stopping: only an explicit Yes stops the engine.
int ShutDown(lua_State* L) {
    tolua_Error e;
    if (!tolua_isnoobj(L, 1, &e)) return ArgumentError(L, "ShutDown", &e);
    if (HUDConfirmShutDown()) CHUDManager_Instance().StopEngine();
    return 0;
}

int RequestGoldExchange(lua_State* L) {
    // Plain's result count of 0 is dropped, because this function answers the number 0 whether or
    // not a service is installed. After a bad argument the raised error keeps the push from being
    // reached.
    Plain<&HUDScriptServices::requestGoldExchange>(L, "RequestGoldExchange");
    tolua_pushnumber(L, 0);
    return 1;
}

int RequestGoldTicketExchange(lua_State* L) {
    Plain<&HUDScriptServices::requestGoldTicketExchange>(L, "RequestGoldTicketExchange");
    tolua_pushnumber(L, 0);
    return 1;
}

// #fn turns the wrapper's name into the name shown in argument errors, so it should match the name
// registered below.
#define HUD_PLAIN(fn, member)                             \
    int fn(lua_State* L) {                                \
        return Plain<&HUDScriptServices::member>(L, #fn); \
    }
#define HUD_ANSWER(fn, member)                             \
    int fn(lua_State* L) {                                 \
        return Answer<&HUDScriptServices::member>(L, #fn); \
    }
#define HUD_NUMBER(fn, member)                                 \
    int fn(lua_State* L) {                                     \
        return WithNumber<&HUDScriptServices::member>(L, #fn); \
    }

// Each pair ties a wrapper to the service member it forwards to. A new pair also needs its own
// line in RegisterHUDScriptFunctions, or scripts can't see it.
HUD_PLAIN(AdjustCameraDist, adjustCameraDist)
HUD_NUMBER(ShowPlayer, showPlayer)
HUD_PLAIN(ResetPlayerRotation, resetPlayerRotation)
HUD_PLAIN(ResetPlayerStyle, resetPlayerStyle)
HUD_PLAIN(ReflashPlayer, reflashPlayer)
HUD_PLAIN(ResetProvinceAndCity, resetProvinceAndCity)
HUD_NUMBER(PlayCharSelectPerform, playCharSelectPerform)
HUD_ANSWER(LoginToServer, loginToServer)
HUD_ANSWER(LogoutFromServer, logoutFromServer)
HUD_ANSWER(InitServerThread, initServerThread)
HUD_ANSWER(SendSelServerThread, sendSelServerThread)
HUD_ANSWER(SendSelCharPick, sendSelCharPick)
HUD_ANSWER(CreateChar, createChar)
HUD_PLAIN(ReturnToCharSelDialog, returnToCharSelDialog)
HUD_NUMBER(SetBigMap, setBigMap)

#undef HUD_PLAIN
#undef HUD_ANSWER
#undef HUD_NUMBER

} // namespace

// Replaces the whole set, so a member left empty turns its function into one that does nothing.
// Functions already registered use the new set from their next call.
void SetHUDScriptServices(HUDScriptServices services) {
    Services() = std::move(services);
}

// Refers to the live set, so a later SetHUDScriptServices shows through a reference kept from
// here.
const HUDScriptServices& GetHUDScriptServices() {
    return Services();
}

// tolua_function stores into the table on top of the Lua stack, so the caller must have a tolua
// module open.
void RegisterHUDScriptFunctions(lua_State* L) {
    // The script name differs from the wrapper's here, because the plain name belongs to the
    // function it calls.
    tolua_function(L, "HideAllLoginDialogs", &HideLoginDialogs);
    tolua_function(L, "ShutDown", &ShutDown);
    tolua_function(L, "AdjustCameraDist", &AdjustCameraDist);
    tolua_function(L, "ShowPlayer", &ShowPlayer);
    tolua_function(L, "ResetPlayerRotation", &ResetPlayerRotation);
    tolua_function(L, "ResetPlayerStyle", &ResetPlayerStyle);
    tolua_function(L, "ReflashPlayer", &ReflashPlayer);
    tolua_function(L, "ResetProvinceAndCity", &ResetProvinceAndCity);
    tolua_function(L, "PlayCharSelectPerform", &PlayCharSelectPerform);
    tolua_function(L, "LoginToServer", &LoginToServer);
    tolua_function(L, "LogoutFromServer", &LogoutFromServer);
    tolua_function(L, "InitServerThread", &InitServerThread);
    tolua_function(L, "SendSelServerThread", &SendSelServerThread);
    tolua_function(L, "SendSelCharPick", &SendSelCharPick);
    tolua_function(L, "CreateChar", &CreateChar);
    tolua_function(L, "ReturnToCharSelDialog", &ReturnToCharSelDialog);
    tolua_function(L, "SetBGStyle", &SetBGStyle);
    tolua_function(L, "OpenUrl", &OpenUrl);
    tolua_function(L, "RequestGoldExchange", &RequestGoldExchange);
    tolua_function(L, "RequestGoldTicketExchange", &RequestGoldTicketExchange);
    tolua_function(L, "SetBigMap", &SetBigMap);
}
