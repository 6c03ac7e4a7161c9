#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "host/EngineHost.h"
#include "host/HostClient.h"
#include "host/HostDrawPrim.h"
#include "host/HostFigure.h"
#include "host/HostInterfaces.h"

namespace {

struct DrawFixture : ::testing::Test {
    std::unique_ptr<host::EngineHost> engine;
    engine::ILTDrawPrim* draw = nullptr;
    engine::ILTTexInterface* tex = nullptr;
    engine::ILTClient* client = nullptr;

    void SetUp() override {
        host::HostOptions options;
        options.echo = false;
        options.width = 8;
        options.height = 8;
        engine = std::make_unique<host::EngineHost>(options);
        draw = static_cast<engine::ILTDrawPrim*>(engine->Master().Find("ILTDrawPrim.Default"));
        tex = static_cast<engine::ILTTexInterface*>(engine->Master().Find("ILTTexInterface.Default"));
        client = static_cast<engine::ILTClient*>(engine->Master().Find("ILTClient.Default"));
        engine::LTRGBColor black{0, 0, 0, 255};
        client->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, &black);
    }

    engine::PrimQuad Quad(float x, float y, float w, float h, std::uint32_t argb, float z) {
        engine::PrimQuad q;
        draw->SetPrimXYWH(&q, x, y, w, h);
        draw->SetPrimColor(&q, argb);
        for (auto& v : q.verts) v.z = z;
        return q;
    }
    host::Rgba At(int x, int y) { return engine->Framebuffer().Pixel(x, y); }
};

TEST_F(DrawFixture, DepthDecidesWhichQuadShowsWhateverTheOrder) {
    // Near red drawn first, far green after: red stays where they overlap; green shows elsewhere.
    const engine::PrimQuad quads[] = {Quad(0, 0, 4, 4, 0xFFFF0000, 0.5f), Quad(2, 2, 4, 4, 0xFF00FF00, 0.9f)};
    draw->SubmitPrims(quads, 2);
    EXPECT_EQ(At(3, 3).r, 255);
    EXPECT_EQ(At(3, 3).g, 0);
    EXPECT_EQ(At(5, 5).g, 255);
    EXPECT_EQ(At(7, 7).r + At(7, 7).g, 0); // outside both
    EXPECT_FLOAT_EQ(engine->Framebuffer().Depth(3, 3), 0.5f);

    // Equal depth draws over (a locked group keeps its order); with depth off anything draws.
    const engine::PrimQuad same = Quad(0, 0, 1, 1, 0xFF0000FF, 0.5f);
    draw->SubmitPrims(&same, 1);
    EXPECT_EQ(At(0, 0).b, 255);
    draw->ChangeRenderState(engine::kPrimDepth, 0);
    const engine::PrimQuad far = Quad(3, 3, 1, 1, 0xFFFFFFFF, 1.0f);
    draw->SubmitPrims(&far, 1);
    EXPECT_EQ(At(3, 3).g, 255);

    // Clearing the depth only lets a far quad over the near one again.
    draw->ChangeRenderState(engine::kPrimDepth, 1);
    client->ClearFrame(nullptr, engine::kClearDepth, nullptr);
    const engine::PrimQuad over = Quad(0, 0, 2, 2, 0xFF00FF00, 0.99f);
    draw->SubmitPrims(&over, 1);
    EXPECT_EQ(At(1, 1).g, 255);
}

