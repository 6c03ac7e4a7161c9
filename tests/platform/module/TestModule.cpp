// A tiny run-time module for the module loader's and the clock's tests. It carries its own copy of the
// platform library, as every module of the system does.
#include <cstdint>

#include "platform/Clock.h"

extern "C" __attribute__((visibility("default"))) int ZorTestModuleAnswer() {
    return 42;
}

extern "C" __attribute__((visibility("default"))) std::uint32_t ZorTestModuleTicks() {
    return platform::GetTickCountMs();
}

extern "C" __attribute__((visibility("default"))) void ZorTestModuleSleep(std::uint32_t ms) {
    platform::SleepMs(ms);
}
