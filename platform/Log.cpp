#include "platform/Log.h"

#include <utility>

#include "platform/FileLog.h"

namespace platform {
namespace {

// The platform's diagnostics: the standard error unless a sink is put in front.
FileLog& PlatformLog() {
    static FileLog log;
    return log;
}

} // namespace

void SetLogSink(LogSink sink) {
    PlatformLog().SetSink(std::move(sink));
}

bool HasCustomLogSink() {
    return PlatformLog().HasSink();
}

void LogLine(const std::string& line) {
    PlatformLog().WriteLine(line);
}

} // namespace platform
