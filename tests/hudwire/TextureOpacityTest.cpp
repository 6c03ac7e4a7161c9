/*
 * Checks when a textured quad may be treated as fully opaque. A loader builds a texture with one
 * slightly transparent texel through the memory device, and the tests ask about quads around it.
 * The answer also depends on how the texture was made and which device is bound, so the tests
 * write to it, release it and switch devices.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureOpacity.h"
#include "hudlib/HUDTextureService.h"

namespace {

using TextureOpacityTest = HudFixture;

// An 8 x 8 texture loaded from a file whose texels are opaque but at (6, 2).
HUDTexture LoadHoled(HUDMemoryTextureDevice& device, const char* file) {
    device.SetFileSize(file, 8, 8);
    const HUDTexture texture = HUDTextureService::LoadTexture(file);
    int pitch = 0;
    auto* texels = static_cast<std::uint8_t*>(device.MapTexture(texture, pitch));
    if (!texels) return 0;
    // Only byte 3 of each four-byte texel, its alpha, is written. Rows lie pitch bytes apart,
    // which may be more than 8 * 4 = 32.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texels[y * pitch + x * 4 + 3] = x == 6 && y == 2 ? 0xFE : 0xFF;
    device.UnmapTexture(texture);
    return texture;
}

TEST_F(TextureOpacityTest, AQuadIsOpaqueWhenEveryTexelItCanReadIs) {
    const HUDTexture texture = LoadHoled(device_, "Tex\\Holed.tga");
    ASSERT_NE(texture, 0u);
    // The hole spans u 0.75 to 0.875 and v 0.25 to 0.375. A quad from v 0.375 starts in row 3 and
    // still counts row 2 as a neighbour; one from v 0.5 starts in row 4 and does not reach it.
    const struct {
        const char* name;
        float u0, v0, u1, v1;
        bool opaque;
    } cases[] = {
        {"the left half", 0.0f, 0.0f, 0.5f, 1.0f, true},
        {"the hole", 0.75f, 0.25f, 0.875f, 0.375f, false},
        {"the row under the hole: the next texel counts", 0.75f, 0.375f, 1.0f, 0.5f, false},
        {"two rows under the hole", 0.75f, 0.5f, 1.0f, 1.0f, true},
        {"mirrored coordinates over the hole", 0.75f, 0.0f, 0.625f, 0.25f, false},
        {"far outside, reading the edge", -3.0f, 0.5f, -2.0f, 1.0f, true},
        {"not a number", 0.0f, 0.0f, 0.0f, NAN, false},
    };
    for (const auto& c : cases) EXPECT_EQ(HUDTextureOpacity::Opaque(texture, c.u0, c.v0, c.u1, c.v1), c.opaque) << c.name;

    // Written, released, or never loaded from a file: not known to be opaque.
    const HUDTexture written = LoadHoled(device_, "Tex\\Written.tga");
    EXPECT_TRUE(HUDTextureOpacity::Opaque(written, 0.0f, 0.0f, 0.25f, 0.25f));
    // The lock alone ends the known state: no byte is changed here, yet the same quad is refused
    // afterwards.
    ASSERT_NE(HUDTextureService::LockTexture(written), nullptr);
    HUDTextureService::UnlockTexture(written);
    EXPECT_FALSE(HUDTextureOpacity::Opaque(written, 0.0f, 0.0f, 0.25f, 0.25f));
    HUDTextureService::ReleaseTexture(texture);
    EXPECT_FALSE(HUDTextureOpacity::Opaque(texture, 0.0f, 0.0f, 0.25f, 0.25f));
    HUDTextureDesc desc;
    desc.width = desc.height = 4;
    desc.kind = 1;
    std::uint32_t white[16];
    for (std::uint32_t& t : white) t = 0xFFFFFFFF;
    const HUDTexture made = HUDTextureService::CreateTexture(desc, white);
    EXPECT_FALSE(HUDTextureOpacity::Opaque(made, 0.0f, 0.0f, 1.0f, 1.0f));
    HUDTextureService::ReleaseTexture(made);
    HUDTextureService::ReleaseTexture(written);
}

TEST_F(TextureOpacityTest, ATextureOfAnotherDeviceIsNotTakenForOneOfTheBoundDevice) {
    const HUDTexture texture = LoadHoled(device_, "Tex\\Holed.tga");
    ASSERT_NE(texture, 0u);
    EXPECT_TRUE(HUDTextureOpacity::Opaque(texture, 0.0f, 0.0f, 0.5f, 0.5f));
    {
        HUDMemoryTextureDevice other;
        HUDTextureService::SetDevice(&other);
        EXPECT_FALSE(HUDTextureOpacity::Opaque(texture, 0.0f, 0.0f, 0.5f, 0.5f));
        // Bind the fixture's device again before other is destroyed, or the service would be left
        // with the address of a dead local.
        HUDTextureService::SetDevice(&device_);
    }
    EXPECT_TRUE(HUDTextureOpacity::Opaque(texture, 0.0f, 0.0f, 0.5f, 0.5f));
    HUDTextureService::ReleaseTexture(texture);
}

} // namespace
