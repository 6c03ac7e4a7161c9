#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererTestEnv.h"
#include "hudlib/HUDDrawRecording.h"
#include "hudlib/HUDTextureService.h"
#include "common/ReferenceRasteriser.h"

namespace {

using RendererTest = RendererTestEnv;

// (texture, count) of every submission the flushes drew.
std::vector<std::pair<long long, std::uint32_t>> Drawn(const RecordingDrawPrim& prim) {
    std::vector<std::pair<long long, std::uint32_t>> out;
    for (const auto& s : prim.submissions) out.emplace_back(s.texture, s.count);
    return out;
}

using Drawing = std::vector<std::pair<long long, std::uint32_t>>;

TEST_F(RendererTest, QuadsGoToTheBufferOfTheirTextureAndLayersFlushLowestFirst) {
    // Side by side: nothing overlaps, so nothing is drawn before the flush.
    const HUDTexQuad q = Quad(0, 0, 4, 4);
    for (int i = 0; i < 3; ++i) {
        const HUDTexQuad a = Quad(10 * i, 0, 4, 4), b = Quad(10 * i, 10, 4, 4);
        renderer.SetTexture(7);
        ASSERT_TRUE(renderer.DrawQuads(&a, 1));
        renderer.SetTexture(9);
        ASSERT_TRUE(renderer.DrawQuads(&b, 1));
    }
    // Submitted highest layer first: still drawn backgrounds, frames, text, sprites.
    renderer.SetTexture(5);
    renderer.DrawSpriteQuads(&q, 1);
    renderer.SetTexture(4);
    renderer.DrawTextQuads(&q, 1);
    HUDFillRect rect{100, 100, 2, 2, 0xFF00FF00};
    renderer.FillFrameRects(&rect, 1);
    renderer.FillRects(&rect, 1);
    EXPECT_TRUE(prim.submissions.empty());
    EXPECT_EQ(renderer.GetTriangleCount(), 2 * 10);

    renderer.Flush();
    // Layer 1's buffers in the order they began.
    EXPECT_EQ(Drawn(prim), (Drawing{{7, 3}, {9, 3}, {0, 1}, {0, 1}, {4, 1}, {5, 1}}));
    EXPECT_EQ(renderer.GetTexture(), 0u);
    for (int layer = 1; layer <= 4; ++layer) EXPECT_EQ(renderer.GetPendingCount(layer), 0);
}

TEST_F(RendererTest, ABufferFullOfOtherTexturesDrawsTheOneThatBeganFirstOrTheFullestAfterTheLowerLayers) {
    // Every texture's quads in a column of their own: nothing overlaps.
    const HUDTexQuad q = Quad(0, 0, 4, 4);
    HUDFillRect rect{500, 500, 2, 2, 0xFF00FF00};
    renderer.FillFrameRects(&rect, 1);
    renderer.SetTexture(500);
    renderer.DrawSpriteQuads(&q, 1);

    // Layer 1: sixteen textures, buffer i holding i + 1 quads, the rectangles beginning after the first.
    for (int i = 0; i < CHUDRenderer::kQuadBuffers; ++i) {
        renderer.SetTexture(100 + i);
        const HUDTexQuad column = Quad(10 * i, 0, 4, 4);
        for (int k = 0; k <= i; ++k) renderer.DrawQuads(&column, 1);
        if (i == 0) renderer.FillRects(&rect, 1);
    }
    renderer.SetTexture(200);
    const HUDTexQuad apart = Quad(300, 0, 4, 4);
    renderer.DrawQuads(&apart, 1);
    // The one that began first is drawn, and the rectangles, which began after it, stay; nothing of
    // layers 2 to 4.
    EXPECT_EQ(Drawn(prim), (Drawing{{100, 1}}));
    EXPECT_EQ(renderer.GetPendingCount(1), 135 + 1 + 1);
    EXPECT_EQ(renderer.GetPendingCount(2), 1);
    EXPECT_EQ(renderer.GetPendingCount(4), 1);

    // Text: ten textures in use; an eleventh draws layers 1 and 2 first, then the fullest text buffer.
    prim.submissions.clear();
    for (int i = 0; i < CHUDRenderer::kTextBuffers; ++i) {
        renderer.SetTexture(300 + i);
        const HUDTexQuad column = Quad(10 * i, 100, 4, 4);
        for (int k = 0; k <= (i == 3 ? 20 : i % 3); ++k) renderer.DrawTextQuads(&column, 1);
    }
    renderer.SetTexture(400);
    renderer.DrawTextQuads(&apart, 1);
    const Drawing drawn = Drawn(prim);
    ASSERT_EQ(drawn.size(), 19u); // layer 1: the rectangles, 15 buffers and texture 200
    EXPECT_EQ(drawn.front(), (std::pair<long long, std::uint32_t>{0, 1}));           // layer 1 rectangles
    EXPECT_EQ(drawn[1], (std::pair<long long, std::uint32_t>{101, 2}));
    EXPECT_EQ(drawn[drawn.size() - 2], (std::pair<long long, std::uint32_t>{0, 1})); // layer 2
    EXPECT_EQ(drawn.back(), (std::pair<long long, std::uint32_t>{303, 21}));
    EXPECT_EQ(renderer.GetPendingCount(1), 0);
    EXPECT_EQ(renderer.GetPendingCount(2), 0);
    EXPECT_EQ(renderer.GetPendingCount(4), 1);
}

TEST_F(RendererTest, FullBuffersDrawAndOversizedCallsAddNothing) {
    std::vector<HUDFillRect> rects(1500, HUDFillRect{1, 1, 2, 2, 0xFFFFFFFF});
    for (const HUDFillRect& r : rects) ASSERT_TRUE(renderer.FillRects(&r, 1));
    renderer.Flush();
    EXPECT_EQ(Drawn(prim), (Drawing{{0, 1024}, {0, 476}}));

    prim.submissions.clear();
    const struct {
        const char* what;
        bool (*submit)(CHUDRenderer&, int);
        int capacity;
    } kinds[] = {
        {"rects", [](CHUDRenderer& r, int n) { return r.FillRects(std::vector<HUDFillRect>(n).data(), n); }, 1024},
        {"frame rects", [](CHUDRenderer& r, int n) { return r.FillFrameRects(std::vector<HUDFillRect>(n).data(), n); },
         1024},
        {"quads", [](CHUDRenderer& r, int n) { return r.DrawQuads(std::vector<HUDTexQuad>(n).data(), n); }, 1024},
        {"text", [](CHUDRenderer& r, int n) { return r.DrawTextQuads(std::vector<HUDTexQuad>(n).data(), n); }, 8192},
        {"sprites", [](CHUDRenderer& r, int n) { return r.DrawSpriteQuads(std::vector<HUDTexQuad>(n).data(), n); },
         128},
        {"triangles", [](CHUDRenderer& r, int n) { return r.DrawTriangles(std::vector<HUDTexTriangle>(n).data(), n); },
         128},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        const float depth = renderer.GetDepth();
        EXPECT_FALSE(k.submit(renderer, k.capacity + 1));
        EXPECT_FALSE(k.submit(renderer, 0));
        for (int layer = 1; layer <= 4; ++layer) EXPECT_EQ(renderer.GetPendingCount(layer), 0);
        EXPECT_EQ(renderer.GetDepth(), depth);
        EXPECT_TRUE(k.submit(renderer, k.capacity));
        renderer.Flush();
    }
    std::uint32_t total = 0;
    for (const auto& s : prim.submissions) total += s.count;
    EXPECT_EQ(total, 3u * 1024u + 8192u + 128u + 128u);
}

TEST_F(RendererTest, AQuadOverAnotherTexturesQuadsIsDrawnAfterThemAndTheRestStayBatched) {
    for (int i = 0; i < 3; ++i) {
        const HUDTexQuad top = Quad(10 + 60 * i, 10, 20, 20), below = Quad(10 + 60 * i, 40, 20, 20);
        renderer.SetTexture(7);
        renderer.DrawQuads(&top, 1);
        renderer.SetTexture(9);
        renderer.DrawQuads(&below, 1);
    }
    // Over the first quad of texture 7: texture 9's batch is drawn after 7's anyway, so it joins it; so
    // does a see-through rectangle over a quad of texture 9, in a batch of its own after both.
    const HUDTexQuad over = Quad(15, 15, 20, 20);
    renderer.SetTexture(9);
    renderer.DrawQuads(&over, 1);
    HUDFillRect rect{70, 45, 4, 4, 0x8000FF00};
    renderer.FillRects(&rect, 1);
    // A quad of texture 7 over that quad of texture 9 cannot join the batch of 7 drawn before it: it begins
    // another, drawn last. Text over it waits for its layer.
    const HUDTexQuad overOver = Quad(30, 30, 10, 10);
    renderer.SetTexture(7);
    renderer.DrawQuads(&overOver, 1);
    renderer.SetTexture(4);
    renderer.DrawTextQuads(&over, 1);
    EXPECT_TRUE(prim.submissions.empty());
    EXPECT_EQ(renderer.GetPendingCount(1), 9);
    EXPECT_EQ(renderer.GetPendingCount(3), 1);
    renderer.Flush();
    EXPECT_EQ(Drawn(prim), (Drawing{{7, 3}, {9, 4}, {0, 1}, {7, 1}, {4, 1}}));
}

TEST_F(RendererTest, AnOpaqueSubmissionNearerThanWhatItCoversLeavesThatBatched) {
    // Dialogs in a chain, each one's frame over the control of the one before and its own control over
    // its frame: an opaque frame hides what it covers whichever is drawn first, so the frames and the
    // controls make one batch each (the frames' drawn before the controls'). Texel column 3 of the frame
    // texture is see-through.
    device_.SetFileSize("Tex\\Frames.tga", 4, 4);
    const HUDTexture frames = HUDTextureService::LoadTexture("Tex\\Frames.tga");
    ASSERT_NE(frames, 0u);
    int pitch = 0;
    auto* texels = static_cast<std::uint8_t*>(device_.MapTexture(frames, pitch));
    ASSERT_NE(texels, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texels[y * pitch + x * 4 + 3] = x == 3 ? 0x80 : 0xFF;
    device_.UnmapTexture(frames);
    const long long f = frames;

    const struct {
        const char* name;
        float frameU;          // the frame quads' texture coordinates reach u = frameU + 0.25
        std::uint32_t colour;  // the frame quads' colour
        bool locked;           // at one depth
        bool rectangles;       // the frames are filled rectangles instead (their colour alone decides)
        Drawing drawn;
    } cases[] = {
        {"opaque frames", 0.0f, 0xFFFFFFFF, false, false, {{f, 3}, {9, 3}}},
        {"opaque filled rectangles", 0.0f, 0xFF203040, false, true, {{0, 3}, {9, 3}}},
        {"frames reading the see-through column", 0.5f, 0xFFFFFFFF, false, false,
         {{f, 1}, {9, 1}, {f, 1}, {9, 1}, {f, 1}, {9, 1}}},
        {"frames of a see-through colour", 0.0f, 0xF0FFFFFF, false, false,
         {{f, 1}, {9, 1}, {f, 1}, {9, 1}, {f, 1}, {9, 1}}},
        {"frames at the depth of what they cover", 0.0f, 0xFFFFFFFF, true, false,
         {{f, 1}, {9, 1}, {f, 1}, {9, 1}, {f, 1}, {9, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CHUDManager_Instance().AttachDrawPrim(&prim);
        prim.submissions.clear();
        if (c.locked) renderer.LockDepth();
        for (int d = 0; d < 3; ++d) {
            HUDTexQuad frame = Quad(20 * d, 20 * d, 40, 40);
            frame.u = c.frameU;
            frame.du = frame.dv = 0.25f;
            frame.colour = c.colour;
            if (c.rectangles) {
                const HUDFillRect rect{frame.x, frame.y, frame.width, frame.height, c.colour};
                renderer.FillRects(&rect, 1);
            } else {
                renderer.SetTexture(frames);
                renderer.DrawQuads(&frame, 1);
            }
            const HUDTexQuad control = Quad(20 * d + 15, 20 * d + 15, 20, 20);
            renderer.SetTexture(9);
            renderer.DrawQuads(&control, 1);
        }
        renderer.UnlockDepth();
        renderer.Flush();
        EXPECT_EQ(Drawn(prim), c.drawn);
    }
    HUDTextureService::ReleaseTexture(frames);
}

TEST_F(RendererTest, EachSubmissionStepsTheDepthUnlessLocked) {
    const HUDTexQuad q = Quad(0, 0, 4, 4);
    renderer.SetTexture(3);
    renderer.LockDepth();
    for (int i = 0; i < 10; ++i) renderer.DrawQuads(&q, 1);
    renderer.StepDepth();
    renderer.UnlockDepth();
    for (int i = 0; i < 3; ++i) renderer.DrawQuads(&q, 1);
    renderer.Flush();
    ASSERT_EQ(prim.submissions.size(), 1u);
    const auto& verts = prim.submissions[0].verts;
    ASSERT_EQ(verts.size(), 13u * 4u);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(verts[i * 4].z, 1.0f) << i;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(verts[(10 + i) * 4].z, 1.0f - 0.00001f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(renderer.GetDepth(), 1.0f - 0.00003f);
}

TEST_F(RendererTest, ClippingClampsRectanglesAndCutsTextureCoordinatesInProportion) {
    const struct {
        HUD_RECT a, b, out;
        bool visible;
    } rects[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}, false},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, true},
        {{-5, -5, 3, 3}, {0, 0, 10, 10}, {0, 0, 0, 0}, false},
        {{2, 3, 4, 5}, {0, 0, 100, 100}, {2, 3, 4, 5}, true},
    };
    for (const auto& c : rects) {
        HUD_RECT out;
        EXPECT_EQ(CHUDRenderer::IntersectRect(c.a, c.b, out), c.visible);
        EXPECT_EQ(out, c.out);
    }

    HUDTexQuad quad = Quad(0, 0, 100, 20);
    quad.u = 0.0f;
    quad.du = 1.0f;
    EXPECT_TRUE(CHUDRenderer::ClipQuad(HUD_RECT(0, 0, 100, 20), HUD_RECT(50, 0, 100, 20), quad));
    EXPECT_EQ(quad.x, 50);
    EXPECT_EQ(quad.width, 50);
    EXPECT_FLOAT_EQ(quad.u, 0.5f);
    EXPECT_FLOAT_EQ(quad.du, 0.5f);
    EXPECT_FLOAT_EQ(quad.dv, 1.0f);

    // A quad of no size has no texel scale: it stays as it was, empty, without a division.
    HUDTexQuad flat = Quad(5, 5, 0, 10);
    flat.u = 0.25f;
    HUDTexQuad out;
    EXPECT_FALSE(CHUDRenderer::ClipQuadTo(HUD_RECT(5, 5, 0, 10), HUD_RECT(0, 0, 8, 8), flat, out));
    EXPECT_FLOAT_EQ(out.u, 0.25f);
    EXPECT_FLOAT_EQ(out.du, 1.0f);
    EXPECT_EQ(out.width, 0);
}

// A frame that makes every kind of submission, with batches drawn early by overlap, two batches of one
// texture in layer 1, locked depths, an effect quad drawn past the renderer and a flush in the middle
// where asked.
struct FrameScript {
    float startDepth = 1.0f;
    int middleX = 15;         // a quad of texture 9 over the first of texture 7
    HUDTexture textTexture = 4;
    bool effect = false;      // an effect quad after the text
    bool keptEffect = false;  // the held buffers drawn and two effect quads made through the renderer, after the text
    float effectU = 0.0f;     // its texture coordinate
    bool extra = false;       // one more text quad at the end
    int glyphX = 12, glyphY = 12; // where the three glyphs lie
    bool overGlyphs = false;  // a text quad of another texture over the first glyph, after the kept text
    int frameDx = 0;          // the last frame rectangle moved across
    bool lastFrameRect = true;
    bool flushInMiddle = false;
    int keptX = 40;           // where the kept text recording's quads lie
    // Changes that leave every record where it was: texture coordinates, colours.
    float middleU = 0.0f;     // of the quad over the others (drawn as a quad, a sprite and text)
    std::uint32_t glyphColour = 0xFFFFFFFF;
    std::uint32_t backColour = 0x80000000;
    float triangleU = 0.0f;
    float keptU = 0.0f;
    // A rectangle over the first quad of texture 9 while the depths still descend: opaque, it leaves that
    // quad's batch held.
    std::uint32_t coverColour = 0x80FFFFFF;
};

// A kept recording of two text submissions, made again (in a segment of its own) when it should lie
// elsewhere: replayed in the frame as a kept text block is.
struct KeptText {
    HUDDrawRecording recording;
    int x = -1;
    float u = -1.0f;

    void MakeFor(CHUDRenderer& renderer, int at, float atU) {
        if (x == at && u == atU) return;
        x = at;
        u = atU;
        HUDTexQuad q[2];
        for (int i = 0; i < 2; ++i) {
            q[i].x = at + 7 * i;
            q[i].y = 60;
            q[i].width = 6;
            q[i].height = 9;
            q[i].du = q[i].dv = 0.125f;
            q[i].u = atU;
        }
        recording.Clear();
        renderer.BeginRecording(&recording);
        renderer.SetTexture(4);
        renderer.DrawTextQuads(&q[0], 1);
        renderer.SetTexture(8);
        renderer.DrawTextQuads(&q[1], 1);
        renderer.EndRecording();
        renderer.Flush();
    }
};

void RunFrame(CHUDRenderer& renderer, const FrameScript& f, KeptText& kept, RecordingDrawPrim& prim) {
    kept.MakeFor(renderer, f.keptX, f.keptU);
    prim.submissions.clear();
    renderer.ResetCount();
    const auto quad = [](int x, int y, int w, int h) { return TexQuad(x, y, w, h, 0.5f, 0.25f); };
    renderer.SetDepth(f.startDepth);
    const HUDFillRect back{0, 0, 200, 100, f.backColour};
    renderer.FillRects(&back, 1);
    for (int i = 0; i < 3; ++i) {
        const HUDTexQuad a = quad(10 + 60 * i, 10, 20, 20), b = quad(10 + 60 * i, 40, 20, 20);
        renderer.SetTexture(7);
        renderer.DrawQuads(&a, 1);
        renderer.SetTexture(9);
        renderer.DrawQuads(&b, 1);
    }
    HUDTexQuad over = quad(f.middleX, 15, 20, 20);
    over.u = f.middleU;
    renderer.DrawQuads(&over, 1);
    // A quad of texture 7 over that one: a second batch of texture 7, drawn after texture 9's.
    const HUDTexQuad above = quad(f.middleX + 5, 20, 10, 10);
    renderer.SetTexture(7);
    renderer.DrawQuads(&above, 1);
    const HUDFillRect cover{12, 42, 10, 10, f.coverColour};
    renderer.FillRects(&cover, 1);
    renderer.SetTexture(f.textTexture);
    HUDTexQuad glyphs[3];
    for (int i = 0; i < 3; ++i) {
        glyphs[i] = quad(f.glyphX + 7 * i, f.glyphY, 6, 9);
        glyphs[i].colour = f.glyphColour;
    }
    renderer.DrawTextQuads(glyphs, 3);
    renderer.Replay(kept.recording);
    if (f.overGlyphs) {
        renderer.SetTexture(6);
        renderer.DrawTextQuads(&glyphs[0], 1);
    }
    if (f.effect) {
        HUDPrimTexQuad effect;
        effect.x = 30;
        effect.y = 30;
        effect.width = 8;
        effect.height = 8;
        CHUDManager_Instance().DrawEffectQuad(2, effect, 0.5f, 11);
    }
    if (f.keptEffect) {
        renderer.FlushHeld();
        HUDTexQuad masked = quad(28, 28, 12, 12);
        masked.u = f.effectU;
        renderer.DrawEffectQuad(2, 11, masked);
        renderer.DrawEffectQuadAt(3, 12, quad(50, 50, 10, 10), 0.875f); // at a depth of its own, amid pending batches
    }
    if (f.flushInMiddle) renderer.Flush();
    renderer.LockDepth();
    renderer.SetTexture(5);
    renderer.DrawSpriteQuads(&over, 1);
    renderer.DrawSpriteQuads(&glyphs[1], 1);
    renderer.UnlockDepth();
    HUDTexTriangle triangle;
    triangle.verts[1].x = 8;
    triangle.verts[2].y = 8;
    triangle.verts[1].u = f.triangleU;
    renderer.SetTexture(3);
    renderer.DrawTriangles(&triangle, 1);
    const HUDFillRect frame{5, 5, 30, 1, 0xFFFFFFFF};
    renderer.FillFrameRects(&frame, 1);
    renderer.FillRects(&frame, 1); // over the triangle, which began after the rectangles: they are drawn
    if (f.lastFrameRect) {
        HUDFillRect lastFrame = back;
        lastFrame.x += f.frameDx;
        renderer.FillFrameRects(&lastFrame, 1);
    }
    if (f.extra) {
        renderer.SetTexture(4);
        renderer.DrawTextQuads(&over, 1);
    }
    renderer.Flush();
}

bool SameDrawing(const RecordingDrawPrim& a, const RecordingDrawPrim& b) {
    if (a.submissions.size() != b.submissions.size()) return false;
    for (std::size_t i = 0; i < a.submissions.size(); ++i) {
        const auto& x = a.submissions[i];
        const auto& y = b.submissions[i];
        if (x.kind != y.kind || x.count != y.count || x.texture != y.texture || x.effect != y.effect ||
            x.verts.size() != y.verts.size())
            return false;
        if (!x.verts.empty() &&
            std::memcmp(x.verts.data(), y.verts.data(), x.verts.size() * sizeof(engine::PrimVertex)) != 0)
            return false;
    }
    return true;
}

TEST_F(RendererTest, AFrameLikeTheLastDrawsWhatAFreshlyBatchedOneDraws) {
    // Each case: the frame before, then the frame drawn after it, which must hand the primitive interface
    // what the same frame batched afresh hands it (whether it repeats the last frame or parts from it).
    FrameScript same;
    FrameScript moved; // over what it lay over before: the batching holds
    moved.middleX = 16;
    FrameScript movedOver; // over other quads now
    movedOver.middleX = 75;
    FrameScript retextured;
    retextured.textTexture = 6;
    FrameScript deeper;
    deeper.startDepth = 0.75f;
    FrameScript longer;
    longer.extra = true;
    FrameScript shorter;
    shorter.lastFrameRect = false;
    FrameScript effect;
    effect.effect = true;
    FrameScript split;
    split.flushInMiddle = true;
    FrameScript rerecorded;
    rerecorded.keptX = 41;
    FrameScript keptEffect;
    keptEffect.keptEffect = true;
    FrameScript keptEffectMoved = keptEffect;
    keptEffectMoved.middleX = 16;
    FrameScript keptEffectUv = keptEffect;
    keptEffectUv.effectU = 0.5f;
    FrameScript keptEffectLonger = keptEffect;
    keptEffectLonger.extra = true;
    // Changed in place: the batching of the kept frame holds, its primitives are made anew.
    FrameScript uvs;
    uvs.middleU = 0.5f;
    FrameScript colours;
    colours.glyphColour = 0xFF20C040;
    colours.backColour = 0x40000000;
    FrameScript triangleUv;
    triangleUv.triangleU = 0.75f;
    FrameScript restyledKept;
    restyledKept.keptU = 0.5f;
    FrameScript deeperColours = colours;
    deeperColours.startDepth = 0.75f;
    FrameScript splitUvs = split;
    splitUvs.middleU = 0.5f;
    FrameScript colouredLonger = colours;
    colouredLonger.extra = true;
    FrameScript opaque;
    opaque.coverColour = 0xFF102030;
    FrameScript opaqueColours = opaque;
    opaqueColours.coverColour = 0xFF302010;
    FrameScript opaqueDeeper = opaque;
    opaqueDeeper.startDepth = 0.75f;
    // Moved in place: records that lie elsewhere but over the same records as before.
    FrameScript glyphsLower;
    glyphsLower.glyphY = 33;
    FrameScript glyphsLowerOverlaid = glyphsLower; // and parted after them, by text over them
    glyphsLowerOverlaid.overGlyphs = true;
    FrameScript glyphsOnKeptText; // over the kept text of another texture now
    glyphsOnKeptText.glyphX = 40;
    glyphsOnKeptText.glyphY = 61;
    FrameScript frameAcross;
    frameAcross.frameDx = 300;
    FrameScript movedColoured = moved;
    movedColoured.glyphColour = 0xFF20C040;
    movedColoured.glyphY = 33;
    constexpr int kAny = -1, kParts = 0, kInPlace = 1;
    const struct {
        const char* name;
        FrameScript before, after;
        int runsBefore = 2; // 1: the frame before is kept but not yet captured
        int repeats = kAny; // whether the frame's last segment is handed over from the kept one
    } cases[] = {
        {"the same frame", same, same, 2, kInPlace},
        {"a quad moved in the middle, over what it lay over", same, moved, 2, kInPlace},
        {"a quad moved in the middle, over other quads", same, movedOver, 2, kParts},
        {"glyphs moved in place", same, glyphsLower, 2, kInPlace},
        {"glyphs moved in place, then text of another texture over them", same, glyphsLowerOverlaid, 2, kParts},
        {"back from glyphs moved in place", glyphsLower, same, 2, kInPlace},
        {"glyphs moved over kept text of another texture", same, glyphsOnKeptText, 2, kParts},
        {"a frame rectangle moved anywhere", same, frameAcross, 2, kInPlace},
        {"moved and coloured in place at once", same, movedColoured, 2, kInPlace},
        {"moved in place before the kept frame is captured", same, glyphsLower, 1},
        {"text of another texture", same, retextured},
        {"another start depth", same, deeper},
        {"one submission more at the end", same, longer},
        {"one submission fewer at the end", same, shorter},
        {"an outside draw amid pending batches", same, effect},
        {"the same frame with an outside draw", effect, effect},
        {"two flushes a frame, twice", split, split},
        {"the held buffers drawn and an effect quad kept, twice", keptEffect, keptEffect},
        {"a kept effect quad added", same, keptEffect},
        {"a kept effect quad gone", keptEffect, same},
        {"parted before a kept effect quad", keptEffect, keptEffectMoved},
        {"a kept effect quad changed in place", keptEffect, keptEffectUv},
        {"parted after a kept effect quad", keptEffect, keptEffectLonger},
        {"back to one flush", split, same},
        {"a kept recording made again", same, rerecorded},
        {"texture coordinates changed in place", same, uvs},
        {"colours changed in place", same, colours},
        {"colours changed in place before the kept frame is captured", same, colours, 1},
        {"a triangle changed in place", same, triangleUv},
        {"a kept recording changed in place", same, restyledKept},
        {"changed in place at another depth", same, deeperColours},
        {"changed in place in both segments", split, splitUvs},
        {"changed in place, then one submission more", same, colouredLonger},
        {"back from a change in place", colours, same},
        {"an opaque rectangle over held quads, twice", opaque, opaque},
        {"an opaque rectangle changed in place, still opaque", opaque, opaqueColours},
        {"a rectangle made see-through in place", opaque, same},
        {"a rectangle made opaque in place", same, opaque},
        {"an opaque rectangle at another start depth", opaque, opaqueDeeper},
    };
    KeptText kept;
    RunFrame(renderer, same, kept, prim); // the kept text recorded
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.ForgetKeptFrames();
        for (int run = 0; run < c.runsBefore; ++run) RunFrame(renderer, c.before, kept, prim);
        // Kept now (and captured after two runs), whatever the frame before it was.
        RunFrame(renderer, c.after, kept, prim);
        CHUDRenderer::SegmentMark mark;
        if (c.repeats != kAny) {
            EXPECT_EQ(renderer.LastFlushRepeated(mark), c.repeats == kInPlace);
        }
        const float depth = renderer.GetDepth();
        const int triangles = renderer.GetTriangleCount();
        RecordingDrawPrim drawn = prim;

        renderer.ForgetKeptFrames();
        RunFrame(renderer, c.after, kept, prim);
        EXPECT_TRUE(SameDrawing(drawn, prim));
        EXPECT_FALSE(prim.submissions.empty());
        EXPECT_EQ(depth, renderer.GetDepth());
        EXPECT_EQ(triangles, renderer.GetTriangleCount());
        // And drawn twice more, following a kept frame of its own.
        RunFrame(renderer, c.after, kept, prim);
        RunFrame(renderer, c.after, kept, prim);
        EXPECT_TRUE(SameDrawing(drawn, prim));
    }
}

TEST_F(RendererTest, AFrameWithAnEffectQuadMadeThroughTheRendererCanStandForTheNext) {
    // The held buffers drawn in the middle and a quad drawn at once through an effect shader keep the frame
    // one segment: once captured it is handed over again as it is, the effect shader set around its quad.
    FrameScript f;
    f.keptEffect = true;
    KeptText kept;
    RunFrame(renderer, f, kept, prim); // the kept text recorded
    renderer.ForgetKeptFrames();
    RunFrame(renderer, f, kept, prim);
    const std::uint64_t flushes = renderer.GetFlushCount();
    RunFrame(renderer, f, kept, prim);
    EXPECT_EQ(renderer.GetFlushCount(), flushes + 1);
    CHUDRenderer::SegmentMark mark;
    ASSERT_TRUE(renderer.LastFlushRepeated(mark));
    const RecordingDrawPrim walked = prim;
    const auto effects = std::count_if(walked.submissions.begin(), walked.submissions.end(),
                                       [](const RecordingDrawPrim::Submission& s) { return s.effect != -1; });
    EXPECT_EQ(effects, 2);
    prim.submissions.clear();
    ASSERT_TRUE(renderer.ReplaySegment(mark, 0));
    EXPECT_TRUE(SameDrawing(walked, prim));
}

TEST_F(RendererTest, FramesThatKeepPartingFromTheLastDrawWhatFreshlyBatchedOnesDraw) {
    // A run of frames that part from the one before at one place or another, change in place, grow and
    // shrink, as a moving mouse or a scrolling list make them: each must hand over what the same frame
    // batched afresh hands over, however long the kept segments have followed and been taken up again.
    std::vector<FrameScript> scripts(14);
    scripts[1].middleX = 16;
    scripts[2].middleX = 17;
    scripts[3].glyphColour = 0xFF102030;
    scripts[4].extra = true;
    scripts[5].lastFrameRect = false;
    scripts[6].middleX = 16;
    scripts[6].middleU = 0.25f;
    scripts[7].triangleU = 0.5f;
    scripts[7].extra = true;
    scripts[8].keptEffect = true;
    scripts[9].keptEffect = true;
    scripts[9].middleX = 16;
    scripts[9].effectU = 0.25f;
    scripts[10].glyphY = 33; // moved in place
    scripts[10].frameDx = 300;
    scripts[11].glyphY = 33;
    scripts[11].overGlyphs = true;
    scripts[12].middleX = 75; // moved over other quads
    scripts[13].glyphX = 40;
    scripts[13].glyphY = 61;
    KeptText kept;
    std::vector<RecordingDrawPrim> fresh(scripts.size());
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        renderer.ForgetKeptFrames();
        RunFrame(renderer, scripts[i], kept, prim);
        fresh[i] = prim;
    }
    renderer.ForgetKeptFrames();
    // Runs of one frame, of alternating frames and of ever-changing ones, long enough for the renderer
    // to stop and start keeping segments.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < 60; ++i) order.push_back(i < 4 ? 0 : i < 24 ? 1 + i % 2 : (i * 5 + i / 7) % scripts.size());
    // Moved in place, then parted after the moved records and before them.
    for (const std::size_t script : {0, 0, 10, 11, 10, 13, 12, 10, 10}) order.push_back(script);
    for (std::size_t i = 0; i < 20; ++i) order.push_back(0);
    for (std::size_t n = 0; n < order.size(); ++n) {
        SCOPED_TRACE("frame " + std::to_string(n) + ", script " + std::to_string(order[n]));
        RunFrame(renderer, scripts[order[n]], kept, prim);
        EXPECT_TRUE(SameDrawing(fresh[order[n]], prim));
    }
}

// Dialogs drawn as units (as CHUDDesktop::DrawUnit draws them): a unit whose script is the one of its last
// walk is skipped where the frame still follows the kept one, else made again from its record; a unit
// whose script changed is walked. Each unit: a frame quad, a list's ground, rows of glyphs (one text
// submission per glyph, so a row of another length moves every later depth), a frame rectangle, and a
// tooltip at a depth of its own where the script shows one.
// A kept recording drawn elsewhere (ReplayMoved) hands the engine, the draw unit's record and a recording
// under way what its calls made there one by one hand them, frame after frame: following the kept frame,
// changed in place or parting from it. Calls a submission call would refuse submit nothing.
TEST_F(RendererTest, ARecordingDrawnElsewhereSubmitsWhatItsCallsMadeThereOneByOneSubmit) {
    using Kind = HUDDrawRecording::Kind;
    const auto quad = [](int x, int y, int w, int h, float u) { return TexQuad(x, y, w, h, 0.125f, 0.125f, u); };
    HUDDrawRecording kept;
    renderer.BeginRecording(&kept);
    const HUDFillRect under{38, 58, 40, 12, 0x60102030};
    renderer.FillRects(&under, 1);
    renderer.SetTexture(4);
    const HUDTexQuad glyphs[2] = {quad(40, 60, 6, 9, 0.0f), quad(47, 60, 6, 9, 0.25f)};
    renderer.DrawTextQuads(glyphs, 2);
    renderer.SetTexture(8);
    const HUDTexQuad other = quad(54, 60, 6, 9, 0.5f);
    renderer.DrawTextQuads(&other, 1);
    renderer.SetTexture(7);
    const HUDTexQuad icon = quad(30, 58, 8, 8, 0.0f);
    renderer.DrawQuads(&icon, 1);
    renderer.SetTexture(5);
    renderer.DrawSpriteQuads(&icon, 1);
    const HUDFillRect frame{38, 70, 40, 1, 0xFFFFFFFF};
    renderer.FillFrameRects(&frame, 1);
    renderer.EndRecording();
    renderer.Flush();
    kept.calls.push_back({Kind::kTextQuads, 4, static_cast<std::uint32_t>(kept.quads.size()), 1}); // beyond its records
    kept.calls.push_back({Kind::kQuads, 9, 0, 0});                                                   // no records
    kept.calls.push_back({Kind::kSpriteQuads, 5, 0, CHUDRenderer::kSpriteCapacity + 1});              // too many

    struct Frame {
        RecordingDrawPrim drawn;
        float depth = 0.0f;
        int triangles = 0;
        std::unique_ptr<CHUDRenderer::UnitRecord, void (*)(CHUDRenderer::UnitRecord*)> record =
            CHUDRenderer::MakeUnitRecord();
        HUDDrawRecording outer;
    };
    // The frame: what lies around the kept recording, and the recording drawn `offset` further, moved or
    // call by call.
    const auto draw = [&](const HUD_POSITION& offset, bool moved, Frame& out) {
        prim.submissions.clear();
        renderer.ResetCount();
        renderer.SetDepth(1.0f);
        const HUDFillRect back{0, 0, 300, 200, 0x80000000};
        renderer.FillRects(&back, 1);
        renderer.SetTexture(7);
        const HUDTexQuad before = quad(10, 10, 20, 20, 0.0f);
        renderer.DrawQuads(&before, 1);
        const CHUDRenderer::UnitStart start = renderer.BeginUnit(out.record.get());
        renderer.BeginRecording(&out.outer);
        if (moved) {
            renderer.ReplayMoved(kept, offset);
        } else {
            for (const HUDDrawRecording::Call& call : kept.calls) {
                const bool quads = call.kind != Kind::kFillRects && call.kind != Kind::kFrameRects;
                std::vector<HUDTexQuad> q;
                std::vector<HUDFillRect> r;
                for (std::uint32_t i = 0; i < call.count; ++i) {
                    if (call.first + i >= (quads ? kept.quads.size() : kept.rects.size())) break;
                    if (quads) {
                        q.push_back(kept.quads[call.first + i]);
                        q.back().x += offset.x;
                        q.back().y += offset.y;
                    } else {
                        r.push_back(kept.rects[call.first + i]);
                        r.back().x += offset.x;
                        r.back().y += offset.y;
                    }
                }
                if ((quads ? q.size() : r.size()) != call.count) continue; // a call beyond its records
                renderer.SubmitRecorded(int(call.kind), call.texture, q.data(), r.data(), int(call.count));
            }
        }
        renderer.EndRecording();
        renderer.EndUnit(start);
        renderer.SetTexture(4);
        const HUDTexQuad after = quad(200, 150, 6, 9, 0.0f);
        renderer.DrawTextQuads(&after, 1);
        renderer.Flush();
        out.drawn = prim;
        out.depth = renderer.GetDepth();
        out.triangles = renderer.GetTriangleCount();
    };
    const struct {
        const char* name;
        std::vector<HUD_POSITION> offsets;
        // From this frame on the recording's lone glyph of texture 8 shows another one (a digit that changed):
        // the calls before it repeat the kept frame's, it is changed in place, and the calls after it repeat.
        std::size_t changedFrom = ~std::size_t{0};
    } cases[] = {
        {"the same place elsewhere, frame after frame", {{5, 7}, {5, 7}, {5, 7}, {5, 7}}},
        {"a line further up each frame", {{0, -14}, {0, -28}, {0, -42}, {0, -56}}},
        {"onto the quad before it and back", {{-20, -45}, {3, 0}, {-20, -45}, {-20, -45}}},
        {"where it was recorded in between", {{0, 9}, {0, 0}, {0, 9}, {0, 9}}},
        {"a glyph in the middle changed", {{5, 7}, {5, 7}, {5, 7}, {5, 7}}, 2},
        {"a glyph in the middle changed on the way up", {{0, -14}, {0, -14}, {0, -28}, {0, -28}}, 1},
    };
    const float keptU = kept.quads[2].u;
    const auto drawFrame = [&](const HUD_POSITION& offset, bool moved, bool changed, Frame& out) {
        kept.quads[2].u = changed ? 0.875f : keptU;
        kept.Touch();
        draw(offset, moved, out);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Frame> moved(c.offsets.size()), made(c.offsets.size());
        renderer.ForgetKeptFrames();
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            drawFrame(c.offsets[i], true, i >= c.changedFrom, moved[i]);
        renderer.ForgetKeptFrames();
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            drawFrame(c.offsets[i], false, i >= c.changedFrom, made[i]);
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_TRUE(SameDrawing(moved[i].drawn, made[i].drawn));
            EXPECT_FALSE(moved[i].drawn.submissions.empty());
            EXPECT_EQ(moved[i].depth, made[i].depth);
            EXPECT_EQ(moved[i].triangles, made[i].triangles);
            ASSERT_TRUE(CHUDRenderer::IsUnitRecorded(*moved[i].record));
            ASSERT_TRUE(CHUDRenderer::IsUnitRecorded(*made[i].record));
            std::string what;
            EXPECT_TRUE(CHUDRenderer::SameUnitRecord(*made[i].record, *moved[i].record, what)) << what;
            const HUDDrawRecording& a = moved[i].outer;
            const HUDDrawRecording& b = made[i].outer;
            ASSERT_EQ(a.calls.size(), 6u);
            ASSERT_EQ(a.calls.size(), b.calls.size());
            for (std::size_t k = 0; k < a.calls.size(); ++k) {
                EXPECT_EQ(a.calls[k].kind, b.calls[k].kind);
                EXPECT_EQ(a.calls[k].texture, b.calls[k].texture);
                EXPECT_EQ(a.calls[k].first, b.calls[k].first);
                EXPECT_EQ(a.calls[k].count, b.calls[k].count);
            }
            ASSERT_EQ(a.quads.size(), b.quads.size());
            ASSERT_EQ(a.rects.size(), b.rects.size());
            EXPECT_EQ(std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(HUDTexQuad)), 0);
            EXPECT_EQ(std::memcmp(a.rects.data(), b.rects.data(), a.rects.size() * sizeof(HUDFillRect)), 0);
        }
    }
}

