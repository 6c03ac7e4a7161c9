// Load and unload of the shell module: the globals are built when the library is loaded and torn
// down when it is unloaded. Only the module itself is built with this file.
#include "shelltop/ModuleGlobals.h"

namespace {

__attribute__((constructor)) void OnModuleLoad() {
    shell::ModuleGlobals::Init();
}

__attribute__((destructor)) void OnModuleUnload() {
    shell::ModuleGlobals::Term();
}

} // namespace
