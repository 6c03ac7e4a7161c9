// Effect files (".fxf"): the input read as an effect file as it stands (binary unless it starts with
// "Groups:") and again behind "Groups: " (text). Every name read is terminated inside its field and no
// group holds more effects than its file could describe.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/HostResourceStream.h"
#include "scene/ClientFXDB.h"

namespace {

void ReadOnce(const std::string& content) {
    ClientFXDB db;
    auto* stream = new host::HostResourceStream(content);
    db.ParseStream(nullptr, stream);
    stream->Release();
    for (const auto& group : db.Groups()) {
        if (strnlen(group->name, sizeof group->name) == sizeof group->name) std::abort();
        if (group->effects.size() > content.size()) std::abort();
        for (const FxData& fx : group->effects) {
            if (strnlen(fx.linkNode, sizeof fx.linkNode) == sizeof fx.linkNode) std::abort();
            if (fx.properties || fx.type) std::abort(); // no module: nothing is made
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    ReadOnce(content);
    ReadOnce("Groups: " + content);
    return 0;
}