// Each script's frame walked and batched afresh, with no kept frame to follow: what the engine must be handed
// for it whatever frames came before.
template <class Units, class Scripts, class Draw>
std::vector<RecordingDrawPrim> FreshlyBatched(CHUDRenderer& renderer, RecordingDrawPrim& prim, const Scripts& scripts,
                                              Draw draw) {
    std::vector<RecordingDrawPrim> fresh;
    for (const auto& script : scripts) {
        renderer.ForgetKeptFrames();
        Units walked;
        prim.submissions.clear();
        draw(renderer, walked, script);
        fresh.push_back(prim);
    }
    renderer.ForgetKeptFrames();
    return fresh;
}

struct UnitScript {
    int rows[4] = {3, 4, 5, 3};   // glyphs in each unit's row
    int tipUnit = -1, tipX = 0;   // the unit drawing a tooltip, and where
    bool operator==(const UnitScript& o) const {
        return std::equal(std::begin(rows), std::end(rows), std::begin(o.rows)) && tipUnit == o.tipUnit &&
               tipX == o.tipX;
    }
};

// A unit as the desktop walks one: where its submissions were kept, its record, a spare record to draw into.
struct WalkedUnit {
    CHUDRenderer::UnitRange range;
    std::unique_ptr<CHUDRenderer::UnitRecord, void (*)(CHUDRenderer::UnitRecord*)> record =
        CHUDRenderer::MakeUnitRecord();
    std::unique_ptr<CHUDRenderer::UnitRecord, void (*)(CHUDRenderer::UnitRecord*)> spare =
        CHUDRenderer::MakeUnitRecord();
    bool walked = false;
};

