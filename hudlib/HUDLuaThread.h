// An event sink's script thread: a Lua thread of the HUD's state, anchored in the state's registry from
// its making until it is destroyed with its sink. Every load, run and call puts the thread's stack top
// back where it was.
#pragma once

#include <memory>

#include "hudlib/HUDScriptThread.h"

struct lua_State;

class CHUDLuaThread : public IHUDScriptThread {
public:
    // A new thread of `state`; null when none can be made. `token` expires when the state closes: the
    // thread then does nothing.
    static std::unique_ptr<CHUDLuaThread> Create(lua_State* state, std::weak_ptr<lua_State*> token);
    ~CHUDLuaThread() override;

    int CallFunction(const std::string& name, const std::vector<HUDScriptArg>& args) override;
    int SetGlobalObject(void* object, const char* className, const char* globalName) override;
    int RunFile(const char* file) override;

    // The thread, or null once the state is closed.
    lua_State* GetThread() const;

private:
    CHUDLuaThread(lua_State* main, lua_State* thread, int ref, std::weak_ptr<lua_State*> token);

    lua_State* main_;
    lua_State* thread_;
    int ref_;
    std::weak_ptr<lua_State*> token_;
};
