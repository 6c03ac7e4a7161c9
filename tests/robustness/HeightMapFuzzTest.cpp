// Height-map files with random damage: the reader refuses them or reads them, never reads outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Mutator.h"
#include "scene/HeightMapCache.h"

namespace {

// Builds one valid height-map file in memory, damages copies of it with seeded edits and passes
// each to the parser. The intact file is parsed first, so later refusals come from the damage and
// not from the base image. A damaged file that still parses has to yield all 1024 by 1024 samples.
std::vector<std::uint8_t> ValidFile() {
    std::vector<std::uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;
    // The field is little-endian and starts at byte 18, so 4 in its second byte means 4 * 256 =
    // 1024.
    b[19] = 4; // 1024
    b[23] = 4;
    b.resize(54 + 1024 * 1024 * 2 + 8, 7);
    return b;
}

TEST(HeightMapFuzz, DamagedFilesAreReadSafely) {
    const std::vector<std::uint8_t> valid = ValidFile();
    HeightMapData data;
    ASSERT_TRUE(HeightMapCache::Parse(valid, data));
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        robustness::Mutator m(seed);
        std::vector<std::uint8_t> file = valid;
        const int edits = static_cast<int>(m.Int(1, 4));
        for (int e = 0; e < edits; ++e) {
            switch (m.Int(0, 2)) {
                case 0:
                    file.resize(static_cast<std::size_t>(m.Int(0, static_cast<std::int64_t>(file.size()))));
                    break;
                case 1:
                    // The remainder keeps the index inside a file that an earlier edit cut short.
                    if (!file.empty()) file[static_cast<std::size_t>(m.Int(0, 60) % file.size())] = m.Bits32() & 0xFF;
                    break;
                default:
                    if (file.size() > 14) {
                        const std::uint32_t offset =
                            m.Chance(50) ? m.Bits32() : static_cast<std::uint32_t>(m.Int(0, 80));
                        for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
                    }
            }
        }
        HeightMapData out;
        if (HeightMapCache::Parse(file, out)) { EXPECT_EQ(out.samples.size(), 1024u * 1024u) << seed;
                    }
    }
}

} // namespace