// Walks one unit: unchanged since its last walk it is skipped, or made again from its record; otherwise
// `draw` submits it afresh and it is recorded.
template <typename Draw>
void WalkUnit(CHUDRenderer& renderer, WalkedUnit& unit, bool unchanged, Draw draw) {
    if (unit.walked && unchanged) {
        if (renderer.SkipUnit(unit.range)) return;
        if (renderer.CanReplayUnit(unit.range, *unit.record)) {
            const CHUDRenderer::UnitStart start = renderer.BeginUnit();
            renderer.ReplayUnit(unit.range, *unit.record);
            const CHUDRenderer::UnitRange range = renderer.EndUnit(start);
            if (range.replayable && (range.valid || !unit.range.valid)) unit.range = range;
            return;
        }
    }
    const CHUDRenderer::UnitStart start = renderer.BeginUnit(unit.spare.get(), &unit.range);
    draw();
    unit.range = renderer.EndUnit(start);
    unit.record.swap(unit.spare);
    unit.walked = true;
}

struct DrawnUnits {
    struct Unit : WalkedUnit {
        int rows = 0;
        int tipX = -1;
    };
    Unit units[4];
};

void SubmitUnit(CHUDRenderer& renderer, int u, int rows, int tipX) {
    const int x = 30 * u, y = 20 * u;
    HUDTexQuad frame;
    frame.x = x;
    frame.y = y;
    frame.width = 120;
    frame.height = 90;
    frame.du = frame.dv = 0.5f;
    renderer.SetTexture(7);
    renderer.DrawQuads(&frame, 1);
    const HUDFillRect ground{x + 10, y + 30, 80, 40, 0x80203040};
    renderer.FillRects(&ground, 1);
    renderer.SetTexture(4);
    for (int g = 0; g < rows; ++g) {
        HUDTexQuad glyph;
        glyph.x = x + 12 + 7 * g;
        glyph.y = y + 34;
        glyph.width = 6;
        glyph.height = 9;
        glyph.u = 0.125f * float(g % 8);
        glyph.du = glyph.dv = 0.125f;
        renderer.DrawTextQuads(&glyph, 1);
    }
    const HUDFillRect edge{x, y, 120, 1, 0xFFFFFFFF};
    renderer.FillFrameRects(&edge, 1);
    if (tipX >= 0) {
        // Over everything, at a depth of its own: a see-through body and its text.
        const float saved = renderer.GetDepth();
        renderer.SetDepth(0.25f);
        renderer.LockDepth();
        HUDTexQuad body;
        body.x = tipX;
        body.y = y + 50;
        body.width = 60;
        body.height = 20;
        body.du = body.dv = 0.25f;
        body.colour = 0xC0FFFFFF;
        renderer.SetTexture(9);
        renderer.DrawQuads(&body, 1);
        HUDTexQuad text = body;
        text.x += 4;
        text.width = 6;
        text.height = 9;
        renderer.SetTexture(4);
        renderer.DrawTextQuads(&text, 1);
        RestoreTooltipDepth(saved);
    }
}

