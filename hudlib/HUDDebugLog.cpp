#include "hudlib/HUDDebugLog.h"

#include <atomic>
#include <cstdio>

#include "platform/PathResolver.h"

namespace {
std::atomic<int> g_logStarts{0};
}  // namespace

std::string HUDDebugLogPath() {
    return platform::PathResolver::Instance().Resolve("HudDebugMsg.log");
}

void HUDDebugLogStart() {
    if (g_logStarts.fetch_add(1) == 0) {
        if (std::FILE* f = std::fopen(HUDDebugLogPath().c_str(), "wb")) std::fclose(f);
    }
}

void HUDDebugLogStop() {
    g_logStarts.fetch_sub(1);
}

void HUDDebugLogWriteLine(std::string_view text) {
    std::FILE* f = std::fopen(HUDDebugLogPath().c_str(), "a+");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
}
