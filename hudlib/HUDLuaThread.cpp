#include "hudlib/HUDLuaThread.h"

#include <lua.hpp>
#include <tolua++.h>

#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDManager.h"

namespace {

// A script call may run whole frames (a modal run), in which the dialog that owns the thread can be
// destroyed and drop the thread's reference while the call is still on it: the registry holds the thread
// for the call's length. Returns the reference for luaL_unref.
int Anchor(lua_State* L) {
    lua_pushthread(L);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

} // namespace

std::unique_ptr<CHUDLuaThread> CHUDLuaThread::Create(lua_State* state, std::weak_ptr<lua_State*> token) {
    if (!state || token.expired()) return nullptr;
    lua_State* thread = lua_newthread(state);
    if (!thread) return nullptr;
    const int ref = luaL_ref(state, LUA_REGISTRYINDEX); // pops the thread from the main stack
    if (ref == LUA_REFNIL || ref == LUA_NOREF) return nullptr;
    return std::unique_ptr<CHUDLuaThread>(new CHUDLuaThread(state, thread, ref, std::move(token)));
}

CHUDLuaThread::CHUDLuaThread(lua_State* main, lua_State* thread, int ref, std::weak_ptr<lua_State*> token)
    : main_(main), thread_(thread), ref_(ref), token_(std::move(token)) {}

CHUDLuaThread::~CHUDLuaThread() {
    if (!token_.expired()) luaL_unref(main_, LUA_REGISTRYINDEX, ref_);
}

lua_State* CHUDLuaThread::GetThread() const {
    return token_.expired() ? nullptr : thread_;
}

int CHUDLuaThread::RunFile(const char* file) {
    lua_State* L = GetThread();
    if (!L || !file) return 0;
    std::string text;
    if (!HUDFileReader::ReadHUDFile(file, text)) return 0;
    const int top = lua_gettop(L);
    const int anchor = Anchor(L);
    const bool ok = luaL_loadstring(L, text.c_str()) == 0 && lua_pcall(L, 0, LUA_MULTRET, 0) == 0;
    if (!ok) {
        const char* error = lua_tostring(L, -1);
        CHUDManager_Instance().DebugPrintLine(std::string("Error, Run Script Failed ") + file + ": " +
                                              (error ? error : "(error object is not a string)"));
    }
    lua_settop(L, top);
    luaL_unref(L, LUA_REGISTRYINDEX, anchor);
    return ok ? 1 : -1;
}

int CHUDLuaThread::CallFunction(const std::string& name, const std::vector<HUDScriptArg>& args) {
    lua_State* L = GetThread();
    if (!L) return 0;
    const int top = lua_gettop(L);
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 2)) return 0;
    lua_getglobal(L, name.c_str());
    for (const HUDScriptArg& arg : args) {
        switch (arg.kind) {
            case HUDScriptArg::kPointer:
                lua_pushlightuserdata(L, arg.pointer);
                break;
            case HUDScriptArg::kUnsigned:
            case HUDScriptArg::kNumber:
                lua_pushnumber(L, static_cast<lua_Number>(arg.number));
                break;
        }
    }
    const int anchor = Anchor(L);
    const bool ok = lua_pcall(L, static_cast<int>(args.size()), 0, 0) == 0;
    lua_settop(L, top); // a failure's message goes with the rest
    luaL_unref(L, LUA_REGISTRYINDEX, anchor);
    return ok ? 1 : 0;
}

int CHUDLuaThread::SetGlobalObject(void* object, const char* className, const char* globalName) {
    lua_State* L = GetThread();
    if (!L || !object || !className || !globalName) return 0;
    const int top = lua_gettop(L);
    if (!lua_checkstack(L, 4)) return 0;
    luaL_getmetatable(L, className);
    const bool known = lua_istable(L, -1);
    lua_settop(L, top);
    if (!known) return 0; // a class the scripts do not know gets no global
    tolua_pushusertype(L, object, className);
    lua_setglobal(L, globalName);
    lua_settop(L, top);
    return 1;
}