void DrawUnitFrame(CHUDRenderer& renderer, DrawnUnits& drawn, const UnitScript& script) {
    renderer.SetDepth(1.0f);
    for (int u = 0; u < 4; ++u) {
        DrawnUnits::Unit& unit = drawn.units[u];
        const int tipX = script.tipUnit == u ? script.tipX : -1;
        WalkUnit(renderer, unit, unit.rows == script.rows[u] && unit.tipX == tipX,
                 [&] { SubmitUnit(renderer, u, script.rows[u], tipX); });
        unit.rows = script.rows[u];
        unit.tipX = tipX;
    }
    renderer.Flush();
}

TEST_F(RendererTest, UnitsMadeAgainAfterAPartingDrawWhatFreshlyBatchedOnesDraw) {
    // As a scrolling list and a moving mouse make them: rows of another length in one unit (every later
    // depth moves), a tooltip shown, moved and gone in one unit or another, runs of one frame that let the
    // kept ones be captured. Each frame must hand over what the same frame walked and batched afresh does.
    std::vector<UnitScript> scripts;
    for (int i = 0; i < 8; ++i) {
        UnitScript scroll;
        scroll.rows[1 + i % 2] = 2 + (i * 3) % 5;
        scripts.push_back(scroll);
        UnitScript mouse;
        mouse.tipUnit = i % 4;
        mouse.tipX = 15 + 11 * i;
        scripts.push_back(mouse);
    }
    const std::vector<RecordingDrawPrim> fresh = FreshlyBatched<DrawnUnits>(renderer, prim, scripts, DrawUnitFrame);
    DrawnUnits drawn;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < 40; ++i) order.push_back(2 * (i % 8));            // scrolling
    for (std::size_t i = 0; i < 40; ++i) order.push_back(2 * ((i / 5) % 8));      // scrolling with pauses
    for (std::size_t i = 0; i < 40; ++i) order.push_back(1 + 2 * (i % 8));        // the mouse moving
    for (std::size_t i = 0; i < 40; ++i) order.push_back(1 + 2 * ((i / 4) % 8));  // and resting
    for (std::size_t i = 0; i < 60; ++i) order.push_back((i * 7 + i / 5) % scripts.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        SCOPED_TRACE("frame " + std::to_string(n) + ", script " + std::to_string(order[n]));
        prim.submissions.clear();
        DrawUnitFrame(renderer, drawn, scripts[order[n]]);
        EXPECT_TRUE(SameDrawing(fresh[order[n]], prim));
    }
}

