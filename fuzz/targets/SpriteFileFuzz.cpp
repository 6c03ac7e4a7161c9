// The host's sprite files: the input as a whole sprite file. A file that parses keeps the format's bounds
// (frame count, name length, no blanks in a name, animation length); a refused one names its line and
// leaves the output empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/HostSpriteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::HostSpriteFile file;
    std::string error;
    if (host::HostSpriteFile::Parse(text, file, error)) {
        if (file.frames.size() > host::HostSpriteFile::kMaxFrames) std::abort();
        if (file.length > host::HostSpriteFile::kMaxLength) std::abort();
        for (const std::string& name : file.frames)
            if (name.empty() || name.size() > host::HostSpriteFile::kMaxNameLength ||
                name.find_first_of(" \t\r\n") != std::string::npos)
                std::abort();
    } else {
        if (error.compare(0, 5, "line ") != 0 || !file.frames.empty()) std::abort();
    }
    return 0;
}
