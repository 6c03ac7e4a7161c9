/*
 * Checks how the manager turns arrays of HUD records into engine primitives. The draw calls cut
 * their input into batches, give every vertex its element's depth, bind the current draw texture
 * where the kind uses one, and submit to the attached interface, here a recorder that keeps the
 * vertices. One test reuses primitives captured from earlier draws and demands the same bytes as
 * making them anew. The others cover batch sizes, the conversion of single records and the answers
 * when nothing can be drawn.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingDrawPrim.h"
#include "common/HudFixture.h"
#include "engine/ILTDrawPrim.h"

namespace {

using PrimBatchTest = HudFixture;

TEST_F(PrimBatchTest, ElementsAreSubmittedInFullBatchesThenTheRest) {
    const int n = 2048;
    std::vector<HUDPrimRect> rects(n);
    std::vector<HUDPrimTexQuad> quads(n);
    std::vector<HUDPrimTexTriangle> triangles(n);
    std::vector<HUDPrimLine> lines(n);
    std::vector<float> depths(n);
    // Every depth is different, so a vertex that took its neighbour's depth is noticed.
    for (int i = 0; i < n; ++i) depths[i] = static_cast<float>(i) / n;

    // Quads and lines go 1,024 to a submission and triangles 128: 1,500 rectangles make 1,024 +
    // 476 and 300 triangles 128 + 128 + 44. Exactly 1,024 make one batch, with no empty one after
    // it.
    const struct {
        const char* what;
        int count;
        char kind;
        std::vector<std::uint32_t> batches;
        bool binds;
    } cases[] = {
        {"rects", 1500, 'q', {1024, 476}, true},   {"rects one full batch", 1024, 'q', {1024}, true},
        {"quads", 1025, 'q', {1024, 1}, true},     {"triangles", 300, 't', {128, 128, 44}, true},
        {"lines", 2048, 'l', {1024, 1024}, false},
    };
    CHUDManager& manager = CHUDManager_Instance();
    for (const auto& c : cases) {
        RecordingDrawPrim prim;
        manager.AttachDrawPrim(&prim);
        manager.SetDrawTexture(42);
        const std::string what = c.what;
        int answer = -1;
        if (what.rfind("rects", 0) == 0) answer = manager.DrawFilledRects(rects.data(), depths.data(), c.count);
        if (what == "quads") answer = manager.DrawTexturedQuads(quads.data(), depths.data(), c.count);
        if (what == "triangles") answer = manager.DrawTexturedTriangles(triangles.data(), depths.data(), c.count);
        if (what == "lines") answer = manager.DrawLines(lines.data(), depths.data(), c.count);
        // DrawLines answers 0 on success, the other calls the number of elements.
        EXPECT_EQ(answer, c.kind == 'l' ? 0 : c.count) << c.what;
        ASSERT_EQ(prim.submissions.size(), c.batches.size()) << c.what;
        int element = 0;
        for (std::size_t b = 0; b < c.batches.size(); ++b) {
            const auto& s = prim.submissions[b];
            EXPECT_EQ(s.kind, c.kind) << c.what;
            EXPECT_EQ(s.count, c.batches[b]) << c.what;
            // The recorder forgets the bound texture after each submission, so 42 on every batch
            // shows that each one binds it again, filled rectangles included. Lines bind nothing.
            EXPECT_EQ(s.texture, c.binds ? 42 : -1) << c.what;
            // Every vertex carries its element's depth.
            const std::size_t perElement = s.verts.size() / s.count;
            // Dividing the vertex index by the vertices per element (4, 3 or 2) gives the element
            // within the batch, and `element` counts those of the batches before.
            for (std::size_t v = 0; v < s.verts.size(); ++v)
                ASSERT_FLOAT_EQ(s.verts[v].z, depths[element + static_cast<int>(v / perElement)]) << c.what;
            element += static_cast<int>(s.count);
        }
    }
}

TEST_F(PrimBatchTest, RecordsBecomeEnginePrimitives) {
    RecordingDrawPrim prim;
    CHUDManager& manager = CHUDManager_Instance();
    manager.AttachDrawPrim(&prim);
    const float depth[1] = {0.25f};

    // Position and size come first, then the texture coordinates of two opposite corners. Vertex 2
    // is the corner at 10 + 30 = 40 and 20 + 40 = 60, and its v is 1.0 itself, not 0.5 + 1.0. The
    // colour is ARGB: 0x80 is alpha and 0x30 blue.
    const HUDPrimTexQuad quad{10, 20, 30, 40, 0.0f, 0.5f, 0.25f, 1.0f, 0x80102030};
    EXPECT_EQ(manager.DrawTexturedQuads(&quad, depth, 1), 1);
    const HUDPrimLine line{1, 2, 3, 4, 0xFF0000FF};
    EXPECT_EQ(manager.DrawLines(&line, depth, 1), 0);
    HUDPrimTexTriangle triangle;
    triangle.verts[2] = {5, 6, 0.75f, 0.125f, 0x11223344};
    EXPECT_EQ(manager.DrawTexturedTriangles(&triangle, depth, 1), 1);

    ASSERT_EQ(prim.submissions.size(), 3u);
    const auto& q = prim.submissions[0].verts;
    EXPECT_EQ(prim.submissions[0].texture, 0); // no current texture: untextured
    EXPECT_FLOAT_EQ(q[2].x, 40);
    EXPECT_FLOAT_EQ(q[2].y, 60);
    EXPECT_FLOAT_EQ(q[2].u, 0.25f);
    EXPECT_FLOAT_EQ(q[2].v, 1.0f);
    EXPECT_EQ(q[2].a, 0x80);
    EXPECT_EQ(q[2].b, 0x30);
    const auto& l = prim.submissions[1].verts;
    EXPECT_FLOAT_EQ(l[1].x, 3);
    EXPECT_FLOAT_EQ(l[1].y, 4);
    EXPECT_EQ(l[1].r, 0x00);
    EXPECT_EQ(l[1].b, 0xFF);
    const auto& t = prim.submissions[2].verts;
    EXPECT_FLOAT_EQ(t[2].u, 0.75f);
    EXPECT_FLOAT_EQ(t[2].v, 0.125f);
    EXPECT_EQ(t[2].g, 0x33);
    EXPECT_FLOAT_EQ(t[2].z, 0.25f);
}

TEST_F(PrimBatchTest, ElementsMadeBeforeAreHandedOverAsMakingThemAgainWould) {
    // Elements batched once with a capture, then again at other depths with some of them named as made:
    // the submissions are those of batching every element afresh at the new depths.
    const int n = 1500;
    std::vector<HUDPrimRect> rects(n);
    std::vector<HUDPrimTexQuad> quads(n);
    std::vector<HUDPrimTexTriangle> triangles(n);
    std::vector<float> depths(n), later(n);
    // Positions, colours or texture coordinates differ from element to element, so one taken from
    // the wrong place in the capture shows up in the comparison.
    for (int i = 0; i < n; ++i) {
        rects[i] = {float(i % 40), float(i / 40), 3, 4, 0x80000000u + std::uint32_t(i)};
        quads[i] = {float(i), 2, 5, 6, 0.5f / float(i + 1), 0.25f, 0.75f, 1.0f, 0xFF000000u + std::uint32_t(i)};
        for (int v = 0; v < 3; ++v) triangles[i].verts[v] = {float(i + v), float(v), 0.5f * float(v), 0.125f, 0x11223344};
        depths[i] = 1.0f - 0.00001f * float(i);
        later[i] = depths[i] - 0.5f;
    }
    CHUDManager& manager = CHUDManager_Instance();
    for (const char* what : {"rects", "quads", "triangles"}) {
        SCOPED_TRACE(what);
        const std::string kind = what;
        RecordingDrawPrim prim;
        manager.AttachDrawPrim(&prim);
        manager.SetDrawTexture(42);
        // `made` names, for each element, its place in the capture `from`; null for both batches
        // everything afresh.
        const auto draw = [&](const float* at, const std::uint32_t* made, const HUDPrimCapture* from) {
            prim.submissions.clear();
            if (kind == "rects")
                manager.DrawFilledRects(rects.data(), at, n, {from ? from->quads.data() : nullptr, made});
            else if (kind == "quads")
                manager.DrawTexturedQuads(quads.data(), at, n, {from ? from->quads.data() : nullptr, made});
            else
                manager.DrawTexturedTriangles(triangles.data(), at, n, {from ? from->triangles.data() : nullptr, made});
            return prim.submissions;
        };
        // The capture holds every element twice, in order (triangles go 128 to a submission, the others
        // 1,024): element i at place i and at place n + i.
        HUDPrimCapture capture;
        manager.CaptureDraws(&capture);
        draw(depths.data(), nullptr, nullptr);
        draw(depths.data(), nullptr, nullptr);
        // Capturing ends before the draws under test, so these do not add to the primitives they
        // read.
        manager.CaptureDraws(nullptr);
        ASSERT_TRUE(capture.complete);
        std::vector<float> oneMoved = depths;
        // Element 700 lies in the first batch of quads but in the sixth of triangles (640 to 767).
        // That batch mixes depths, while the others can still be taken as they lie.
        oneMoved[700] = later[700];
        // Made before, at the depths they were made at or at others: every element (side by side, so whole
        // batches lie in place where the depths are theirs), none, every third, every element but from
        // both copies by turns (never side by side), every element with one made at another depth.
        const struct {
            const char* name;
            int every;
            bool alternate;
            const std::vector<float>& at;
        } cases[] = {
            {"all, new depths", 1, false, later},        {"every third, new depths", 3, false, later},
            {"none, new depths", 0, false, later},       {"all, their depths", 1, false, depths},
            {"every third, their depths", 3, false, depths}, {"all by turns, their depths", 1, true, depths},
            {"all, one other depth", 1, false, oneMoved},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::uint32_t> made(n, kHUDPrimNotMade);
            // The test of c.every keeps a step of 0 from looping forever and leaves every element
            // marked as not made. By turns, odd elements come from the second copy: places 0,
            // 1501, 2, 1503 and so on.
            for (int i = 0; c.every && i < n; i += c.every)
                made[i] = std::uint32_t(i) + (c.alternate && i % 2 ? std::uint32_t(n) : 0u);
            const auto remade = draw(c.at.data(), made.data(), &capture);
            const auto afresh = draw(c.at.data(), nullptr, nullptr);
            ASSERT_EQ(remade.size(), afresh.size());
            for (std::size_t b = 0; b < afresh.size(); ++b) {
                EXPECT_EQ(remade[b].count, afresh[b].count);
                EXPECT_EQ(remade[b].texture, afresh[b].texture);
                ASSERT_EQ(remade[b].verts.size(), afresh[b].verts.size());
                // Compared byte for byte: a depth or coordinate that is merely close does not
                // count as the same.
                EXPECT_EQ(std::memcmp(remade[b].verts.data(), afresh[b].verts.data(),
                                      afresh[b].verts.size() * sizeof(engine::PrimVertex)),
                          0);
            }
        }
    }
}

TEST_F(PrimBatchTest, NothingOrAFailedSubmissionDrawsNoMore) {
    CHUDManager& manager = CHUDManager_Instance();
    // Enough for three batches (1,024 + 1,024 + 52), so going on after a failure would show as
    // further submissions.
    std::vector<HUDPrimRect> rects(2100);
    std::vector<float> depths(2100, 0.5f);

    // No engine primitives attached: nothing is drawn.
    EXPECT_EQ(manager.DrawFilledRects(rects.data(), depths.data(), 5), 0);

    RecordingDrawPrim prim;
    manager.AttachDrawPrim(&prim);
    // A count of zero or less is handed back as it is, even -3, and the null arrays are not read.
    EXPECT_EQ(manager.DrawFilledRects(rects.data(), depths.data(), 0), 0);
    EXPECT_EQ(manager.DrawTexturedQuads(nullptr, nullptr, -3), -3);
    EXPECT_EQ(manager.DrawLines(nullptr, nullptr, 0), 0);
    EXPECT_TRUE(prim.submissions.empty());

    // The recorder keeps the failing submission too, so one entry means that the first batch was
    // tried and no other followed. The engine's error code takes the place of the count.
    prim.failAt = 0;
    EXPECT_EQ(manager.DrawFilledRects(rects.data(), depths.data(), 2100), static_cast<int>(engine::LT_ERROR));
    EXPECT_EQ(prim.submissions.size(), 1u);
}

} // namespace