// Dialogs side by side (as CHUDDesktop::DrawUnit draws them), each with a frame, a ground, a scroll track
// of three pieces and its thumb over one of them, a row of glyphs (one text submission each) and a frame
// rectangle. A thumb that moves to another piece parts the frame from the kept one (it lies over other
// records now); so does a row of another length, which also moves every later depth. Where the dialog's
// end leaves the buffers as the kept batching left them at its end, as far as the later dialogs can tell,
// the frame follows the kept one again after it (Rejoin).
// After the thumb, a dialog may also draw what asks about the records held from before the parting: a glyph of
// another texture over the glyphs of the dialog before it or beside them (inside their area, over none of
// them), a quad of the frame's texture over its own ground, and a glyph of the glyphs' own texture over the glyphs
// of the dialog before it.
enum SpreadExtra { kBadgeOver = 1, kBadgeBeside = 2, kOverGround = 4, kGlyphOver = 8 };

struct SpreadScript {
    int thumb[4] = {0, 0, 0, 0}; // 3: over the next dialog
    int glyphs[4] = {4, 5, 3, 6};
    int extra[4] = {0, 0, 0, 0};    // SpreadExtra bits
    int tipX[4] = {-1, -1, -1, -1}; // a tooltip the dialog draws, where (-1: none)
    float depth = 1.0f;             // where the frame starts
};

void SubmitSpreadUnit(CHUDRenderer& renderer, int u, int thumb, int glyphs, int extra = 0, int tipX = -1) {
    const int x = 220 * u, y = 10;
    const auto quad = [](int qx, int qy, int w, int h) { return TexQuad(qx, qy, w, h, 0.25f, 0.25f); };
    renderer.SetTexture(7);
    const HUDTexQuad frame = quad(x, y, 200, 150);
    renderer.DrawQuads(&frame, 1);
    const HUDFillRect ground{x + 8, y + 30, 150, 100, 0x80203040};
    renderer.FillRects(&ground, 1);
    renderer.SetTexture(9);
    for (int r = 0; r < 3; ++r) {
        const HUDTexQuad piece = quad(x + 170, y + 10 + 40 * r, 20, 30);
        renderer.DrawQuads(&piece, 1);
    }
    const HUDTexQuad knob = thumb < 3 ? quad(x + 172, y + 12 + 40 * thumb, 16, 20) : quad(x + 225, y + 40, 16, 20);
    renderer.DrawQuads(&knob, 1);
    if (extra & kOverGround) {
        renderer.SetTexture(7);
        const HUDTexQuad patch = quad(x + 20, y + 60, 40, 30);
        renderer.DrawQuads(&patch, 1);
    }
    if (extra & (kBadgeOver | kBadgeBeside)) {
        renderer.SetTexture(5);
        const HUDTexQuad badge = (extra & kBadgeOver) ? quad(x - 220 + 14, y + 38, 6, 9) : quad(x - 40, y + 40, 6, 9);
        renderer.DrawTextQuads(&badge, 1);
    }
    renderer.SetTexture(4);
    if (extra & kGlyphOver) {
        const HUDTexQuad over = quad(x - 220 + 26, y + 38, 6, 9);
        renderer.DrawTextQuads(&over, 1);
    }
    for (int g = 0; g < glyphs; ++g) {
        HUDTexQuad glyph = quad(x + 12 + 7 * g, y + 40, 6, 9);
        glyph.u = 0.125f * float(g % 8);
        renderer.DrawTextQuads(&glyph, 1);
    }
    const HUDFillRect edge{x, y, 200, 1, 0xFFFFFFFF};
    renderer.FillFrameRects(&edge, 1);
    if (tipX >= 0) {
        // Over everything, at a depth of its own, as the tooltip that follows the cursor: a body and its text.
        const float saved = renderer.GetDepth();
        renderer.SetDepth(0.25f);
        renderer.LockDepth();
        HUDTexQuad body = quad(tipX, y + 100, 60, 20);
        body.colour = 0xC0FFFFFF;
        renderer.SetTexture(9);
        renderer.DrawQuads(&body, 1);
        const HUDTexQuad text = quad(tipX + 4, y + 105, 6, 9);
        renderer.SetTexture(4);
        renderer.DrawTextQuads(&text, 1);
        RestoreTooltipDepth(saved);
    }
}

struct SpreadUnits {
    struct Unit : WalkedUnit {
        int thumb = -1, glyphs = -1, extra = -1, tipX = -1;
    };
    Unit units[4];
};

