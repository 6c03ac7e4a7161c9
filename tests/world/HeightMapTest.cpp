/*
 * Writes height-map files and a map table into the test's folder, then checks which of them
 * HeightMapCache loads and what heights it reads from them. HeightFile builds the bytes, SetUp
 * gives one map a sound file for each accepted name form and gives three others a file with one
 * defect each. The tests ask the cache by map id, so a lookup runs from the table row to the file
 * name, the file and then the sample. The files and table must exist before
 * InitDataTemplateWithHost and the first GetMap, because a refusal is remembered.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "scene/HeightMapCache.h"

namespace shellcore {
namespace {

// A height-map file: 54-byte header, samples (u, v) = f(u, v), highest and lowest height.
std::string HeightFile(std::uint32_t width, std::uint32_t height, std::uint32_t compression, bool signature,
                       float highest, float lowest) {
    std::vector<std::uint8_t> b(54, 0);
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = signature ? 'B' : 'X';
    b[1] = 'M';
    put(10, 54);
    put(18, width);
    put(22, height);
    put(30, compression);
    for (std::uint32_t v = 0; v < height; ++v)
        for (std::uint32_t u = 0; u < width; ++u) {
            // Samples grow by 10 per column, so a height tells which column was read. The single
            // 65535 at column 1, row 0 makes a step from column 0 to column 1 unmistakable.
            const std::uint16_t s = u == 1 && v == 0 ? 65535 : static_cast<std::uint16_t>(u * 10);
            b.push_back(static_cast<std::uint8_t>(s));
            b.push_back(static_cast<std::uint8_t>(s >> 8));
        }
    // The trailer holds the highest height first, then the lowest, as raw little-endian floats
    // right after the last sample.
    for (float f : {highest, lowest}) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return std::string(b.begin(), b.end());
}

class HeightMapTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        std::string rows;
        const char* names[] = {"Worlds\\good", "plain", "small", "packed", "unsigned"};
        for (int i = 0; i < 5; ++i) {
            rows += "<row id=\"" + std::to_string(i + 1) + "\" name=\"" + names[i] +
                    "\" terrainWidth=\"1000\" terrainDepth=\"1000\"/>\n";
        }
        folder.Write("Data/Map.xds", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Map\">\n" + rows +
                                         "<row id=\"998\" name=\"w\"/><row id=\"999\" name=\"b\"/></xds>\n");
        folder.Write("maps/good_heightmap.zu2", HeightFile(1024, 1024, 0, true, 300.0f, 100.0f));
        folder.Write("plain_heightmap.zu2", HeightFile(1024, 1024, 0, true, 50.0f, -50.0f));
        folder.Write("small_heightmap.zu2", HeightFile(512, 512, 0, true, 1.0f, 0.0f));
        folder.Write("packed_heightmap.zu2", HeightFile(1024, 1024, 1, true, 1.0f, 0.0f));
        folder.Write("unsigned_heightmap.zu2", HeightFile(1024, 1024, 0, false, 1.0f, 0.0f));
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
    }
    HeightMapCache cache;
};

TEST_F(HeightMapTest, RefusesOtherFormatsOnce) {
    EXPECT_EQ(HeightMapCache::FileNameOf("Worlds\\a\\Worlds"), "maps\\a\\maps_heightmap.zu2");
    EXPECT_NE(cache.GetMap(1), nullptr);
    EXPECT_NE(cache.GetMap(2), nullptr); // no "Worlds": the name as it stands
    // Map 3 has 512x512 samples, map 4 a non-zero compression field, map 5 a wrong first signature
    // byte, and 6 has no row in the table.
    for (int id : {3, 4, 5, 6}) EXPECT_EQ(cache.GetMap(id), nullptr) << id;
    // A refused map stays refused even when its file appears.
    folder.Write("small_heightmap.zu2", HeightFile(1024, 1024, 0, true, 1.0f, 0.0f));
    EXPECT_EQ(cache.GetMap(3), nullptr);
    float h = 7.0f;
    EXPECT_FALSE(cache.GetHeight(3, 1, 1, h));
    EXPECT_FLOAT_EQ(h, 7.0f);
}

// The terrain is 1000 wide over 1024 columns, so x maps to the nearest column of x * 1.024. For
// example 0.4 gives 0.41, column 0; 0.5 gives 0.512, column 1; 999.6 gives 1023.59, which rounds
// to 1024 and lies outside.
TEST_F(HeightMapTest, ColumnsAndHeights) {
    struct Case {
        float x;
        bool found;
        float height;
    };
    // Column u holds u * 10, column 1 on row 0 holds 65535; heights 100..300.
    const Case cases[] = {
        {0.4f, true, 100.0f},  {0.5f, true, 100.0f + 65535.0f / 65536.0f * 200.0f},
        {-0.4f, true, 100.0f}, {-10.0f, false, 0.0f},
        {999.6f, false, 0.0f}, {500.0f, true, 100.0f + 5120.0f / 65536.0f * 200.0f},
    };
    for (const Case& c : cases) {
        float h = 0.0f;
        EXPECT_EQ(cache.GetHeight(1, c.x, 0.0f, h), c.found) << c.x;
        if (c.found) { EXPECT_NEAR(h, c.height, 1e-3f) << c.x; }
    }
    EXPECT_FLOAT_EQ(cache.GetHeightAt(0.0f, 0.0f), 0.0f); // no current map
    EXPECT_TRUE(cache.SetCurrentMap(2));
    EXPECT_FLOAT_EQ(cache.GetHeightAt(0.0f, 0.0f), -50.0f);
    EXPECT_FALSE(cache.SetCurrentMap(77));
    // The failed switch to 77 also drops map 2 as the current map; otherwise this would still read
    // -50.
    EXPECT_FLOAT_EQ(cache.GetHeightAt(0.0f, 0.0f), 0.0f);
}

} // namespace
} // namespace shellcore
