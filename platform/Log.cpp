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

// The object (program or module) the code at the address belongs to.
const void* ObjectOf(const void* code) {
    Dl_info info{};
    return code && ::dladdr(code, &info) ? info.dli_fbase : nullptr;
}

// The program's log when this copy is not the program's own; null otherwise. The name may resolve to
// the program's function even inside a module, so the copies are told apart by the object holding it.
ProgramLogFunction ProgramLog() {
    static const ProgramLogFunction program = [] {
        auto found = reinterpret_cast<ProgramLogFunction>(::dlsym(RTLD_DEFAULT, "ZorProcessLogLine"));
        const bool own = ObjectOf(reinterpret_cast<const void*>(found)) ==
                         ObjectOf(reinterpret_cast<const void*>(&PlatformLog));
        return found && !own ? found : nullptr;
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