void DrawSpreadFrame(CHUDRenderer& renderer, SpreadUnits& drawn, const SpreadScript& script) {
    renderer.SetDepth(script.depth);
    for (int u = 0; u < 4; ++u) {
        SpreadUnits::Unit& unit = drawn.units[u];
        WalkUnit(renderer, unit,
                 unit.thumb == script.thumb[u] && unit.glyphs == script.glyphs[u] && unit.extra == script.extra[u] &&
                     unit.tipX == script.tipX[u],
                 [&] {
                     SubmitSpreadUnit(renderer, u, script.thumb[u], script.glyphs[u], script.extra[u], script.tipX[u]);
                 });
        unit.thumb = script.thumb[u];
        unit.glyphs = script.glyphs[u];
        unit.extra = script.extra[u];
        unit.tipX = script.tipX[u];
    }
    renderer.Flush();
}

TEST_F(RendererTest, AFrameFollowsTheKeptOneAgainAfterTheDialogItPartedInAndDrawsWhatAFreshlyBatchedOneDraws) {
    // Each case: a frame repeated until kept and captured, then two frames that change one dialog (or two)
    // by turns, each parting from the kept frame; both must hand over what the same frame walked and batched
    // afresh hands over, and where the changed dialog ends as the kept batching did, the later dialogs follow
    // the kept frame again.
    const auto with = [](std::initializer_list<std::pair<int, int>> thumbs,
                         std::initializer_list<std::pair<int, int>> glyphs,
                         std::initializer_list<std::pair<int, int>> extras = {}) {
        SpreadScript s;
        for (const auto& [u, t] : thumbs) s.thumb[u] = t;
        for (const auto& [u, n] : glyphs) s.glyphs[u] = n;
        for (const auto& [u, e] : extras) s.extra[u] = e;
        return s;
    };
    const auto at = [](float depth, SpreadScript s) {
        s.depth = depth;
        return s;
    };
    const struct {
        const char* name;
        SpreadScript first, second;
        unsigned rejoins; // at least so many times in the changed frames (0: never)
    } cases[] = {
        {"the thumb moved in the first dialog", with({{0, 1}}, {}), with({{0, 2}}, {}), 2},
        {"the thumb moved in a middle dialog", with({{1, 1}}, {}), with({{1, 2}}, {}), 2},
        {"the thumb moved in the last dialog", with({{3, 1}}, {}), with({{3, 2}}, {}), 2},
        {"a row growing and shrinking in a middle dialog", with({}, {{2, 7}}), with({}, {{2, 2}}), 2},
        {"a row of another length and the thumb moved", with({{1, 1}}, {{1, 8}}), with({{1, 2}}, {{1, 1}}), 2},
        // Followed again after each of the two dialogs.
        {"parted in two dialogs", with({{0, 1}, {2, 1}}, {}), with({{0, 2}, {2, 2}}, {}), 6},
        {"the thumb moved over the next dialog", with({{1, 3}}, {}), with({{1, 1}}, {}), 0},
        // The records held at the parting are put back only when asked about or drawn: asked by a later glyph
        // of another texture (over them: the held glyphs are drawn first; beside them), and by a quad of
        // layer 1 over a held ground.
        {"a glyph of another texture over the held ones", with({{2, 1}}, {}, {{2, kBadgeOver}}),
         with({{2, 2}}, {}, {{2, kBadgeOver}}), 2},
        {"a glyph of another texture beside the held ones", with({{2, 1}}, {{2, 7}}, {{2, kBadgeBeside}}),
         with({{2, 2}}, {{2, 2}}, {{2, kBadgeBeside}}), 2},
        {"a frame quad over a held ground", with({{1, 1}}, {}, {{1, kOverGround}}),
         with({{1, 2}}, {{1, 8}}, {{1, kOverGround}}), 2},
        // A row of another length lies under a later dialog's glyph: of its own texture, which asks nothing about
        // the buffer the row is in (followed again), or of another one, which does.
        {"a glyph of the row's texture over a row of another length", with({}, {{1, 7}}, {{2, kGlyphOver}}),
         with({}, {{1, 2}}, {{2, kGlyphOver}}), 2},
        {"a glyph of another texture over a row of another length", with({}, {{1, 7}}, {{2, kBadgeOver}}),
         with({}, {{1, 1}}, {{2, kBadgeOver}}), 0},
        {"all of them in the last dialog", with({{3, 1}}, {}, {{3, kBadgeOver | kBadgeBeside | kOverGround}}),
         with({{3, 2}}, {{3, 1}}, {{3, kBadgeOver | kBadgeBeside | kOverGround}}), 2},
        // Every kept call changed in place to other depths before the parting: the records put back and the
        // later ones take the calls' depths now, not those they were captured at.
        {"the frame begun nearer and the thumb moved", with({{1, 1}}, {}), at(0.5f, with({{1, 2}}, {})), 1},
        {"the frame begun nearer and a row of another length", with({}, {{2, 7}}), at(0.5f, with({}, {{2, 2}})), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpreadScript scripts[] = {SpreadScript{}, c.first, c.second};
        const std::vector<RecordingDrawPrim> fresh = FreshlyBatched<SpreadUnits>(renderer, prim, scripts, DrawSpreadFrame);
        SpreadUnits drawn;
        std::uint64_t rejoins = 0;
        const int order[] = {0, 0, 0, 1, 2, 1, 2, 1, 2, 0, 0, 0, 2, 1, 0};
        for (std::size_t n = 0; n < std::size(order); ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            const std::uint64_t before = renderer.GetRejoinCount();
            prim.submissions.clear();
            DrawSpreadFrame(renderer, drawn, scripts[order[n]]);
            EXPECT_TRUE(SameDrawing(fresh[order[n]], prim));
            // The two changed frames by turns. Where they never follow the kept one again after each other, the
            // first one counts not: it parts from the unchanged frame, by another change.
            if (n >= (c.rejoins ? 3u : 4u) && n < 9) rejoins += renderer.GetRejoinCount() - before;
        }
        // A changed frame follows the kept one again after the changed dialog, renewing it there where it can: at
        // least twice in these frames (once where the frames also begin at other depths by turns).
        if (c.rejoins)
            EXPECT_GE(rejoins, c.rejoins);
        else
            EXPECT_EQ(rejoins, 0u);
    }
}

TEST_F(RendererTest, AFrameThatDiffersOnceLeavesTheKeptFrameForTheFramesAfterItAndALastingChangeIsKeptAnew) {
    // As the cursor moving over dialogs makes them: a look that changes for one frame (a hover look, a
    // tooltip shown or moved) parts that frame from the kept one, but the frames after it, like the kept
    // frame again, repeat it; a change that lasts is kept anew in its second frame and repeated from its
    // third. Every frame hands over what the same frame walked and batched afresh hands over.
    const auto with = [](std::initializer_list<std::pair<int, int>> thumbs,
                         std::initializer_list<std::pair<int, int>> tips) {
        SpreadScript s;
        for (const auto& [u, t] : thumbs) s.thumb[u] = t;
        for (const auto& [u, x] : tips) s.tipX[u] = x;
        return s;
    };
    const struct {
        const char* name;
        std::vector<SpreadScript> once; // the frames that differ, one after the other
    } cases[] = {
        {"a look changed in the first dialog", {with({{0, 1}}, {})}},
        {"a look changed in a middle dialog", {with({{2, 2}}, {})}},
        {"a look changed in the last dialog", {with({{3, 1}}, {})}},
        {"a look changed over the next dialog", {with({{1, 3}}, {})}},
        {"a tooltip shown", {with({}, {{1, 20}})}},
        {"a tooltip moving across a dialog", {with({}, {{1, 20}}), with({}, {{1, 40}}), with({}, {{1, 60}})}},
        {"a tooltip moving into the next dialog", {with({}, {{1, 150}}), with({}, {{2, 10}}), with({}, {{2, 30}})}},
        {"a look changed in one dialog, then in another", {with({{0, 1}}, {}), with({{2, 1}}, {})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpreadScript> scripts{SpreadScript{}};
        scripts.insert(scripts.end(), c.once.begin(), c.once.end());
        const std::vector<RecordingDrawPrim> fresh = FreshlyBatched<SpreadUnits>(renderer, prim, scripts, DrawSpreadFrame);
        SpreadUnits drawn;
        // Whether the frame repeated the kept one, followed it again after the dialog it parted in, or
        // was batched afresh from where it parted.
        enum Way { kRepeats, kRejoins, kParts };
        int cursor = 0;
        const auto frame = [&](std::size_t script) {
            const std::uint64_t rejoins = renderer.GetRejoinCount();
            renderer.SetCursor(HUD_POSITION(++cursor, 50));
            prim.submissions.clear();
            DrawSpreadFrame(renderer, drawn, scripts[script]);
            EXPECT_TRUE(SameDrawing(fresh[script], prim));
            CHUDRenderer::SegmentMark mark;
            return renderer.LastFlushRepeated(mark) ? kRepeats
                                                    : renderer.GetRejoinCount() > rejoins ? kRejoins : kParts;
        };
        for (int n = 0; n < 3; ++n) frame(0); // kept and captured
        // Each differing frame once, then the kept one again: it repeats.
        for (std::size_t i = 1; i < scripts.size(); ++i) {
            SCOPED_TRACE("once, frame " + std::to_string(i));
            EXPECT_NE(frame(i), kRepeats);
            EXPECT_EQ(frame(0), kRepeats);
        }
        // The last differing frame lasting, then the first frame back lasting: from the third frame on each
        // repeats a frame kept anew in the second, or follows the kept one again after the changed dialog.
        const std::size_t last = scripts.size() - 1;
        EXPECT_NE(frame(last), kRepeats);
        for (const std::size_t script : {last, std::size_t{0}}) {
            SCOPED_TRACE("lasting, script " + std::to_string(script));
            if (script == 0) frame(script);
            frame(script);
            EXPECT_NE(frame(script), kParts);
            EXPECT_NE(frame(script), kParts);
        }
        // The differing frames one after the other, by turns with the kept one, each drawing what it draws
        // afresh.
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < scripts.size(); ++i) frame(i);
    }
}

TEST_F(RendererTest, DialogsChangedOneAfterAnotherAreKeptAnewWhenTheyComeToRest) {
    // As counts changing in one dialog after another make them, the cursor resting: each change lasts, and the
    // dialogs changed before are not walked again but made again from their records. A frame that parts where a
    // dialog is made again from its record (the kept frame is older than its walk) is kept anew there, so the
    // frames after the last change repeat it instead of parting in every dialog changed since the kept frame
    // was made. Every frame hands over what the same frame walked and batched afresh hands over.
    std::vector<SpreadScript> scripts{SpreadScript{}};
    const int rows[][2] = {{1, 7}, {3, 2}, {0, 8}, {2, 1}, {1, 3}, {3, 6}};
    for (const auto& [unit, glyphs] : rows) {
        SpreadScript next = scripts.back();
        next.glyphs[unit] = glyphs;
        if (unit == 2) next.thumb[0] = 1 - next.thumb[0];
        scripts.push_back(next);
    }
    const std::vector<RecordingDrawPrim> fresh = FreshlyBatched<SpreadUnits>(renderer, prim, scripts, DrawSpreadFrame);
    SpreadUnits drawn;
    renderer.SetCursor(HUD_POSITION(5, 5));
    const auto frame = [&](std::size_t script) {
        renderer.SetCursor(HUD_POSITION(5, 5));
        prim.submissions.clear();
        DrawSpreadFrame(renderer, drawn, scripts[script]);
        EXPECT_TRUE(SameDrawing(fresh[script], prim));
        CHUDRenderer::SegmentMark mark;
        return renderer.LastFlushRepeated(mark);
    };
    for (int n = 0; n < 3; ++n) frame(0);
    // A change in every frame (no frame repeats the one before), then the last one at rest: its second frame
    // on repeats the frame kept anew in its first.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 1; i < scripts.size(); ++i) frame(i);
    const std::size_t last = scripts.size() - 1;
    frame(last);
    EXPECT_TRUE(frame(last));
    EXPECT_TRUE(frame(last));
}

TEST_F(RendererTest, ChangesInOneDialogAfterAnotherFollowTheKeptFrameAgainAfterEachChangeWhileTheFirstIsSkipped) {
    // As counts changing in one dialog after another make them, the cursor resting. Once a frame that begins in
    // a changed first dialog has come after one in which a dialog made again from its record parted, the first
    // dialog stays unchanged: each frame begins by skipping it. A frame kept anew where such a dialog parted
    // leaves a kept frame no older than any dialog, so the change in the next frame follows it again after its
    // dialog instead of being kept anew as well. Every frame hands over what the same frame walked and batched
    // afresh hands over.
    std::vector<SpreadScript> scripts{SpreadScript{}};
    const int rows[][2] = {{2, 7}, {3, 2}, {0, 8}, {1, 3}, {2, 5}, {3, 4}, {0, 2}, {1, 6}, {2, 1},
                           {3, 5}, {1, 2}, {2, 8}, {3, 1}, {1, 7}, {2, 3}, {3, 8}};
    for (const auto& [unit, glyphs] : rows) {
        SpreadScript next = scripts.back();
        next.glyphs[unit] = glyphs;
        scripts.push_back(next);
    }
    const std::vector<RecordingDrawPrim> fresh = FreshlyBatched<SpreadUnits>(renderer, prim, scripts, DrawSpreadFrame);
    SpreadUnits drawn;
    const auto frame = [&](std::size_t script) {
        SCOPED_TRACE("frame " + std::to_string(script));
        renderer.SetCursor(HUD_POSITION(5, 5));
        prim.submissions.clear();
        DrawSpreadFrame(renderer, drawn, scripts[script]);
        EXPECT_TRUE(SameDrawing(fresh[script], prim));
    };
    for (int n = 0; n < 3; ++n) frame(0);
    for (std::size_t i = 1; i <= 7; ++i) frame(i);
    // From here the first dialog is skipped: frames kept anew and frames that follow the kept one again after
    // their changed dialog, by turns (a row of another length is a call more or fewer: not renewed in place).
    const std::uint64_t before = renderer.GetRejoinCount();
    for (std::size_t i = 8; i < scripts.size(); ++i) frame(i);
    EXPECT_GE(renderer.GetRejoinCount() - before, 4u);
}

// Dialogs side by side as a screen of slots draws them: a frame, a ground, a row of the dialog's text (one call
// of eight glyphs), a slot's icon and its count (one call of its glyphs, of another glyph page) and a frame
// rectangle. The count lies over the dialog's text or below it, its glyphs moved by a few pixels where other
// digits are narrower. A count of another number of digits, or moved onto or off the text, parts the frame from
// the kept one in its dialog; the frame follows the kept one again after the dialog, and renews it there with
// the dialog's new drawing. Glyphs that still lie over some of the text, other glyphs of it than before, leave
// the batching as it was: changed in place.
struct CountScript {
    int digits[4] = {1, 2, 1, 2}; // -1: the dialog hidden (it draws nothing)
    bool over[4] = {false, true, false, true};
    int nudge[4] = {};
};

void SubmitCountUnit(CHUDRenderer& renderer, int u, int digits, bool over, int nudge) {
    if (digits < 0) return;
    const int x = 220 * u, y = 10;
    const auto quad = [](int qx, int qy, int w, int h) { return TexQuad(qx, qy, w, h, 0.25f, 0.25f); };
    renderer.SetTexture(7);
    const HUDTexQuad frame = quad(x, y, 200, 150);
    renderer.DrawQuads(&frame, 1);
    const HUDFillRect ground{x + 8, y + 30, 150, 100, 0x80203040};
    renderer.FillRects(&ground, 1);
    HUDTexQuad text[8];
    for (int g = 0; g < 8; ++g) {
        text[g] = quad(x + 12 + 7 * g, y + 40, 6, 9);
        text[g].u = 0.125f * float(g);
    }
    renderer.SetTexture(4);
    renderer.DrawTextQuads(text, 8);
    renderer.SetTexture(9);
    const HUDTexQuad icon = quad(x + 40, y + 30, 32, 32);
    renderer.DrawQuads(&icon, 1);
    HUDTexQuad count[4];
    for (int g = 0; g < digits; ++g) {
        count[g] = quad(x + 72 + nudge - 7 * (digits - g), over ? y + 38 : y + 54, 6, 9);
        count[g].u = 0.125f * float((digits + g) % 8);
    }
    renderer.SetTexture(5);
    if (digits > 0) renderer.DrawTextQuads(count, digits);
    const HUDFillRect edge{x, y, 200, 1, 0xFFFFFFFF};
    renderer.FillFrameRects(&edge, 1);
}

struct CountUnits {
    struct Unit : WalkedUnit {
        int digits = -2;
        bool over = false;
        int nudge = 0;
    };
    Unit units[4];
};

void DrawCountFrame(CHUDRenderer& renderer, CountUnits& drawn, const CountScript& script) {
    renderer.SetCursor(HUD_POSITION(5, 5));
    renderer.SetDepth(1.0f);
    for (int u = 0; u < 4; ++u) {
        CountUnits::Unit& unit = drawn.units[u];
        WalkUnit(renderer, unit,
                 unit.digits == script.digits[u] && unit.over == script.over[u] && unit.nudge == script.nudge[u],
                 [&] { SubmitCountUnit(renderer, u, script.digits[u], script.over[u], script.nudge[u]); });
        unit.digits = script.digits[u];
        unit.over = script.over[u];
        unit.nudge = script.nudge[u];
    }
    renderer.Flush();
}

TEST_F(RendererTest,
       AFrameThatRenewsTheKeptOneInPlaceOfAChangedDialogAndTheFramesAfterItDrawWhatFreshlyBatchedOnesDraw) {
    // Each case: a chain of lasting changes, the cursor resting, each script drawn twice (its change, then at rest).
    // The changed frame parts in its dialog and follows the kept one again after it, renewing it there: the frame at
    // rest must then repeat it, and every frame, including those that part before, in or after a dialog renewed
    // earlier (taking its batching up again from the renewed notes), hands over what the same frame walked and
    // batched afresh hands over.
    const auto chain = [](std::initializer_list<std::initializer_list<std::pair<int, int>>> steps) {
        std::vector<CountScript> scripts{CountScript{}};
        for (const auto& step : steps) {
            CountScript next = scripts.back();
            for (const auto& [u, digits] : step) {
                if (digits >= 20) {
                    next.nudge[u] = digits - 20; // the same digits, moved by so many pixels
                } else if (digits >= 10) {
                    next.over[u] = !next.over[u]; // moved onto or off the dialog's text
                    next.digits[u] = digits - 10;
                } else {
                    next.digits[u] = digits;
                }
            }
            scripts.push_back(next);
        }
        return scripts;
    };
    const struct {
        const char* name;
        std::vector<CountScript> scripts;
        unsigned renewals;    // at least so many
        unsigned inPlace = 0; // changed frames that repeat the kept one, changed in place: at least so many
    } cases[] = {
        {"a count growing, then one before it and one after it",
         chain({{{2, 2}}, {{1, 3}}, {{3, 1}}, {{2, 3}}, {{0, 2}}}), 5},
        {"counts shrinking in the first and the last dialog", chain({{{1, 1}}, {{3, 1}}, {{0, 0}}, {{3, 3}}}), 3},
        // A count moved onto the text draws that text first: batched afresh, not renewed.
        {"counts moved onto and off the text of their dialog", chain({{{0, 11}}, {{2, 12}}, {{0, 13}}, {{1, 12}}}), 0},
        {"one dialog changing again and again", chain({{{2, 2}}, {{2, 3}}, {{2, 1}}, {{2, 14}}, {{2, 2}}}), 4},
        // Parted in two dialogs: not renewed; the frames after it part where the kept one is older.
        {"two dialogs changed in one frame", chain({{{0, 2}, {2, 3}}, {{1, 1}}, {{0, 1}, {3, 3}}, {{2, 1}}}), 2},
        {"a dialog hidden and shown again", chain({{{1, -1}}, {{2, 2}}, {{1, 3}}, {{3, 1}}}), 2},
        // Over other glyphs of the text than before (in place), and moved off it and back (its text no longer drawn
        // first: batched afresh).
        {"counts moved along the text of their dialog", chain({{{1, 23}}, {{3, 22}}, {{1, 21}}, {{3, 23}}}), 0, 4},
        {"a count moved off the text and back", chain({{{1, 30}}, {{2, 2}}, {{1, 23}}}), 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RecordingDrawPrim> fresh =
            FreshlyBatched<CountUnits>(renderer, prim, c.scripts, DrawCountFrame);
        CountUnits drawn;
        const auto frame = [&](std::size_t script) {
            SCOPED_TRACE("script " + std::to_string(script));
            prim.submissions.clear();
            DrawCountFrame(renderer, drawn, c.scripts[script]);
            EXPECT_TRUE(SameDrawing(fresh[script], prim));
            CHUDRenderer::SegmentMark mark;
            return renderer.LastFlushRepeated(mark);
        };
        for (int n = 0; n < 3; ++n) frame(0);
        const std::uint64_t before = renderer.GetRenewCount();
        unsigned inPlace = 0;
        for (std::size_t i = 1; i < c.scripts.size(); ++i) {
            const std::uint64_t renewals = renderer.GetRenewCount();
            inPlace += frame(i) ? 1u : 0u;
            const bool renewed = renderer.GetRenewCount() > renewals;
            // A frame that renewed the kept one is that frame: the next like it repeats it.
            const bool repeats = frame(i);
            if (renewed) {
                EXPECT_TRUE(repeats) << "after script " << i;
            }
        }
        EXPECT_GE(renderer.GetRenewCount() - before, c.renewals);
        EXPECT_GE(inPlace, c.inPlace);
        // The chain again in every frame, then back and forth: changes that do not rest.
        for (std::size_t i = 0; i < c.scripts.size(); ++i) frame(i);
        for (std::size_t i = c.scripts.size(); i-- > 0;) frame(i);
        renderer.ForgetKeptFrames();
    }
}

} // namespace

namespace pixels {

// One submission of a script: a quad of a texture (by its number in the test's list; 0: a filled rectangle;
// negative: two triangles of that texture), where it lies, which texels it reads and its colour.
struct Piece {
    int texture;
    int x, y, w, h;
    float u = 0.0f, du = 1.0f;
    std::uint32_t colour = 0xFFFFFFFF;
};

// Draws the script into the renderer, flushing after every submission when `alone` (each drawn in the
// order it came: the yardstick), else once at the end.
void Draw(CHUDRenderer& renderer, const std::vector<HUDTexture>& textures, const std::vector<Piece>& script,
          bool alone) {
    for (const Piece& p : script) {
        if (p.texture == 0) {
            const HUDFillRect rect{p.x, p.y, p.w, p.h, p.colour};
            renderer.FillRects(&rect, 1);
        } else if (p.texture > 0) {
            HUDTexQuad q;
            q.x = p.x;
            q.y = p.y;
            q.width = p.w;
            q.height = p.h;
            q.u = p.u;
            q.du = p.du;
            q.dv = 1.0f;
            q.colour = p.colour;
            renderer.SetTexture(textures[std::size_t(p.texture)]);
            renderer.DrawQuads(&q, 1);
        } else {
            const float x0 = float(p.x), y0 = float(p.y), x1 = float(p.x + p.w), y1 = float(p.y + p.h);
            const float xy[2][3][2] = {{{x0, y0}, {x1, y0}, {x1, y1}}, {{x0, y0}, {x1, y1}, {x0, y1}}};
            HUDTexTriangle tri[2] = {};
            for (int k = 0; k < 2; ++k)
                for (int v = 0; v < 3; ++v) {
                    tri[k].verts[v].x = xy[k][v][0];
                    tri[k].verts[v].y = xy[k][v][1];
                    tri[k].verts[v].u = (xy[k][v][0] - x0) / float(p.w);
                    tri[k].verts[v].v = (xy[k][v][1] - y0) / float(p.h);
                    tri[k].verts[v].colour = p.colour;
                }
            renderer.SetTexture(textures[std::size_t(-p.texture)]);
            renderer.DrawTriangles(tri, 2);
        }
        if (alone) renderer.Flush();
    }
    renderer.Flush();
}

// What the submissions make on a 160 x 160 screen cleared to grey, drawn as the host draws (depth test less
// or equal and written, alpha blending, texels modulated by the colour); the textures are 4 x 4.
std::vector<reference::Pixel> Rasterise(const RecordingDrawPrim& prim, HUDMemoryTextureDevice& device) {
    reference::Rasteriser raster(160, 160);
    raster.Clear(reference::Pixel{90, 90, 90, 255});
    long long bound = 0;
    for (const auto& s : prim.submissions) {
        if (s.texture >= 0) bound = s.texture;
        reference::Texture texture;
        if (bound > 0) {
            const auto id = static_cast<HUDTexture>(bound);
            int pitch = 0;
            const auto* texels = static_cast<const std::uint8_t*>(device.MapTexture(id, pitch));
            if (texels) {
                texture.width = texture.height = 4;
                texture.pitch = static_cast<std::uint32_t>(pitch);
                texture.texels.assign(texels, texels + 4 * pitch);
            }
            device.UnmapTexture(id);
        }
        const reference::Texture* sampled = texture.texels.empty() ? nullptr : &texture;
        const reference::Rasteriser::Sampler sampler = [sampled](float u, float v) {
            return reference::SampleTexture(sampled, u, v);
        };
        const auto& v = s.verts;
        if (s.kind == 'q') {
            for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
                raster.DrawTriangle(v[i], v[i + 1], v[i + 2], &sampler, {});
                raster.DrawTriangle(v[i], v[i + 2], v[i + 3], &sampler, {});
            }
        } else if (s.kind == 't') {
            for (std::size_t i = 0; i + 2 < v.size(); i += 3) raster.DrawTriangle(v[i], v[i + 1], v[i + 2], &sampler, {});
        }
    }
    return raster.Colors();
}

} // namespace pixels

TEST_F(RendererTest, LayerOneBatchesByTextureWhereDrawOrderAllowsAndDrawsThePixelsOfDrawingInOrder) {
    using pixels::Piece;
    // Textures 1 opaque, 2 and 3 see-through, 4 a mark (opaque texels on a see-through ground), 5 on more
    // see-through ones, loads of the files of 2 and 3 in turn.
    const char* const files[] = {"Tex\\Opaque.tga", "Tex\\Glass.tga", "Tex\\Smoke.tga", "Tex\\Mark.tga"};
    std::vector<HUDTexture> textures(1, 0);
    for (int i = 0; i < 4 + CHUDRenderer::kQuadBuffers + 4; ++i) {
        const int kind = i < 4 ? i + 1 : 2 + i % 2;
        if (i < 4) device_.SetFileSize(files[i], 4, 4);
        const HUDTexture id = HUDTextureService::LoadTexture(files[kind - 1]);
        ASSERT_NE(id, 0u);
        textures.push_back(id);
        int pitch = 0;
        auto* texels = static_cast<std::uint8_t*>(device_.MapTexture(id, pitch));
        ASSERT_NE(texels, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* p = texels + y * pitch + x * 4; // blue, green, red, alpha
                p[0] = std::uint8_t(40 * kind + 30 * x);
                p[1] = std::uint8_t(200 - 25 * kind - 20 * y);
                p[2] = std::uint8_t(60 * x + 10 * y + i);
                p[3] = kind == 1 ? 0xFF : kind == 4 ? ((x + y) % 2 ? 0xFF : 0x00) : std::uint8_t(0x60 + 0x30 * kind);
            }
        device_.UnmapTexture(id);
    }

    // Dialogs in a chain, each over the one before (`dx`, `dy` further on): an opaque frame, an opaque box
    // on it, a mark over the box, a see-through rectangle and pane over the frame, a triangle pair over the
    // lot. Far enough apart, a dialog's frame alone lies over what the one before holds.
    const auto chain = [](int dialogs, int dx, int dy, bool triangles) {
        std::vector<Piece> s;
        for (int d = 0; d < dialogs; ++d) {
            const int x = dx * d, y = dy * d;
            s.push_back({1, x, y, 50, 50});
            s.push_back({1, x + 5, y + 5, 12, 12, 0.25f, 0.5f});
            s.push_back({4, x + 7, y + 7, 8, 8});
            s.push_back({0, x + 20, y + 4, 24, 10, 0, 1, 0x80FF2040});
            s.push_back({2, x + 10, y + 20, 24, 24});
            if (triangles) s.push_back({-3, x + 30, y + 30, 16, 16});
        }
        return s;
    };
    // Panes of two see-through textures in turn, each over the one before: one batch each.
    std::vector<Piece> alternating;
    for (int i = 0; i < 6; ++i) alternating.push_back({2 + i % 2, 10 + 15 * i, 10 + 12 * i, 40, 40});
    // Two such columns side by side, submitted in turn: each column's panes join the other's batches (one
    // more, as the second column begins a step later).
    std::vector<Piece> twoColumns;
    for (int i = 0; i < 6; ++i) {
        twoColumns.push_back({2 + i % 2, 5 + 8 * i, 5 + 12 * i, 20, 20});
        twoColumns.push_back({3 - i % 2, 100 + 8 * i, 5 + 12 * i, 20, 20});
    }
    // More see-through textures than layer 1 has buffers, each pane over the one before.
    std::vector<Piece> manyTextures;
    for (int i = 0; i < CHUDRenderer::kQuadBuffers + 4; ++i) manyTextures.push_back({5 + i, 4 * i, 3 * i, 40, 40});

    const struct {
        const char* name;
        std::vector<Piece> script;
        bool locked;      // every submission at one depth: nothing hides what it covers
        std::size_t most; // submissions at most
    } cases[] = {
        {"dialogs in a chain", chain(4, 30, 14, false), false, 4},
        {"dialogs in a tight chain", chain(8, 12, 9, false), false, 3 * 8},
        {"dialogs in a chain with triangles", chain(8, 12, 9, true), false, 5 * 8},
        {"dialogs in a chain at one depth", chain(5, 12, 9, false), true, 5 * 5},
        {"panes of two textures in turn", alternating, false, 6},
        {"two columns of panes in turn", twoColumns, false, 7},
        {"more textures than buffers", manyTextures, false, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](bool alone) {
            Reset();
            CHUDManager_Instance().AttachDrawPrim(&prim);
            prim.submissions.clear();
            if (c.locked) renderer.LockDepth();
            pixels::Draw(renderer, textures, c.script, alone);
            renderer.UnlockDepth();
            return pixels::Rasterise(prim, device_);
        };
        const std::vector<reference::Pixel> inOrder = run(true);
        const std::vector<reference::Pixel> batched = run(false);
        EXPECT_LE(prim.submissions.size(), c.most);
        ASSERT_EQ(batched.size(), inOrder.size());
        std::size_t differ = 0, first = batched.size();
        for (std::size_t i = 0; i < batched.size(); ++i)
            if (!(batched[i] == inOrder[i])) {
                ++differ;
                first = std::min(first, i);
            }
        EXPECT_EQ(differ, 0u) << "first at (" << first % 160 << ", " << first / 160 << ")";
    }
    for (std::size_t i = 1; i < textures.size(); ++i) HUDTextureService::ReleaseTexture(textures[i]);
}
