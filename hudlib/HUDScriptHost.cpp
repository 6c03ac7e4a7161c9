/*
 * Owns the Lua state that runs the HUD scripts and counts the memory it takes. Open creates the
 * state on the counting allocator, adds libraries and bindings, and gives the event sinks a
 * factory for script threads. RunFile executes files in that state, and Destroy closes it and logs
 * the counters. Counters and block map are shared by all states on this allocator and aren't reset
 * when one closes.
 */
#include "hudlib/HUDScriptHost.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

#include <lua.hpp>

#include "hudlib/HUDBindings.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDEventSink.h"
#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDLuaThread.h"

namespace {

HUDLuaAllocCounters g_counters;

// Blocks by address. Made by the first allocation of the first state, so it outlives the host.
std::unordered_map<std::uintptr_t, std::size_t>& Blocks() {
    static std::unordered_map<std::uintptr_t, std::size_t> blocks;
    return blocks;
}

void Forget(std::uintptr_t block) {
    auto& blocks = Blocks();
    auto it = blocks.find(block);
    if (it == blocks.end()) return;
    g_counters.liveSize -= static_cast<std::int32_t>(it->second);
    blocks.erase(it);
}

} // namespace

// Follows Lua's allocator contract: size 0 frees, a null block allocates, anything else resizes.
// The old size Lua passes is ignored in favour of the recorded one.
void* LuaCountingAlloc(void*, void* block, std::size_t, std::size_t newSize) {
    if (newSize == 0) {
        if (block) {
            Forget(reinterpret_cast<std::uintptr_t>(block));
            std::free(block);
            ++g_counters.freeCount;
        }
        return nullptr;
    }
    // The old block leaves the map before it is handed over; a failed reallocation puts it back.
    const auto key = reinterpret_cast<std::uintptr_t>(block);
    std::size_t oldSize = 0;
    const bool resized = block != nullptr;
    if (resized) {
        auto it = Blocks().find(key);
        if (it != Blocks().end()) {
            oldSize = it->second;
            Blocks().erase(it);
            // Growing a block from 100 to 160 bytes takes off 100 here and adds 160 below, so the
            // live size rises by 60.
            g_counters.liveSize -= static_cast<std::int32_t>(oldSize);
        }
    }
    void* fresh = std::realloc(block, newSize);
    if (!fresh) {
        // A failed realloc leaves the old block valid, so its entry must return or its later free
        // would not be subtracted.
        if (resized && oldSize) {
            Blocks()[key] = oldSize;
            g_counters.liveSize += static_cast<std::int32_t>(oldSize);
        }
        return nullptr;
    }
    // A resize counts as neither allocation nor free, so both counts agree once every block is
    // released.
    if (!resized) ++g_counters.allocCount;
    Blocks()[reinterpret_cast<std::uintptr_t>(fresh)] = newSize;
    g_counters.liveSize += static_cast<std::int32_t>(newSize);
    return fresh;
}

const HUDLuaAllocCounters& GetLuaAllocCounters() {
    return g_counters;
}

CHUDScriptHost::CHUDScriptHost() {
    Open();
}

CHUDScriptHost::~CHUDScriptHost() {
    if (state_) {
        lua_close(state_);
        state_ = nullptr;
    }
    token_.reset();
}

void CHUDScriptHost::Open() {
    // An open state is kept and only the factory is set again; after Destroy a new state is built.
    if (!state_) {
        state_ = lua_newstate(&LuaCountingAlloc, nullptr);
        if (state_) {
            luaL_openlibs(state_);
            OpenHUDBindings(state_);
            lua_settop(state_, 0);
            token_ = std::make_shared<lua_State*>(state_);
        }
    }
    CHUDEventSink::SetScriptThreadFactory([this]() -> std::unique_ptr<IHUDScriptThread> {
        // Read when a thread is requested, so after Destroy the factory answers null instead of
        // using the closed state.
        if (!state_) return nullptr;
        return CHUDLuaThread::Create(state_, token_);
    });
}

void CHUDScriptHost::Destroy() {
    if (state_) {
        token_.reset();
        lua_close(state_);
        state_ = nullptr;
    }
    // Once every state is closed, equal counts and a size of 0 mean that all blocks came back.
    HUDDebugLogWrite("After Destroy Script: Lua alloc count: %d", g_counters.allocCount);
    HUDDebugLogWrite("After Destroy Script: Lua free count : %d", g_counters.freeCount);
    HUDDebugLogWrite("After Destroy Script: Lua total size : %d", g_counters.liveSize);
}

int CHUDScriptHost::RunFile(const char* path) {
    // A missing state, path or file returns 0 with this left empty; only a compile or run error
    // fills it.
    lastError_.clear();
    if (!state_ || !path) return 0;
    std::string text;
    if (!HUDFileReader::ReadHUDFile(path, text)) return 0;
    const int top = lua_gettop(state_);
    // Either failure leaves its error value on top of the stack, so one branch serves both.
    if (luaL_loadstring(state_, text.c_str()) != 0 || lua_pcall(state_, 0, LUA_MULTRET, 0) != 0) {
        const char* error = lua_tostring(state_, -1);
        // Copied before the stack is reset, since Lua may free the string once its value is
        // popped.
        lastError_ = error ? error : "(error object is not a string)";
        lua_settop(state_, top);
        return 0;
    }
    // LUA_MULTRET keeps however many results the script returned; this drops them all.
    lua_settop(state_, top);
    return 1;
}

CHUDScriptHost& CHUDScriptHost_Instance() {
    static CHUDScriptHost host;
    return host;
}
