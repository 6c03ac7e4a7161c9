// The module's globals: built in one fixed order by Init (called once when the module is loaded,
// before the engine attaches it) and torn down in exactly the reverse order by Term (at unload).
// Singletons made on first use register their exit routine with AtExit when they are made, so they
// go down in reverse order of creation, interleaved with the load-time objects.
#pragma once

#include <functional>

namespace shell {

class ModuleGlobals {
public:
    static void Init();
    static void Term();
    static bool IsInitialized();
    // Runs routine at Term, before everything registered earlier. Ignored outside Init..Term.
    static void AtExit(std::function<void()> routine);
};

} // namespace shell
