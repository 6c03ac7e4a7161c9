// Height-map files ("_heightmap.zu2"). An even first byte hands the rest over as the file. An odd one
// builds a file of full size from a short input: the next 54 bytes are the header, the next byte moves the
// file's length by -16 to +15 bytes around a sample block at the header's offset plus the two trailing
// heights, and the rest of the input, repeated, fills the file. A file that reads holds every sample and
// met the format's checks; a refused one leaves the data untouched.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "scene/HeightMapCache.h"

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const bool expand = in.Byte() % 2 == 1;
    // The file and the samples keep their storage from run to run: mapping and clearing fresh megabytes for
    // every input was most of the time a run took.
    static std::vector<std::uint8_t> file;
    static HeightMapData out;
    file.clear();
    out.samples.clear();
    if (!expand) {
        const std::vector<std::uint8_t> rest = in.Rest();
        file.assign(rest.begin(), rest.end());
    } else {
        const std::vector<std::uint8_t> header = in.Bytes(54);
        file.assign(header.begin(), header.end());
        file.resize(54, 0);
        const int delta = static_cast<int>(in.Byte() % 32) - 16;
        const std::vector<std::uint8_t> fill = in.Rest();
        // The header's offset is kept near the header so that the file stays a few megabytes at most.
        const std::uint32_t offset = U32(file, 10) % 4096;
        const std::size_t length = static_cast<std::size_t>(
            static_cast<long long>(offset) + std::size_t(HeightMapData::kSize) * HeightMapData::kSize * 2 + 8 + delta);
        // The fill repeats by doubling copies: a byte at a time, building the 2 MB file was most of a run.
        const std::size_t head = file.size();
        file.resize(std::max(length, head), 0);
        if (!fill.empty() && length > head) {
            std::size_t done = std::min(fill.size(), length - head);
            std::copy(fill.begin(), fill.begin() + done, file.begin() + head);
            while (head + done < length) {
                const std::size_t n = std::min(done, length - head - done);
                std::copy(file.begin() + head, file.begin() + head + n, file.begin() + head + done);
                done += n;
            }
        }
        file.resize(length);
    }

    out.highest = 1.5f;
    if (!HeightMapCache::Parse(file, out)) {
        if (!out.samples.empty() || out.highest != 1.5f) std::abort();
        return 0;
    }
    if (out.samples.size() != std::size_t(HeightMapData::kSize) * HeightMapData::kSize) std::abort();
    if (file.size() < 62 || file[0] != 'B' || file[1] != 'M') std::abort();
    if (U32(file, 18) != 1024 || U32(file, 22) != 1024 || U32(file, 30) != 0) std::abort();
    if (std::uint64_t(U32(file, 10)) + 2 * out.samples.size() + 8 > file.size()) std::abort();
    return 0;
}