TEST_F(DrawFixture, AlphaBlendAndTexturedQuadsFromMappedTexels) {
    const engine::PrimQuad half = Quad(0, 0, 8, 8, 0x80FFFFFF, 0.5f);
    draw->SubmitPrims(&half, 1);
    // Every pixel once, the shared diagonal included.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_NEAR(At(x, y).r, 128, 1) << x << "," << y;

    // A 2x1 texture: left texel opaque red, right one transparent.
    engine::HTEXTURE t = 0;
    ASSERT_EQ(tex->MakeTexture(2, 1, engine::kTexARGB8888, 0, nullptr, 0, &t), engine::LT_OK);
    void* texels = nullptr;
    std::uint32_t pitch = 0;
    ASSERT_EQ(tex->MapTexture(t, &texels, &pitch), engine::LT_OK);
    EXPECT_EQ(tex->MapTexture(t, &texels, &pitch), engine::LT_ERROR); // already mapped
    static_cast<std::uint32_t*>(texels)[0] = 0xFFFF0000;
    static_cast<std::uint32_t*>(texels)[1] = 0x00000000;
    tex->UnmapTexture(t);
    client->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, nullptr);
    engine::PrimQuad q = Quad(0, 0, 8, 8, 0xFFFFFFFF, 0.1f);
    draw->SetPrimUV(&q, 0, 0, 1, 1);
    draw->BindTexture(t);
    draw->SubmitPrims(&q, 1);
    EXPECT_EQ(At(1, 4).r, 255);
    EXPECT_EQ(At(6, 4).r, 0);
    // The see-through half leaves the depth alone: a farther quad drawn later shows there (an interface
    // picture's clear corner must not hide what lies behind it), and stays hidden behind the opaque half.
    EXPECT_FLOAT_EQ(engine->Framebuffer().Depth(6, 4), 1.0f);
    draw->BindTexture(0);
    const engine::PrimQuad behind = Quad(0, 0, 8, 8, 0xFF00FF00, 0.6f);
    draw->SubmitPrims(&behind, 1);
    EXPECT_EQ(At(6, 4).g, 255);
    EXPECT_EQ(At(1, 4).r, 255);
    EXPECT_EQ(At(1, 4).g, 0);
    engine::TextureInfo info;
    ASSERT_EQ(tex->QueryTextureInfo(t, &info), engine::LT_OK);
    EXPECT_EQ(info.width, 2u);
    EXPECT_EQ(tex->DropTexture(t), engine::LT_OK);
    EXPECT_EQ(tex->DropTexture(t), engine::LT_INVALIDPARAMS);
    EXPECT_EQ(draw->BindTexture(t), engine::LT_INVALIDPARAMS);
    EXPECT_EQ(tex->MakeTexture(0, 4, engine::kTexARGB8888, 0, nullptr, 0, &t), engine::LT_INVALIDPARAMS);
}

// A screen the module never clears must not pass for one cleared to black (the visual references of a screen
// that shows only its clear colour rely on it).
TEST(Framebuffer, NeverClearedPixelsAreMagentaUntilAClear) {
    auto rgb = [](host::Rgba p) { return (p.r << 16) | (p.g << 8) | p.b; };
    host::SoftwareFramebuffer screen(4, 3);
    EXPECT_EQ(rgb(screen.Pixel(0, 0)), 0xFF00FF);
    EXPECT_EQ(rgb(screen.Pixel(3, 2)), 0xFF00FF);
    screen.Clear(host::Rgba{0, 0, 0, 255}, true, false);
    EXPECT_EQ(rgb(screen.Pixel(3, 2)), 0);
    screen.Resize(2, 2);
    EXPECT_EQ(rgb(screen.Pixel(1, 1)), 0xFF00FF);
}

