// The HUD's Lua host: one Lua state, created on first use with the standard libraries, in which
// "Layout.lua" and console scripts run.
#pragma once

#include <string>

struct lua_State;

class CHUDScriptHost {
public:
    CHUDScriptHost();
    ~CHUDScriptHost();
    CHUDScriptHost(const CHUDScriptHost&) = delete;
    CHUDScriptHost& operator=(const CHUDScriptHost&) = delete;

    lua_State* GetState() const { return state_; }
    // Creates the state with the standard libraries when there is none (the constructor does it; a
    // HUD started again in the same process after Destroy does it again).
    void Open();
    // 1 when the script ran without error; 0 without a state, for an unreadable file, or on a load
    // or run error (the error value leaves the stack; its text is kept for GetLastError).
    int RunFile(const char* path);
    // The text of the last load or run error of RunFile; empty after a success or when the file could
    // not be read.
    const std::string& GetLastError() const { return lastError_; }
    // Closes the state.
    void Destroy();

private:
    lua_State* state_ = nullptr;
    std::string lastError_;
};

CHUDScriptHost& CHUDScriptHost_Instance();
