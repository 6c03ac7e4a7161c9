#include "platform/Log.h"

#include <dlfcn.h>

#include <utility>

#include "platform/FileLog.h"

namespace platform {
namespace {

// This copy's diagnostics: the standard error unless a sink is put in front.
FileLog& PlatformLog() {
    static FileLog log;
    return log;
}

} // namespace

} // namespace platform

// This copy's log, under a C name that programs export (see platform/CMakeLists.txt).
extern "C" __attribute__((visibility("default"))) void ZorProcessLogLine(const char* line) {
    platform::PlatformLog().WriteLine(line ? line : "");
}

namespace platform {
namespace {

using ProgramLogFunction = void (*)(const char*);

// The program's log when this copy is not the program's own; null otherwise.
ProgramLogFunction ProgramLog() {
    static const ProgramLogFunction program = [] {
        auto found = reinterpret_cast<ProgramLogFunction>(::dlsym(RTLD_DEFAULT, "ZorProcessLogLine"));
        return found == &ZorProcessLogLine ? nullptr : found;
    }();
    return program;
}

} // namespace

void SetLogSink(LogSink sink) {
    PlatformLog().SetSink(std::move(sink));
}

bool HasCustomLogSink() {
    return PlatformLog().HasSink() || ProgramLog() != nullptr;
}

void LogLine(const std::string& line) {
    FileLog& log = PlatformLog();
    if (!log.HasSink()) {
        if (const ProgramLogFunction program = ProgramLog()) {
            program(line.c_str());
            return;
        }
    }
    log.WriteLine(line);
}

} // namespace platform
