/*
 * The log object is built on first use and shared by the functions that open, write and locate it.
 */
#include "hudlib/HUDDebugLog.h"

#include "platform/FileLog.h"

namespace {

platform::FileLog& HudLog() {
    static platform::FileLog log("HudDebugMsg.log");
    return log;
}

} // namespace

std::string HUDDebugLogPath() {
    return HudLog().Path();
}

void HUDDebugLogStart() {
    HudLog().Open();
}

void HUDDebugLogWriteLine(std::string_view text) {
    HudLog().WriteLine(text);
}
