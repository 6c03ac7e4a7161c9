#include "hudlib/HUDDebugLog.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/PathResolver.h"

namespace {
std::mutex g_logMutex;
int g_logStarts = 0;
// Log files this process has started: each is truncated by its first start only.
std::set<std::string> g_startedLogs;
} // namespace

std::string HUDDebugLogPath() {
    return platform::PathResolver::Instance().Resolve("HudDebugMsg.log");
}

void HUDDebugLogStart() {
    const std::string path = HUDDebugLogPath();
    std::lock_guard<std::mutex> lock(g_logMutex);
    ++g_logStarts;
    if (g_startedLogs.insert(path).second) {
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
    }
}

void HUDDebugLogStop() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_logStarts > 0) --g_logStarts;
}

void HUDDebugLogWriteLine(std::string_view text) {
    std::FILE* f = std::fopen(HUDDebugLogPath().c_str(), "a+");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}
