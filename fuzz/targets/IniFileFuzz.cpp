// Ini files: the input parsed as an ini text and read through the profile-string calls with buffers of every
// small size. Nothing is copied past a buffer and every text is terminated.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzScratchFolder.h"
#include "platform/IniFile.h"

// Parses the input in memory to walk its sections and keys and keep one name of each, then writes
// the same text to a scratch file, since the profile calls read from a path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::IniFile ini;
    (void)ini.Parse(text);
    std::string firstSection;
    std::string firstKey;
    for (const std::string& section : ini.Sections()) {
        if (firstSection.empty()) firstSection = section;
        for (const std::string& key : ini.Keys(section)) {
            // The key can come from a later section than the kept one, when that one has no keys.
            if (firstKey.empty()) firstKey = key;
            (void)ini.Get(section, key);
        }
    }
    folder.Write("fuzz.ini", text);
    const std::string file = folder.PathOf("fuzz.ini");
    for (std::size_t bufferSize : {0u, 1u, 2u, 3u, 64u}) {
        // The filler is not zero, so a terminator found later must have been written by the call.
        std::vector<char> out(bufferSize ? bufferSize : 1, '\x7F');
        char* buffer = bufferSize ? out.data() : nullptr;
        const std::size_t copied = platform::GetPrivateProfileStringA(firstSection.c_str(), firstKey.c_str(),
                                                                      "fallback", buffer, bufferSize, file);
        // The count leaves out the terminator: size 3 allows at most 2, with the zero at out[2].
        // Testing the count first keeps the index inside the vector.
        if (bufferSize && (copied >= bufferSize || out[copied] != '\0')) std::abort();
        (void)platform::GetPrivateProfileStringA(nullptr, nullptr, "", buffer, bufferSize, file);
        (void)platform::GetPrivateProfileStringA(firstSection.c_str(), nullptr, "", buffer, bufferSize, file);
    }
    (void)platform::GetPrivateProfileIntA(firstSection.c_str(), firstKey.c_str(), -1, file);
    return 0;
}