TEST_F(DrawFixture, TexelCentresAtWholePixelsAndFlatDepthAtTheClearedDepthDrawEveryPixel) {
    // A 7 x 5 texture of distinct texels drawn 1:1 with the half-texel coordinates of style pieces,
    // at depth 1.0 over a depth cleared to 1.0: every pixel shows its own texel.
    engine::HTEXTURE t = 0;
    ASSERT_EQ(tex->MakeTexture(7, 5, engine::kTexARGB8888, 0, nullptr, 0, &t), engine::LT_OK);
    void* texels = nullptr;
    std::uint32_t pitch = 0;
    ASSERT_EQ(tex->MapTexture(t, &texels, &pitch), engine::LT_OK);
    for (std::uint32_t y = 0; y < 5; ++y)
        for (std::uint32_t x = 0; x < 7; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch)[x] =
                0xFF000000u | (x * 30u) << 16 | (y * 40u) << 8 | 7u;
    tex->UnmapTexture(t);
    const std::uint32_t states[engine::kPrimStateCount] = {1, 0, 1, 1, 1, 3, 3, 0};
    for (std::uint32_t s = 0; s < engine::kPrimStateCount; ++s) draw->ChangeRenderState(s, states[s]);
    engine::PrimQuad q = Quad(1, 2, 6, 4, 0xFFFFFFFF, 1.0f);
    // Texels 1..6 x 1..4, as (x + 0.5) / width.
    draw->SetPrimUV(&q, 1.5f / 7, 1.5f / 5, 1.5f / 7 + 6.0f / 7, 1.5f / 5 + 4.0f / 5);
    draw->BindTexture(t);
    draw->SubmitPrims(&q, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const host::Rgba p = At(1 + x, 2 + y);
            ASSERT_EQ(p.r, (x + 1) * 30) << x << "," << y;
            ASSERT_EQ(p.g, (y + 1) * 40) << x << "," << y;
        }
    EXPECT_EQ(At(7, 3).b, 0); // right of the quad
    EXPECT_EQ(At(3, 6).b, 0); // below it
}

// The frame is rasterised when it is read, yet each draw shows its texture's texels as they were when it was
// drawn: written afterwards, dropped, or written on while still mapped.
TEST_F(DrawFixture, ADrawShowsTheTexelsOfItsMomentThoughTheFrameIsReadLater) {
    engine::HTEXTURE t[2] = {};
    for (auto& handle : t) ASSERT_EQ(tex->MakeTexture(1, 1, engine::kTexARGB8888, 0, nullptr, 0, &handle), engine::LT_OK);
    auto map = [&](engine::HTEXTURE handle) {
        void* texels = nullptr;
        std::uint32_t pitch = 0;
        EXPECT_EQ(tex->MapTexture(handle, &texels, &pitch), engine::LT_OK);
        return static_cast<std::uint32_t*>(texels);
    };
    auto quad = [&](engine::HTEXTURE handle, float x) {
        engine::PrimQuad q = Quad(x, 0, 2, 8, 0xFFFFFFFF, 0.5f);
        draw->SetPrimUV(&q, 0, 0, 1, 1);
        draw->BindTexture(handle);
        draw->SubmitPrims(&q, 1);
    };
    *map(t[0]) = 0xFFFF0000;
    tex->UnmapTexture(t[0]);
    quad(t[0], 0); // red
    *map(t[0]) = 0xFF00FF00;
    tex->UnmapTexture(t[0]);
    quad(t[0], 2); // green
    EXPECT_GT(engine->Framebuffer().Recorded(), 0u);
    EXPECT_EQ(tex->DropTexture(t[0]), engine::LT_OK);
    std::uint32_t* texel = map(t[1]);
    *texel = 0xFF0000FF;
    quad(t[1], 4); // blue, drawn while mapped
    *texel = 0xFFFFFFFF;
    tex->UnmapTexture(t[1]);
    quad(t[1], 6); // white
    client->FlipScreen(0);
    const std::uint32_t expected[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int i = 0; i < 4; ++i) {
        const host::Rgba p = At(i * 2 + 1, 4);
        EXPECT_EQ(std::uint32_t(p.r << 16 | p.g << 8 | p.b), expected[i]) << i;
    }
}

