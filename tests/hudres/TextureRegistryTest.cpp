/*
 * Checks the texture registry's bookkeeping and its report, and the debug log. Textures are
 * loaded, made and released through HUDTextureService, and each test then compares the registry
 * singleton's records, count and byte total, or the text written to disk. File sizes and creation
 * failures are set on the fixture's device_ beforehand, since a load or a creation depends on
 * them.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/CHUDTextureRegistry.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDTextureService.h"

namespace {

using TextureRegistryTest = HudFixture;

// Written as escaped bytes so that the report is compared byte for byte, whatever encoding this
// source is saved in.
const std::string kTotalGbk = "\xD7\xDC\xC4\xDA\xB4\xE6\xCE\xAA\xA3\xBA";

TEST_F(TextureRegistryTest, NamedTexturesCountOncePerNameIgnoringCase) {
    device_.SetFileSize("Tex\\Button.tga", 256, 512); // 524288 bytes at 4 bytes a texel
    CHUDTextureRegistry& registry = CHUDTextureRegistry_Instance();

    const HUDTexture first = HUDTextureService::LoadTexture("Tex\\Button.tga");
    const HUDTexture second = HUDTextureService::LoadTexture("TEX\\BUTTON.TGA");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_NE(registry.Find("tex\\button.tga"), nullptr);
    EXPECT_EQ(registry.Find("tex\\button.tga")->references, 2);
    EXPECT_EQ(registry.TextureCount(), 1);
    EXPECT_EQ(registry.TotalBytes(), 524288);

    // The two loads share one record but hold a reference each: this release removes the first
    // texture from the device, while the record stays until the second goes.
    HUDTextureService::ReleaseTexture(first);
    EXPECT_EQ(registry.TextureCount(), 1);
    EXPECT_FALSE(device_.Exists(first));
    HUDTextureService::ReleaseTexture(second);
    EXPECT_EQ(registry.Find("tex\\button.tga"), nullptr);
    EXPECT_EQ(registry.TextureCount(), 0);
    EXPECT_EQ(registry.TotalBytes(), 0);

    // No size was set for this file, so the load answers 0 and must leave no record behind.
    EXPECT_EQ(HUDTextureService::LoadTexture("Tex\\Missing.tga"), 0u);
    EXPECT_EQ(registry.TextureCount(), 0);
}

TEST_F(TextureRegistryTest, TexturesMadeInMemoryAreNumberedAndStayCounted) {
    CHUDTextureRegistry& registry = CHUDTextureRegistry_Instance();
    const HUDTexture a = HUDTextureService::CreateTexture({512, 512, 0, 2});
    const HUDTexture b = HUDTextureService::CreateTexture({16, 16, 0, 1});
    // Neither this refused kind nor the failed creation below uses up a number, so a, b and c get
    // 0, 1 and 2.
    EXPECT_EQ(HUDTextureService::CreateTexture({16, 16, 0, 3}), 0u);
    device_.FailNextMakes(1);
    EXPECT_EQ(HUDTextureService::CreateTexture({16, 16, 0, 1}), 0u);
    const HUDTexture c = HUDTextureService::CreateTexture({8, 8, 0, 2});
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(device_.BytesPerTexel(a), 2);
    EXPECT_EQ(device_.BytesPerTexel(b), 4);
    for (const char* name : {"hud_inner_tex_0", "hud_inner_tex_1", "hud_inner_tex_2"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_EQ(registry.Find("hud_inner_tex_3"), nullptr);
    // Unlike a named texture, a released in-memory one keeps its record: the total stays 524288 +
    // 1024 + 128 = 525440 bytes.
    HUDTextureService::ReleaseTexture(a);
    EXPECT_EQ(registry.TextureCount(), 3);
    EXPECT_EQ(registry.TotalBytes(), 512 * 512 * 2 + 16 * 16 * 4 + 8 * 8 * 2);
}

TEST_F(TextureRegistryTest, ReportListsRecordsInNameOrderThenTheTotal) {
    CHUDTextureRegistry& registry = CHUDTextureRegistry_Instance();
    registry.WriteReport();
    EXPECT_EQ(ReadFile("HUDTextureMemery.Log"), kTotalGbk + "0");

    device_.SetFileSize("b.tga", 256, 512);
    device_.SetFileSize("A.dds", 64, 32);
    HUDTextureService::LoadTexture("b.tga");
    HUDTextureService::LoadTexture("A.dds");
    HUDTextureService::CreateTexture({512, 512, 0, 2});
    registry.WriteReport();
    // The second report replaces the first. A.dds takes 64 * 32 * 4 = 8192 bytes, or 0.0078125M;
    // the sum 1.0078125 is printed with six significant digits.
    EXPECT_EQ(ReadFile("HUDTextureMemery.Log"),
              "a.dds  width:64   height:32   0.0078125M\n"
              "b.tga  width:256   height:512   0.5M\n"
              "hud_inner_tex_0  width:512   height:512   0.5M\n" +
                  kTotalGbk + "1.00781");
}

TEST_F(TextureRegistryTest, DebugLogIsTruncatedByTheFirstStartAndAppendedLineByLine) {
    // The HUD manager has started the log in the test's client folder; a folder of its own starts afresh.
    platform::PathResolver::Instance().SetClientFolder(PathOf("other"));
    WriteFile("other/HudDebugMsg.log", "old run\n");
    HUDDebugLogStart();
    HUDDebugLogStart();
    HUDDebugLogWrite("Error! Create Font face (%s) failed.", "x.ttf");
    HUDDebugLogWrite("%d%%", 5);
    EXPECT_EQ(ReadFile("other/HudDebugMsg.log"), "Error! Create Font face (x.ttf) failed.\n5%\n");
    // The resolver is shared by the whole process, so the fixture's own folder is put back.
    platform::PathResolver::Instance().SetClientFolder(folder_.Path());
}

} // namespace
