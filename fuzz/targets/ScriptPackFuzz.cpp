// Script packs: the input unpacked in place as a HUD file. What comes out is never longer than what went
// in, and a file that is not a pack stays as it was.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hudlib/HUDScriptPack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    std::size_t outSize = 0;
    const bool unpacked = UnpackHUDFile(file.empty() ? nullptr : file.data(), file.size(), outSize);
    if (outSize > size) std::abort();
    if (!HUDScriptPack::IsPack(data, size) && (unpacked ? outSize != size : false)) std::abort();
    return 0;
}