// A window reads the presented frame every frame; a frame that draws what the last one drew, from texels
// that did not change, keeps its pixels, and any other is drawn again.
TEST_F(DrawFixture, ThePresentedFrameFollowsEveryChangeOfDrawsAndTexels) {
    engine::HTEXTURE texture = 0;
    ASSERT_EQ(tex->MakeTexture(1, 1, engine::kTexARGB8888, 0, nullptr, 0, &texture), engine::LT_OK);
    auto paint = [&](std::uint32_t argb) {
        void* texels = nullptr;
        std::uint32_t pitch = 0;
        ASSERT_EQ(tex->MapTexture(texture, &texels, &pitch), engine::LT_OK);
        *static_cast<std::uint32_t*>(texels) = argb;
        tex->UnmapTexture(texture);
    };
    auto frame = [&](std::uint32_t paintArgb, float x, std::uint32_t vertexArgb) {
        engine::LTRGBColor black{0, 0, 0, 255};
        client->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, &black);
        // Written in the new frame, before its draws: the last frame's draws are no longer recorded.
        if (paintArgb) paint(paintArgb);
        engine::PrimQuad q = Quad(x, 0, 4, 8, vertexArgb, 0.5f);
        draw->SetPrimUV(&q, 0, 0, 1, 1);
        draw->BindTexture(texture);
        draw->SubmitPrims(&q, 1);
        client->FlipScreen(0);
        const host::Rgba p = engine->Framebuffer().PresentedPixel(2, 4), q2 = engine->Framebuffer().PresentedPixel(6, 4);
        return std::pair<std::uint32_t, std::uint32_t>(std::uint32_t(p.r << 16 | p.g << 8 | p.b),
                                                       std::uint32_t(q2.r << 16 | q2.g << 8 | q2.b));
    };
    struct Step {
        const char* what;
        std::uint32_t paintArgb; // 0: the texture left as it is
        float x;
        std::uint32_t vertexArgb;
        std::uint32_t left, right;
    } steps[] = {
        {"the first frame", 0xFFFF0000, 0, 0xFFFFFFFF, 0xFF0000, 0x000000},
        {"the same frame again", 0, 0, 0xFFFFFFFF, 0xFF0000, 0x000000},
        {"the texture written between frames", 0xFF00FF00, 0, 0xFFFFFFFF, 0x00FF00, 0x000000},
        {"the same frame after the change", 0, 0, 0xFFFFFFFF, 0x00FF00, 0x000000},
        {"the quad moved", 0, 4, 0xFFFFFFFF, 0x000000, 0x00FF00},
        {"the texture written white", 0xFFFFFFFF, 4, 0xFFFFFFFF, 0x000000, 0xFFFFFF},
        {"the vertex colour changed", 0, 4, 0xFF0000FF, 0x000000, 0x0000FF},
        {"the texture written with the same texel", 0xFFFFFFFF, 4, 0xFF0000FF, 0x000000, 0x0000FF},
    };
    for (const Step& step : steps) {
        const auto seen = frame(step.paintArgb, step.x, step.vertexArgb);
        EXPECT_EQ(seen.first, step.left) << step.what;
        EXPECT_EQ(seen.second, step.right) << step.what;
    }
}

TEST_F(DrawFixture, PrimitivesWithoutAreaDrawNothingInEitherFill) {
    const engine::PrimQuad flat[] = {Quad(2, 2, 0, 4, 0xFFFFFFFF, 0.5f), Quad(2, 2, 4, 0, 0xFFFFFFFF, 0.5f)};
    for (std::uint32_t fill : {1u, 0u}) {
        draw->ChangeRenderState(engine::kPrimFill, fill);
        draw->SubmitPrims(flat, 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(At(x, y).r, 0) << fill << " " << x << "," << y;
    }
}

} // namespace

