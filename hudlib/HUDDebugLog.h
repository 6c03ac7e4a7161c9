// The HUD debug log "HudDebugMsg.log" in the client folder. The first start of the log at a path in a run
// empties the file (the client folder may change); every line is appended with its own open and close, so
// a crash loses nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/Format.h"

// Called by the HUD manager's constructor.
void HUDDebugLogStart();

// Appends the text and a line feed; nothing is written when the file cannot be opened.
void HUDDebugLogWriteLine(std::string_view text);

template <typename... Args>
void HUDDebugLogWrite(std::string_view format, const Args&... args) {
    HUDDebugLogWriteLine(platform::FormatNarrow(format, args...));
}

// The log's file name as it is found on this machine (the client folder resolves it).
std::string HUDDebugLogPath();
