// Walkability adjust files ("<map>_mono.adj"): a 32-bit count, then 12-byte records. The reader keeps at
// most the records the file holds, one per cell (the first), and what it read is written back as a file
// that reads to the same points.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "scene/CAStarTools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::vector<std::uint8_t> file = in.Rest();
    std::map<std::int32_t, AdjustPoint> points;
    CAStarTools::ParseAdjust(file, points);
    const std::size_t held = file.size() < 4 ? 0 : (file.size() - 4) / 12;
    if (points.size() > held) std::abort();
    for (const auto& p : points)
        if (p.first != p.second.cellIndex) std::abort();

    const std::vector<std::uint8_t> saved = CAStarTools::FormatAdjust(points);
    if (saved.size() != 4 + 12 * points.size()) std::abort();
    std::map<std::int32_t, AdjustPoint> again;
    CAStarTools::ParseAdjust(saved, again);
    if (again.size() != points.size()) std::abort();
    for (auto a = again.begin(), p = points.begin(); a != again.end(); ++a, ++p) {
        if (a->first != p->first) std::abort();
        // Compared as bits: a NaN offset comes back as the same NaN.
        if (std::memcmp(&a->second.offsetX, &p->second.offsetX, 4) != 0 ||
            std::memcmp(&a->second.offsetZ, &p->second.offsetZ, 4) != 0)
            std::abort();
    }
    return 0;
}
