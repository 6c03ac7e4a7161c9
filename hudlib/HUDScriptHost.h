// The HUD's Lua host: one Lua state made with a counting allocator, with the standard libraries and the
// HUD's script bindings, in which "Layout.lua", console scripts and, in threads of their own, the
// dialog and panel scripts run. Threads share the state's one global table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct lua_State;

// The allocator's counters, process-wide: fresh allocations, releases of non-null blocks and the bytes
// allocated now.
struct HUDLuaAllocCounters {
    std::int32_t allocCount = 0;
    std::int32_t freeCount = 0;
    std::int32_t liveSize = 0;
};

// The state's allocator: realloc and free that keep the counters and a map of the blocks' sizes.
void* LuaCountingAlloc(void* user, void* block, std::size_t oldSize, std::size_t newSize);
const HUDLuaAllocCounters& GetLuaAllocCounters();

class CHUDScriptHost {
public:
    CHUDScriptHost();
    ~CHUDScriptHost();
    CHUDScriptHost(const CHUDScriptHost&) = delete;
    CHUDScriptHost& operator=(const CHUDScriptHost&) = delete;

    lua_State* GetState() const { return state_; }
    // Creates the state with the standard libraries and the HUD bindings when there is none (the
    // constructor does it; a HUD started again in the same process after Destroy does it again), and
    // makes the event sinks' script threads threads of this state.
    void Open();
    // 1 when the script ran without error; 0 without a state, for an unreadable file, or on a load
    // or run error (the error value leaves the stack; its text is kept for GetLastError). The stack top
    // is what it was before.
    int RunFile(const char* path);
    // The text of the last load or run error of RunFile; empty after a success or when the file could
    // not be read.
    const std::string& GetLastError() const { return lastError_; }
    // Closes the state (threads still held by event sinks become inert) and writes the allocator's
    // three counter lines to the HUD debug log, also when there was no state.
    void Destroy();

    // Alive while the current state is open; threads hold it weakly.
    std::weak_ptr<lua_State*> GetStateToken() const { return token_; }

private:
    lua_State* state_ = nullptr;
    std::shared_ptr<lua_State*> token_;
    std::string lastError_;
};

CHUDScriptHost& CHUDScriptHost_Instance();
