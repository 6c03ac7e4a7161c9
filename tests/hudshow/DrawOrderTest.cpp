// The HUD renderer batches its quads by texture; drawn through the host's primitives, overlapping quads of
// two textures still come out in the order they were submitted: the later one blended over the earlier.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/PictureFixture.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextureService.h"

namespace {

class DrawOrder : public PictureFixture {
protected:
    DrawOrder() : PictureFixture({"hudshow", {"HUD"}, ""}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PictureFixture::SetUp());
        red = Solid(0xFFFF0000);       // opaque
        blue = Solid(0x800000FF);      // half see-through
        green = Solid(0x8000FF00);     // half see-through
        ASSERT_NE(red, 0u);
        ASSERT_NE(blue, 0u);
        ASSERT_NE(green, 0u);
    }
    void TearDown() override {
        for (HUDTexture t : {red, blue, green}) HUDTextureService::ReleaseTexture(t);
        PictureFixture::TearDown();
    }

    static HUDTexture Solid(std::uint32_t argb) {
        HUDTextureDesc desc;
        desc.width = 4;
        desc.height = 4;
        desc.kind = 1;
        const std::vector<std::uint32_t> texels(16, argb);
        return HUDTextureService::CreateTexture(desc, texels.data());
    }
    static void Quad(HUDTexture texture, int x, int y) {
        HUDTexQuad q;
        q.x = x;
        q.y = y;
        q.width = 20;
        q.height = 20;
        q.du = 1.0f;
        q.dv = 1.0f;
        CHUDRenderer& renderer = CHUDRenderer_Instance();
        renderer.SetTexture(texture);
        ASSERT_TRUE(renderer.DrawQuads(&q, 1));
    }
    // Draws the quads (texture, x = y) in order on black and answers the pixel at (x, y). The last quad's
    // texture is first used far away, so its batch is the first one the renderer holds.
    host::Rgba Draw(const std::vector<std::pair<HUDTexture, int>>& quads, bool lockedDepth, int x, int y) {
        engine->Framebuffer().Clear(host::Rgba{0, 0, 0, 255}, true, true);
        CHUDRenderer& renderer = CHUDRenderer_Instance();
        renderer.SetDepth(1.0f);
        if (lockedDepth) renderer.LockDepth();
        Quad(quads.back().first, 300, 300);
        for (const auto& [texture, at] : quads) Quad(texture, at, at);
        renderer.Flush();
        renderer.UnlockDepth();
        renderer.SetDepth(1.0f);
        return engine->Framebuffer().Pixel(x, y);
    }
    static bool Near(const host::Rgba& pixel, int r, int g, int b) {
        return std::abs(pixel.r - r) <= 3 && std::abs(pixel.g - g) <= 3 && std::abs(pixel.b - b) <= 3;
    }

    HUDTexture red = 0, blue = 0, green = 0;
};

TEST_F(DrawOrder, OverlappingQuadsOfTwoTexturesComeOutInTheirOrder) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "one depth" : "stepped depth");
        // Half blue over red, and red over half blue.
        host::Rgba p = Draw({{red, 10}, {blue, 20}}, locked, 25, 25);
        EXPECT_TRUE(Near(p, 127, 0, 128)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        p = Draw({{blue, 10}, {red, 20}}, locked, 25, 25);
        EXPECT_TRUE(Near(p, 255, 0, 0)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        // A see-through quad over another see-through one: both show, the later on top.
        p = Draw({{blue, 10}, {green, 20}}, locked, 25, 25);
        EXPECT_TRUE(Near(p, 0, 128, 64)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        p = Draw({{green, 10}, {blue, 20}}, locked, 25, 25);
        EXPECT_TRUE(Near(p, 0, 64, 128)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        // Blue, green over it, blue again over the green: each lands on what was there before it.
        p = Draw({{blue, 10}, {green, 20}, {blue, 30}}, locked, 35, 35);
        EXPECT_TRUE(Near(p, 0, 64, 128)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        p = Draw({{blue, 10}, {green, 20}, {blue, 30}}, locked, 25, 25);
        EXPECT_TRUE(Near(p, 0, 128, 64)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
}

// A picture drawn through an effect shader is drawn at once, ahead of the quads the renderer still holds;
// it still lands in its place among them: over the quad submitted before it, under the one after it. The
// frame has gone some way already (a HUD frame draws the mini map after the dialogs before it).
TEST_F(DrawOrder, AnEffectPictureLiesBetweenWhatWasDrawnBeforeAndAfterIt) {
    CHUDBGStyle style;
    for (CHUDStylePiece& piece : style.items[0]) {
        piece.width = piece.height = 4;
        piece.du = piece.dv = 1.0f;
        piece.texture = red;
    }
    CHUDPicture picture(nullptr, 1, HUD_RECT(20, 20, 20, 20));
    picture.SetBGStyle(&style);
    picture.SetEffectShader(70);
    CHUDDrawContext context;
    context.clip = HUD_RECT(0, 0, 1024, 768);

    engine->Framebuffer().Clear(host::Rgba{0, 0, 0, 255}, true, true);
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetDepth(0.5f);
    Quad(blue, 10, 10);
    picture.Draw(context);
    Quad(green, 30, 30);
    renderer.Flush();
    renderer.SetDepth(1.0f);

    const host::Rgba underBlue = engine->Framebuffer().Pixel(25, 25);   // the picture over the blue
    const host::Rgba underGreen = engine->Framebuffer().Pixel(35, 35);  // the green over the picture
    const host::Rgba alone = engine->Framebuffer().Pixel(22, 38);       // the picture alone
    EXPECT_TRUE(Near(underBlue, 255, 0, 0)) << int(underBlue.r) << "," << int(underBlue.g) << "," << int(underBlue.b);
    EXPECT_TRUE(Near(underGreen, 127, 128, 0)) << int(underGreen.r) << "," << int(underGreen.g) << "," << int(underGreen.b);
    EXPECT_TRUE(Near(alone, 255, 0, 0)) << int(alone.r) << "," << int(alone.g) << "," << int(alone.b);
}

} // namespace
