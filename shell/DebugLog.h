// "DebugMsg.log" in the client folder: emptied when a DebugLog is built while no other is alive, and
// appended one line per Write (opened and closed each time, so it survives a crash).
#pragma once

#include <string>
#include <string_view>

#include "platform/FileLog.h"
#include "platform/Format.h"

class DebugLog {
public:
    static constexpr const char* kFileName = "DebugMsg.log";

    DebugLog();
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    template <typename... Args>
    void Write(std::string_view format, const Args&... args) {
        WriteLine(platform::FormatNarrow(format, args...));
    }
    // Appends the text and a line break; nothing when the file cannot be opened.
    void WriteLine(const std::string& text);

    // Live DebugLog objects.
    static int InstanceCount();
    static std::string FilePath();

private:
    platform::FileLog file_{kFileName};
};
