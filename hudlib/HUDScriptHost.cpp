#include "hudlib/HUDScriptHost.h"

#include <string>

#include <lua.hpp>

#include "hudlib/HUDFileReader.h"

CHUDScriptHost::CHUDScriptHost() {
    Open();
}

void CHUDScriptHost::Open() {
    if (state_) return;
    state_ = luaL_newstate();
    if (state_) luaL_openlibs(state_);
}

CHUDScriptHost::~CHUDScriptHost() {
    Destroy();
}

void CHUDScriptHost::Destroy() {
    if (state_) {
        lua_close(state_);
        state_ = nullptr;
    }
}

int CHUDScriptHost::RunFile(const char* path) {
    lastError_.clear();
    if (!state_ || !path) return 0;
    std::string text;
    if (!HUDFileReader::ReadHUDFile(path, text)) return 0;
    const int top = lua_gettop(state_);
    if (luaL_loadstring(state_, text.c_str()) != 0 || lua_pcall(state_, 0, LUA_MULTRET, 0) != 0) {
        const char* error = lua_tostring(state_, -1);
        lastError_ = error ? error : "(error object is not a string)";
        lua_settop(state_, top);
        return 0;
    }
    lua_settop(state_, top);
    return 1;
}

CHUDScriptHost& CHUDScriptHost_Instance() {
    static CHUDScriptHost host;
    return host;
}
