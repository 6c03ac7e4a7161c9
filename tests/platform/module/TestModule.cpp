// A tiny run-time module for the module loader's, the clock's and the log's tests. It carries its own
// copy of the platform library, as every module of the system does.
#include <cstdint>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SystemSinks.h"

extern "C" __attribute__((visibility("default"))) int ZorTestModuleAnswer() {
    return 42;
}

extern "C" __attribute__((visibility("default"))) std::uint32_t ZorTestModuleTicks() {
    return platform::GetTickCountMs();
}

extern "C" __attribute__((visibility("default"))) void ZorTestModuleSleep(std::uint32_t ms) {
    platform::SleepMs(ms);
}

extern "C" __attribute__((visibility("default"))) void ZorTestModuleLog(const char* line, int ownSink) {
    if (ownSink) platform::SetLogSink([](const std::string&) {});
    platform::LogLine(line);
    if (ownSink) platform::SetLogSink(nullptr);
}

// Starts a program as the module's features do (the updater, a web page's opener).
extern "C" __attribute__((visibility("default"))) int ZorTestModuleStartProgram(const char* path, const char* argument) {
    return platform::StartProgram(path, {argument}) ? 1 : 0;
}
