// The sprite volume's placement block of the world data: the input as the block. A block that reads
// holds no more groups or quads than its bytes describe; a refused one leaves no groups.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "scene/sfx/VolumeEffectFX.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<VolumeEffectFX::PlacedGroup> groups;
    if (VolumeEffectFX::ParsePlacement(data, size, groups)) {
        std::size_t bytes = 4;
        for (const auto& group : groups) bytes += 28 + 24 * group.quads.size();
        if (bytes > size) std::abort();
    } else if (!groups.empty()) {
        std::abort();
    }
    return 0;
}