namespace {

TEST_F(DrawFixture, RenderToTextureDrawsMarkersIntoARenderTargetOnly) {
    engine::HTEXTURE plain = 0, target = 0;
    ASSERT_EQ(tex->MakeTexture(4, 4, engine::kTexARGB8888, 0, nullptr, 0, &plain), engine::LT_OK);
    ASSERT_EQ(tex->MakeTexture(4, 4, engine::kTexARGB8888, engine::kTexRenderTarget, nullptr, 0, &target),
              engine::LT_OK);
    // A camera at the origin looking along +z, a red marker 10 ahead covering the whole view.
    engine::ObjectCreateRecord record;
    record.objectType = 5;
    const engine::HOBJECT camera = client->SpawnClientObject(record);
    engine::LTRect viewport;
    viewport.right = viewport.bottom = 4;
    client->ChangeCameraViewport(camera, viewport);
    record.objectType = 0;
    record.position = {0, 0, 10};
    record.scale = {100, 100, 100};
    const engine::HOBJECT model = client->SpawnClientObject(record);
    engine->Object(model)->flags[0] = 1;
    client->SetObjectColor(model, 1, 0, 0, 1);

    EXPECT_NE(client->BeginRenderToTexture(plain), engine::LT_OK); // not a render target
    EXPECT_NE(client->EndRenderToTexture(), engine::LT_OK);        // nothing begun
    ASSERT_EQ(client->BeginRenderToTexture(target), engine::LT_OK);
    EXPECT_NE(client->BeginRenderToTexture(target), engine::LT_OK); // no nesting
    ASSERT_EQ(client->DrawObjectList(camera, &model, 1, 0.0f), engine::LT_OK);
    ASSERT_EQ(client->EndRenderToTexture(), engine::LT_OK);

    void* texels = nullptr;
    std::uint32_t pitch = 0;
    ASSERT_EQ(tex->MapTexture(target, &texels, &pitch), engine::LT_OK);
    std::uint32_t corner = 0;
    std::memcpy(&corner, static_cast<std::uint8_t*>(texels) + pitch * 3 + 3 * 4, 4);
    tex->UnmapTexture(target);
    EXPECT_EQ(corner, 0xFFFF0000u);
    EXPECT_EQ(At(1, 1).r, 0); // the screen is untouched
    EXPECT_EQ(static_cast<host::HostClient*>(client)->textureRenders, std::vector<engine::HTEXTURE>{target});
}

// A model made from a model file is a figure: a model picture's camera at its "Camera" socket sees it
// whole through the pictures' narrow field of view, in a colour of its file's name; the world's camera
// renders leave it to the object lists.
TEST_F(DrawFixture, AModelMadeFromAFileIsAFigureTheObjectListsDrawAtItsCameraSocket) {
    auto* models = static_cast<engine::ILTModelClient*>(engine->Master().Find("ILTModelClient.Default"));
    auto* host = static_cast<host::HostClient*>(client);
    engine::HTEXTURE target = 0;
    ASSERT_EQ(tex->MakeTexture(32, 32, engine::kTexARGB8888, engine::kTexRenderTarget, nullptr, 0, &target),
              engine::LT_OK);
    engine::ObjectCreateRecord record;
    record.objectType = 5;
    const engine::HOBJECT camera = client->SpawnClientObject(record);
    engine::LTRect viewport;
    viewport.right = viewport.bottom = 32;
    client->ChangeCameraViewport(camera, viewport);
    const float fov = 9.013124f * 3.14159265f / 180.0f;
    client->ChangeCameraFov(camera, fov, fov);

    const auto figure = [&](const char* file, engine::LTVector at) {
        engine::ObjectCreateRecord model;
        model.objectType = 1;
        model.position = at;
        engine::ObjectCreateRecord::SetName(model.fileNames[0], file);
        const engine::HOBJECT object = client->SpawnClientObject(model);
        engine->Object(object)->flags[0] = 1;
        return object;
    };
    const auto render = [&](engine::HOBJECT model) {
        std::uint32_t socket = 0;
        engine::LTVector at;
        engine::LTRotation turn;
        EXPECT_EQ(models->FindSocket(model, "Camera", &socket), engine::LT_OK);
        EXPECT_EQ(models->SocketPlacement(model, socket, &at, &turn), engine::LT_OK);
        client->MoveObjectTo(camera, at, 1);
        EXPECT_EQ(client->BeginRenderToTexture(target), engine::LT_OK);
        EXPECT_EQ(client->DrawObjectList(camera, &model, 1, 0.0f), engine::LT_OK);
        EXPECT_EQ(client->EndRenderToTexture(), engine::LT_OK);
        std::vector<std::uint32_t> texels(32 * 32);
        void* mapped = nullptr;
        std::uint32_t pitch = 0;
        EXPECT_EQ(tex->MapTexture(target, &mapped, &pitch), engine::LT_OK);
        for (int y = 0; y < 32; ++y) std::memcpy(&texels[y * 32], static_cast<std::uint8_t*>(mapped) + y * pitch, 32 * 4);
        tex->UnmapTexture(target);
        return texels;
    };
    const auto argb = [](host::Rgba c) {
        return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    };

    const engine::HOBJECT bandit = figure("Models\\Npc\\Bandit.ltb", {0, 0, 5000});
    std::vector<std::uint32_t> picture = render(bandit);
    // The body at the middle, clear beside the head, the feet within the picture.
    EXPECT_EQ(picture[16 * 32 + 16], argb(host::HostFigure::Colour("models/npc/BANDIT.LTB")));
    EXPECT_EQ(picture[3 * 32 + 2] >> 24, 0u);
    EXPECT_NE(picture[28 * 32 + 14] >> 24, 0u);
    EXPECT_EQ(host->textureObjects[target], std::vector<engine::HOBJECT>{bandit});

    // Each kind of model file has an outline of its own (the box its pixels fill, 220 units across the
    // picture): a person upright, a pet a beast wider than high, a trump's look a round treasure on a handle.
    const auto extent = [](const std::vector<std::uint32_t>& texels) {
        int left = 32, right = -1, top = 32, bottom = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (texels[y * 32 + x] >> 24) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return std::pair{right - left + 1, bottom - top + 1};
    };
    struct Shape {
        const char* file;
        host::HostFigure::Shape shape;
        int width, height;
    };
    for (const Shape& c : {Shape{"Models\\Player\\male.ltb", host::HostFigure::Shape::kPerson, 12, 27},
                           Shape{"Models\\PET\\xiaobai.ltb", host::HostFigure::Shape::kBeast, 30, 18},
                           Shape{"models/trump/mirror.ltb", host::HostFigure::Shape::kTreasure, 21, 27},
                           Shape{"trump.ltb", host::HostFigure::Shape::kPerson, 12, 27}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(host::HostFigure::ShapeOf(c.file), c.shape);
        const engine::HOBJECT model = figure(c.file, {0, 0, 5000});
        const auto [width, height] = extent(render(model));
        EXPECT_NEAR(width, c.width, 1);
        EXPECT_NEAR(height, c.height, 1);
        engine->Object(model)->flags[0] = 0;
    }

    const engine::HOBJECT wolf = figure("Models\\Npc\\Wolf.ltb", {0, 0, 9000});
    picture = render(wolf);
    EXPECT_EQ(picture[16 * 32 + 16], argb(host::HostFigure::Colour("Wolf")));
    EXPECT_NE(host::HostFigure::Colour("Wolf").g, host::HostFigure::Colour("Bandit").g);

    // A figure behind the camera is not in the picture; nor does a world render draw figures.
    engine->Object(wolf)->position = {0, 0, -9000};
    client->MoveObjectTo(camera, {0, 0, 0}, 1);
    EXPECT_EQ(client->BeginRenderToTexture(target), engine::LT_OK);
    EXPECT_EQ(client->DrawObjectList(camera, &wolf, 1, 0.0f), engine::LT_OK);
    EXPECT_EQ(client->EndRenderToTexture(), engine::LT_OK);
    EXPECT_TRUE(host->textureObjects[target].empty());
    figure("Models\\Statue.ltb", {0, 0, 5000}); // never drawn through a list
    viewport.right = viewport.bottom = 8;
    client->ChangeCameraViewport(camera, viewport);
    client->MoveObjectTo(camera, {0, 0, 3600}, 1);
    EXPECT_EQ(client->RenderCamera(camera, 0.0f), engine::LT_OK);
    EXPECT_EQ(At(4, 4).r, 0);
    EXPECT_EQ(At(4, 4).g, 0);
}

} // namespace


// The module's loading screen draws on a thread of its own while the host's thread goes on reading pixels,
// saving pictures and hearing of texels that change: the framebuffer is one device, safe from both.
TEST(Framebuffer, DrawsOnOneThreadWhileAnotherReadsAndSavesLeaveItWhole) {
    host::SoftwareFramebuffer screen(64, 48);
    std::vector<std::uint8_t> texels(4 * 4 * 4, 0xFF);
    host::SoftwareFramebuffer::Texels view;
    view.data = texels.data();
    view.width = 4;
    view.height = 4;
    view.pitch = 16;
    host::SoftwareFramebuffer::States states;
    states.depth = false;
    std::atomic<bool> done{false};
    std::thread drawer([&] {
        for (int frame = 0; frame < 400; ++frame) {
            screen.Clear(host::Rgba{0, 0, 0, 255}, true, true);
            for (int i = 0; i < 40; ++i) {
                engine::PrimQuad quad{};
                const float x = float(i % 8) * 8.0f, y = float(i / 8) * 8.0f;
                const float xs[4] = {x, x + 8, x + 8, x}, ys[4] = {y, y, y + 8, y + 8};
                for (int k = 0; k < 4; ++k) {
                    quad.verts[k].x = xs[k];
                    quad.verts[k].y = ys[k];
                    quad.verts[k].r = 0;
                    quad.verts[k].b = 0;
                }
                screen.DrawQuad(quad, (i & 1) ? &view : nullptr, states);
            }
            screen.Present();
        }
        done = true;
    });
    std::uint64_t seen = 0;
    const TempFolder scratch;
    const std::string picture = scratch.File("framebuffer-threads.png");
    for (int round = 0; !done; ++round) {
        seen += screen.Pixel(round % 64, round % 48).g;
        screen.TexelsChanging(texels.data());
        if (round % 50 == 0) {
            EXPECT_TRUE(screen.SavePresentedPng(picture));
        }
    }
    drawer.join();
    EXPECT_EQ(screen.Pixel(1, 1).g, 255);
    (void)seen;
}

// The engine's thread and the module's loading-screen thread both draw through the engine's interfaces:
// render states, textures made, written and dropped, quads, frames cleared and flipped. Each call runs
// whole: no state change is lost and nothing drawn reads a texture another call is freeing.
TEST(Framebuffer, TwoThreadsDrawingThroughTheEngineInterfacesTakeTurnsCallByCall) {
    host::HostOptions options;
    options.echo = false;
    options.width = 64;
    options.height = 48;
    options.rasterThreads = 1;
    host::EngineHost engine(options);
    auto* draw = static_cast<host::HostDrawPrim*>(engine.Master().Find("ILTDrawPrim.Default"));
    auto* tex = static_cast<engine::ILTTexInterface*>(engine.Master().Find("ILTTexInterface.Default"));
    auto* client = static_cast<engine::ILTClient*>(engine.Master().Find("ILTClient.Default"));
    ASSERT_TRUE(draw && tex && client);
    constexpr int kFrames = 300;
    constexpr int kQuads = 12;
    const std::uint32_t white[16] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                     0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                     0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    auto quads = [&](float y) {
        std::vector<engine::PrimQuad> list(kQuads);
        for (int i = 0; i < kQuads; ++i) {
            draw->SetPrimXYWH(&list[std::size_t(i)], float(i * 5), y, 5, 5);
            draw->SetPrimColor(&list[std::size_t(i)], 0xFF00FF00u);
            draw->SetPrimUV(&list[std::size_t(i)], 0, 0, 1, 1);
        }
        return list;
    };
    // Each frame of either thread: its own texture made and written, eight states, its quads, the texture
    // dropped.
    auto frame = [&](float y, bool flips) {
        const std::vector<engine::PrimQuad> list = quads(y);
        engine::HTEXTURE texture = 0;
        if (tex->MakeTexture(4, 4, engine::kTexARGB8888, 0, white, 16, &texture) != engine::LT_OK) return false;
        void* texels = nullptr;
        std::uint32_t pitch = 0;
        if (tex->MapTexture(texture, &texels, &pitch) != engine::LT_OK) return false;
        std::memset(texels, 0xFF, 16 * 4);
        tex->UnmapTexture(texture);
        if (flips) client->ClearFrame(nullptr, engine::kClearScreen | engine::kClearDepth, nullptr);
        client->Begin2D();
        for (std::uint32_t state = 0; state < engine::kPrimStateCount; ++state) draw->ChangeRenderState(state, 1);
        draw->BindTexture(texture);
        draw->SetEffectShaderID(7);
        draw->SubmitPrims(list.data(), kQuads);
        draw->SetEffectShaderID(-1);
        draw->BindTexture(0);
        client->End2D();
        if (flips) client->FlipScreen(0);
        return tex->DropTexture(texture) == engine::LT_OK;
    };
    draw->stateChanges.clear();
    draw->effectSubmissions.clear();
    const std::uint64_t submitted = draw->submissions;
    std::atomic<int> failed{0};
    std::thread loading([&] {
        for (int i = 0; i < kFrames; ++i)
            if (!frame(0, true)) ++failed;
    });
    for (int i = 0; i < kFrames; ++i)
        if (!frame(24, false)) ++failed;
    loading.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(draw->stateChanges.size(), std::size_t(2 * kFrames * engine::kPrimStateCount));
    EXPECT_EQ(draw->submissions - submitted, std::uint64_t(2 * kFrames));
    // The effect shader id is one state of the device that both threads set and reset around their quads: a
    // submission is an effect submission only where the other thread did not reset it in between. Each one
    // recorded carries the id whole.
    EXPECT_LE(draw->effectSubmissions.size(), std::size_t(2 * kFrames));
    EXPECT_EQ(std::count(draw->effectSubmissions.begin(), draw->effectSubmissions.end(), 7),
              std::ptrdiff_t(draw->effectSubmissions.size()));
    EXPECT_EQ(engine.flips.load(), std::uint64_t(kFrames));
    EXPECT_EQ(engine.Textures().Count(), 0u);
}

// Module lines come from its worker threads while the engine's thread logs and reads the log: every line is
// kept once, whole, in the log and in host.log.
TEST(EngineHostLog, LinesFromSeveralThreadsAreEachKeptWhole) {
    // A folder of its own: a fixed name under the temporary folder is shared with any other run of the tests.
    const TempFolder scratch;
    const std::string folder = scratch.File("host-log-threads");
    host::HostOptions options;
    options.echo = false;
    options.outFolder = folder;
    std::set<std::string> expected;
    {
        host::EngineHost engine(options);
        engine.ClearLog();
        constexpr int kWorkers = 4;
        constexpr int kLines = 1500;
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([&engine, w] {
                for (int i = 0; i < kLines; ++i)
                    engine.ModuleLine("worker " + std::to_string(w) + " line " + std::to_string(i));
            });
        std::size_t seen = 0;
        for (int i = 0; i < kLines; ++i) {
            engine.Log("host line " + std::to_string(i));
            seen = std::max(seen, engine.LogLines().size());
        }
        for (std::thread& worker : workers) worker.join();
        for (int w = 0; w < kWorkers; ++w)
            for (int i = 0; i < kLines; ++i) expected.insert("worker " + std::to_string(w) + " line " + std::to_string(i));
        for (int i = 0; i < kLines; ++i) expected.insert("host line " + std::to_string(i));
        const std::vector<std::string> lines = engine.LogLines();
        EXPECT_EQ(lines.size(), expected.size());
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
        EXPECT_LE(seen, lines.size());
    }
    std::ifstream file(folder + "/host.log");
    std::set<std::string> written;
    for (std::string line; std::getline(file, line);)
        if (line.compare(0, 7, "worker ") == 0 || line.compare(0, 10, "host line ") == 0) written.insert(line);
    EXPECT_EQ(written, expected);
}
