// Host scenarios: the input as a scenario file, and its first line as a console line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/HostConsole.h"
#include "host/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::Scenario scenario;
    const bool ok = scenario.Parse(text);
    if (ok != scenario.Errors().empty()) std::abort();
    bool parsed = true;
    (void)host::HostConsole::Parse(text.substr(0, text.find('\n')), &parsed);
    return 0;
}
