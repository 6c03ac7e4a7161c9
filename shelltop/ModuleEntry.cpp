// Load and unload of the shell module: the globals are built when the library is loaded and torn
// down when it is unloaded. Only the module itself is built with this file.
#include <cstdint>
#include <type_traits>

#include "engine/InterfaceManager.h"
#include "services/web/WebQueryService.h"
#include "shelltop/ModuleGlobals.h"

namespace {

__attribute__((constructor)) void OnModuleLoad() {
    shell::ModuleGlobals::Init();
}

__attribute__((destructor)) void OnModuleUnload() {
    shell::ModuleGlobals::Term();
}

} // namespace

// The host's scenario waits end as soon as no web query of the shell is still fetching.
extern "C" __attribute__((visibility("default"))) int WebQueriesFetching(std::uint32_t* started) {
    WebQueryService& service = WebQueryService::Instance();
    if (started) *started = service.StartedCount();
    return service.FetchingCount();
}

static_assert(std::is_same_v<decltype(&WebQueriesFetching), engine::WebQueriesFetchingFn>);
