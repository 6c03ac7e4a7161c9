// Load and unload of the shell module: the globals are built when the library is loaded and torn
// down when it is unloaded. Only the module itself is built with this file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/InterfaceManager.h"
#include "hudlib/HUDBrowser.h"
#include "services/web/WebQueryService.h"
#include "shelltop/HudStateQuery.h"
#include "shelltop/ModuleGlobals.h"

namespace {

__attribute__((constructor)) void OnModuleLoad() {
    shell::ModuleGlobals::Init();
}

__attribute__((destructor)) void OnModuleUnload() {
    shell::ModuleGlobals::Term();
}

} // namespace

// The host's scenario waits end as soon as no web query of the shell and no browser's page is still fetching.
extern "C" __attribute__((visibility("default"))) int WebQueriesFetching(std::uint32_t* started) {
    WebQueryService& service = WebQueryService::Instance();
    if (started) *started = service.StartedCount();
    return service.FetchingCount() + CHUDBrowser::LoadingCount();
}

static_assert(std::is_same_v<decltype(&WebQueriesFetching), engine::WebQueriesFetchingFn>);

// The host's scenario expectations ask what the HUD shows (see HudStateQuery): 1 with the answer, 0 with the
// reason it has none. The answer is cut to fit and always ends with a zero byte.
extern "C" __attribute__((visibility("default"))) int HudQuery(const char* question, char* answer,
                                                                std::uint32_t answerSize) {
    std::string text;
    const bool answered = question && HudStateQuery::Answer(question, text);
    if (!question) text = "no question";
    if (answer && answerSize) {
        const std::size_t n = std::min<std::size_t>(text.size(), answerSize - 1);
        std::memcpy(answer, text.data(), n);
        answer[n] = 0;
    }
    return answered ? 1 : 0;
}

static_assert(std::is_same_v<decltype(&HudQuery), engine::HudQueryFn>);
