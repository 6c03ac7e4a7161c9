// "LiveUpdateConfig.sys": the input as the updater's settings file. A damaged file is refused and keeps
// the defaults; no text is ever longer than the format allows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzScratchFolder.h"
#include "services/update/LiveUpdateConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    folder.Write("LiveUpdateConfig.sys", std::string(reinterpret_cast<const char*>(data), size));
    LiveUpdateConfig config;
    const std::string defaultVersion = config.Version();
    if (!config.Load(folder.Path())) {
        if (config.Version() != defaultVersion || !config.Pairs().empty()) std::abort();
    }
    for (std::size_t n = 0; n <= LiveUpdateConfig::kTextCount + 1; ++n)
        if (config.Text(n).size() > LiveUpdateConfig::kMaxTextLength) std::abort();
    (void)config.GetPopUpParameters();
    return 0;
}
