// The HUD's Lua host: one Lua state, created on first use with the standard libraries, in which
// "Layout.lua" and console scripts run.
#pragma once

struct lua_State;

class CHUDScriptHost {
public:
    CHUDScriptHost();
    ~CHUDScriptHost();
    CHUDScriptHost(const CHUDScriptHost&) = delete;
    CHUDScriptHost& operator=(const CHUDScriptHost&) = delete;

    lua_State* GetState() const { return state_; }
    // 1 when the script ran without error; 0 without a state, for an unreadable file, or on a load
    // or run error (the error value is dropped).
    int RunFile(const char* path);
    // Closes the state.
    void Destroy();

private:
    lua_State* state_ = nullptr;
};

CHUDScriptHost& CHUDScriptHost_Instance();
