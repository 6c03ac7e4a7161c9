/*
 * Checks how nine-piece frames and single-piece images turn a style, a state, a size and a clip
 * rectangle into textured quads. Each draw queues its quads in the one shared renderer, and a
 * flush hands them to the recorder `prim`, whose submissions the tests read back. Loops therefore
 * clear those submissions or call Reset between cases, so that one case's quads do not count in
 * the next. Reset also detaches the recorder, which must be attached again before a flush that is
 * to be seen. The later tests compare floats by their bits, holding the paths that skip clipping
 * or keep their quads to the output of the full one.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "RendererTestEnv.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDSplitRender.h"

namespace {

// The texture extents are the same for every piece, so a clipped coordinate can be worked out from
// the share of the piece that is left: half its width is 0.125 of u.
CHUDStylePiece Piece(int w, int h, HUDTexture texture, float u = 0.0f) {
    CHUDStylePiece p;
    p.width = w;
    p.height = h;
    p.texture = texture;
    p.u = u;
    p.du = 0.25f;
    p.dv = 0.5f;
    return p;
}

// Corners 10 wide, the middle row's edges 6; rows 8, 5 and 7 high. "Normal" on texture 11, "Disable"
// on texture 33, "Focus" on texture 44, the other states as "Normal".
CHUDSplitStyle MakeStyle() {
    CHUDSplitStyle style;
    style.id = 77;
    // The middle column's 4 and the middle row's 5 do not count towards the smallest size, which
    // is 10 + 10 by 8 + 7, or 20 x 15.
    const int widths[3][3] = {{10, 4, 10}, {6, 4, 6}, {10, 4, 10}};
    const int heights[3] = {8, 5, 7};
    // Piece i lies in row i / 3 and column i % 3: piece 5 is the right edge of the middle row, 6
    // wide and 5 high. Its u starts at 0.05, so pieces differ in their texels too, and piece 0
    // starts at exactly 0.
    for (int state = 0; state < kHUDStateCount; ++state)
        for (int i = 0; i < CHUDSplitStyle::kPieces; ++i)
            style.states[state][i] =
                Piece(widths[i / 3][i % 3], heights[i / 3],
                      state == kHUDStateDisable ? 33 : (state == kHUDStateFocus ? 44 : 11), 0.01f * i);
    return style;
}

using SplitRenderTest = RendererTestEnv;

TEST_F(SplitRenderTest, FramesFitFromTheSumOfTheirCornersAndStretchTheRest) {
    const CHUDSplitStyle style = MakeStyle();
    CHUDSplitRender render;
    render.SetStyle(&style);
    EXPECT_EQ(render.GetMinSize(), HUD_SIZE(20, 15));

    // One pixel short on either axis is refused, and the exact minimum is accepted. The order
    // matters: the last row leaves the frame at 20 x 40, the size the piece rectangles below are
    // worked out for.
    const struct {
        HUD_SIZE size;
        bool fits;
    } sizes[] = {{{19, 40}, false}, {{20, 14}, false}, {{20, 15}, true}, {{20, 40}, true}};
    for (const auto& c : sizes) {
        render.SetSize(c.size);
        EXPECT_EQ(render.Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768)), c.fits ? 1 : 0);
        // Counted before any flush, while the quads are still waiting. A frame that does not fit
        // queues none at all, not just the pieces that would have had room.
        EXPECT_EQ(renderer.GetPendingCount(1), c.fits ? 9 : 0);
        Reset();
    }

    // 20 x 40: the top and bottom edges have width 0, the middle band is 40 - 8 - 7 = 25 high.
    const HUD_RECT expected[3][3] = {
        {{0, 0, 10, 8}, {10, 0, 0, 8}, {10, 0, 10, 8}},
        {{0, 8, 6, 25}, {6, 8, 8, 25}, {14, 8, 6, 25}},
        {{0, 33, 10, 7}, {10, 33, 0, 7}, {10, 33, 10, 7}},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(render.GetPieceRect(row, column), expected[row][column]) << row << column;
    // The border is measured across the middle row, 6 + 6, and not across the wider corners, 10 +
    // 10; its height is 8 + 7.
    EXPECT_EQ(render.GetBorderSize(), HUD_SIZE(12, 15));

    // At 100 x 60 the top edge gets 100 - 10 - 10 = 80, the centre 100 - 6 - 6 = 88 by 60 - 8 - 7
    // = 45, and the last corner starts at 100 - 10 = 90 and 60 - 7 = 53.
    render.SetSize(HUD_SIZE(100, 60));
    EXPECT_EQ(render.GetPieceRect(0, 1), HUD_RECT(10, 0, 80, 8));
    EXPECT_EQ(render.GetPieceRect(1, 1), HUD_RECT(6, 8, 88, 45));
    EXPECT_EQ(render.GetPieceRect(2, 2), HUD_RECT(90, 53, 10, 7));
    // A row past the last one gives an empty rectangle instead of reading beyond the pieces.
    EXPECT_EQ(render.GetPieceRect(3, 0), HUD_RECT());

    // Without a style there is no minimum to fall short of, yet a draw still reports 0.
    CHUDSplitRender none;
    none.SetStyle(nullptr);
    none.SetSize(HUD_SIZE(100, 100));
    EXPECT_EQ(none.GetMinSize(), HUD_SIZE());
    EXPECT_EQ(none.Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768)), 0);
}

TEST_F(SplitRenderTest, NineQuadsInOneCallWithTheStatesTextureClippedAwayOnesIncluded) {
    const CHUDSplitStyle style = MakeStyle();
    CHUDSplitRender render;
    render.SetStyle(&style);
    render.SetSize(HUD_SIZE(100, 60));
    render.SetColor(0x80FFFFFF);
    render.SetState(kHUDStateDisable);
    // Only the top-left corner lies inside the clip.
    EXPECT_EQ(render.Draw(HUD_POSITION(200, 100), HUD_RECT(190, 90, 15, 15)), 1);
    // The state changes before the flush, and the first draw still goes out on texture 33: a
    // queued draw keeps the texture and colour it was made with. The two textures are also what
    // splits the draws into two submissions.
    render.SetState(kHUDStateNormal);
    render.Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768));
    renderer.Flush();
    ASSERT_EQ(prim.submissions.size(), 2u);
    EXPECT_EQ(prim.submissions[0].texture, 33);
    // The eight pieces outside the clip stay in the batch, so a frame counts nine quads however
    // much of it is cut away.
    EXPECT_EQ(prim.submissions[0].count, 9u);
    EXPECT_EQ(prim.submissions[0].verts[0].a, 0x80);
    // The corner is cut to 5 x 5 at (200, 100); its texture coordinates by the same share.
    EXPECT_FLOAT_EQ(prim.submissions[0].verts[0].x, 200.0f);
    EXPECT_FLOAT_EQ(prim.submissions[0].verts[2].x, 205.0f);
    // The clip ends at 190 + 15 = 205, which leaves 5 of the corner's 10 pixels: 0 + 0.25 * 5 / 10
    // = 0.125.
    EXPECT_FLOAT_EQ(prim.submissions[0].verts[2].u, 0.125f);
    EXPECT_EQ(prim.submissions[1].texture, 11);
    EXPECT_EQ(prim.submissions[1].count, 9u);
}

TEST_F(SplitRenderTest, ImagesStretchTheStatesPieceToTheirSize) {
    CHUDStylePiece image[kHUDStateCount];
    // Width, texture and u all differ by state, so drawing the wrong state's piece shows in the
    // result.
    for (int state = 0; state < kHUDStateCount; ++state) image[state] = Piece(16 + state, 8, 60 + state, 0.1f * state);
    CHUDImageRender render;
    render.SetImage(image);
    EXPECT_EQ(render.GetSize(), HUD_SIZE(16, 8)); // the "Normal" piece's size

    // The rows share one image and depend on their order: mode 9 gives texture 62 only because the
    // row before it set mode 2. The image covers 10 to 50 by 10 to 30, so a clip ending at 30 and
    // 25 leaves 20 x 15.
    const struct {
        int mode;
        HUD_SIZE size;
        int clip;
        HUD_RECT clipRect;
        long long texture;
        HUD_RECT drawn;
    } cases[] = {
        {2, {40, 20}, 1, {0, 0, 1024, 768}, 62, {10, 10, 40, 20}},
        {9, {40, 20}, 1, {0, 0, 1024, 768}, 62, {10, 10, 40, 20}}, // unknown state: the piece drawn before
        {0, {40, 20}, 1, {0, 0, 30, 25}, 60, {10, 10, 20, 15}},
        {0, {40, 20}, 0, {0, 0, 30, 25}, 60, {10, 10, 40, 20}}, // clip off: only its own rectangle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        render.SetMode(c.mode);
        render.SetSize(c.size);
        render.SetClip(c.clip);
        HUDTexQuad quad;
        render.GetClippedQuad(quad, HUD_POSITION(10, 10), c.clipRect);
        EXPECT_EQ(HUD_RECT(quad.x, quad.y, quad.width, quad.height), c.drawn);
        render.Draw(HUD_POSITION(10, 10), c.clipRect);
        renderer.Flush();
        ASSERT_EQ(prim.submissions.size(), 1u);
        EXPECT_EQ(prim.submissions[0].texture, c.texture);
        prim.submissions.clear();
    }
    // Another image takes its own "Normal" size.
    CHUDStylePiece other[kHUDStateCount];
    // The 40 x 20 set by the loop must not outlive the image it was set for.
    other[0] = Piece(5, 6, 70);
    render.SetImage(other);
    EXPECT_EQ(render.GetSize(), HUD_SIZE(5, 6));
}

TEST_F(SplitRenderTest, PanelsAndDialogsDrawTheirFrameInTheStateOfTheirContext) {
    const CHUDSplitStyle style = MakeStyle();
    CHUDColorStyle colours;
    colours.colors[0][kHUDStateNormal] = 0xFF000001;
    colours.colors[0][kHUDStateDisable] = 0xFF000003;
    colours.colors[0][kHUDStateFocus] = 0xFF000004;
    // Either source is enough for the disabled look: the context's draw state of 3 on an enabled
    // window, or Enable(0) under a draw state of 0. Focus shows only when neither applies.
    const struct {
        const char* what;
        int drawState;
        bool focused;
        bool enabled;
        long long texture;
        std::uint32_t captionColour;
    } cases[] = {
        {"normal", 0, false, true, 11, 0xFF000001},
        {"focused", 0, true, true, 44, 0xFF000004},
        {"disabled context wins over the focus", 3, true, true, 33, 0xFF000003},
        {"disabled", 0, false, false, 33, 0xFF000003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHUDPanel panel(nullptr, 1, HUD_RECT(10, 10, 100, 60));
        CHUDDialog dialog(nullptr, 2, HUD_RECT(10, 10, 100, 60));
        // Both window types must pick the same texture. The caption is set only after this loop,
        // so each of these draws holds the frame alone and makes one submission.
        for (CHUDWindow* w : {static_cast<CHUDWindow*>(&panel), static_cast<CHUDWindow*>(&dialog)}) {
            w->SetSplitStyle(&style);
            w->SetColorStyle(&colours);
            w->SetFocus(c.focused ? 1 : 0);
            w->Enable(c.enabled ? 1 : 0);
            CHUDDrawContext context;
            context.clip = HUD_RECT(0, 0, 1024, 768);
            context.drawState = c.drawState;
            w->Draw(context);
            renderer.Flush();
            ASSERT_EQ(prim.submissions.size(), 1u);
            EXPECT_EQ(prim.submissions[0].texture, c.texture);
            EXPECT_FLOAT_EQ(prim.submissions[0].verts[0].x, 10.0f);
            prim.submissions.clear();
        }
        // The dialog's caption takes the colour of the state.
        dialog.SetCaption(L"x");
        CHUDDrawContext context;
        context.clip = HUD_RECT(0, 0, 1024, 768);
        context.drawState = c.drawState;
        dialog.Draw(context);
        // The block gets its colour during the dialog's draw, so the draw has to come before this
        // check.
        EXPECT_EQ(dialog.GetCaptionBlock()->GetColor(), c.captionColour);
        // The caption's draw is still queued. Reset detaches the recorder and flushes it into
        // nothing, so the next case starts with no submissions; the recorder then has to be
        // attached again.
        Reset();
        CHUDManager_Instance().AttachDrawPrim(&prim);
    }
}

TEST_F(SplitRenderTest, DialogsAlignChildrenInTheirCentrePieceAndFadeTheirFrame) {
    const CHUDSplitStyle style = MakeStyle();
    CHUDDialog dialog(nullptr, 2, HUD_RECT(10, 10, 100, 60));
    dialog.SetSplitStyle(&style);
    auto* child = new CHUDWindow(0, &dialog, -1, HUD_RECT(3, 4, 20, 10));
    // The child is 20 x 10, so centring gives (88 - 20) / 2 = 34 and (45 - 10) / 2 = 17, rounded
    // down, and the far edges are 88 - 20 = 68 and 45 - 10 = 35. The last row aligns one axis only
    // and relies on the row before it having left y at 0.
    const struct {
        int flags;
        HUD_POSITION pos;
    } cases[] = {
        {0x12, {34, 17}}, // centre piece 88 x 45
        {0x24, {68, 35}},
        {0x09, {0, 0}},
        {0x02, {34, 0}}, // the unset axis keeps its value
    };
    for (const auto& c : cases) {
        dialog.AlignChild(child, c.flags);
        EXPECT_EQ(child->GetPos(), c.pos) << c.flags;
    }
    // The alpha replaces the top byte of the frame's colour and leaves the other three at white.
    dialog.SetAlpha(0x40);
    EXPECT_EQ(dialog.GetBackground().GetColor(), 0x40FFFFFFu);
}

// What one draw hands to the engine, every float as its bits.
using KeptDrawnVerts = std::vector<std::tuple<long long, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                          std::uint32_t, std::uint32_t>>;

// Comparing bits tells -0.0 from 0.0 and catches a difference in the last place, which == or a
// float tolerance would let through. The copy by memcpy is the defined way to read a float's bytes
// as an integer.
std::uint32_t FloatBits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Gives one entry per vertex, in the order drawn, with its submission's texture. How the vertices
// are grouped into submissions does not show. Alpha is widened to unsigned before its shift, since
// a shift by 24 as an int could reach the sign bit.
KeptDrawnVerts KeptDrawn(const RecordingDrawPrim& prim) {
    KeptDrawnVerts out;
    for (const auto& s : prim.submissions)
        for (const auto& v : s.verts)
            out.emplace_back(s.texture, FloatBits(v.x), FloatBits(v.y), FloatBits(v.z), FloatBits(v.u), FloatBits(v.v),
                             (std::uint32_t(v.a) << 24) | (v.r << 16) | (v.g << 8) | v.b);
    return out;
}

// A quad inside its clip rectangle is not clipped, and keeps exactly the values clipping gives it (texture
// extents that do not divide evenly by the size included); an edge on the clip's edge is inside.
TEST(RendererClipOnce, AQuadInsideItsClipHasTheBitsClippingGivesIt) {
    // The clip spans 5 to 105 by 5 to 55. The first quad fills it exactly and the last touches its
    // far corner; between them are a negative zero, a negative extent, and quads of no width or no
    // height, where a division by the size would fail.
    const HUD_RECT clip(5, 5, 100, 50);
    const struct {
        int x, y, w, h;
        float u, v, du, dv;
    } quads[] = {{5, 5, 100, 50, 0.1f, 0.7f, 0.3f, 1.0f / 3},  {10, 20, 7, 3, -0.0f, 0.0f, 0.9f, 0.11f},
                 {40, 30, 13, 17, 0.33f, 0.51f, -0.2f, 0.77f}, {60, 10, 0, 5, 0.2f, 0.2f, 0.5f, 0.5f},
                 {60, 10, 9, 0, 0.2f, 0.2f, 0.5f, 0.5f},        {104, 54, 1, 1, 0.999f, 0.001f, 1e-7f, 3e5f}};
    for (const auto& q : quads) {
        SCOPED_TRACE(q.w * 1000 + q.x);
        HUDTexQuad source;
        source.x = q.x;
        source.y = q.y;
        source.width = q.w;
        source.height = q.h;
        source.u = q.u;
        source.v = q.v;
        source.du = q.du;
        source.dv = q.dv;
        ASSERT_TRUE(CHUDRenderer::LiesInside(q.x, q.y, q.x + q.w, q.y + q.h, clip));
        // UnclippedQuad works in place, so `kept` starts as a copy. The reference is the clipped
        // result and not the source, because clipping's arithmetic may round a coordinate even
        // when it cuts nothing.
        HUDTexQuad clipped, kept = source;
        CHUDRenderer::ClipQuadTo(HUD_RECT(q.x, q.y, q.w, q.h), clip, source, clipped);
        CHUDRenderer::UnclippedQuad(kept);
        EXPECT_EQ(std::make_tuple(kept.x, kept.y, kept.width, kept.height, FloatBits(kept.u), FloatBits(kept.v), FloatBits(kept.du),
                                  FloatBits(kept.dv)),
                  std::make_tuple(clipped.x, clipped.y, clipped.width, clipped.height, FloatBits(clipped.u),
                                  FloatBits(clipped.v), FloatBits(clipped.du), FloatBits(clipped.dv)));
    }
    // LiesInside takes edges, not sizes. The first three miss by one pixel each: left 4 against 5,
    // right 106 against 105, bottom 56 against 55. A clip of negative size holds nothing.
    EXPECT_FALSE(CHUDRenderer::LiesInside(4, 5, 20, 20, clip));
    EXPECT_FALSE(CHUDRenderer::LiesInside(5, 5, 106, 20, clip));
    EXPECT_FALSE(CHUDRenderer::LiesInside(5, 5, 20, 56, clip));
    EXPECT_FALSE(CHUDRenderer::LiesInside(10, 10, 20, 20, HUD_RECT(30, 30, -40, -40)));
}

// Frames and images keep their clipped quads between draws: after each change a kept one draws exactly
// what a new one with the same settings draws, clipped or inside its clip.
TEST_F(SplitRenderTest, KeptFramesAndImagesDrawWhatNewOnesDrawAfterEveryChange) {
    CHUDSplitStyle style = MakeStyle();
    for (auto& state : style.states)
        for (CHUDStylePiece& piece : state) piece.du = 0.3f; // does not divide evenly by the widths
    CHUDStylePiece image[kHUDStateCount];
    for (int state = 0; state < kHUDStateCount; ++state) image[state] = Piece(16 + state, 9, 60 + state, 0.1f * state);
    struct Settings {
        HUD_POSITION origin = HUD_POSITION(40, 30);
        HUD_RECT clip = HUD_RECT(0, 0, 1024, 768);
        HUD_SIZE size = HUD_SIZE(70, 45);
        std::uint32_t colour = 0xFFFFFFFF;
        int state = kHUDStateNormal;
        int clipFlag = 1;
    };
    // Reset comes before the draw to drop whatever is queued, and the recorder is attached and
    // emptied after it, so the result holds this draw alone. Size and colour are set again each
    // time, even when unchanged, as a caller might do in every frame.
    const auto drawn = [&](auto& render, const Settings& st) {
        render.SetSize(st.size);
        render.SetColor(st.colour);
        Reset();
        CHUDManager_Instance().AttachDrawPrim(&prim);
        prim.submissions.clear();
        render.Draw(st.origin, st.clip);
        renderer.Flush();
        return KeptDrawn(prim);
    };
    const auto frameDraw = [&](CHUDSplitRender& render, const Settings& st) {
        render.SetState(st.state);
        return drawn(render, st);
    };
    const auto imageDraw = [&](CHUDImageRender& render, const Settings& st) {
        render.SetMode(st.state);
        render.SetClip(st.clipFlag);
        return drawn(render, st);
    };
    // The frame covers 40 to 110 by 30 to 75. A clip of 70 x 45 at its corner just holds it, while
    // 69 cuts one column, so these two rows lie on either side of the switch between clipped and
    // unclipped quads.
    const struct {
        const char* what;
        void (*change)(Settings&);
    } cases[] = {
        {"nothing", [](Settings&) {}},
        {"origin", [](Settings& st) { st.origin = HUD_POSITION(41, 29); }},
        {"clip cutting it", [](Settings& st) { st.clip = HUD_RECT(50, 35, 30, 30); }},
        {"clip just around it", [](Settings& st) { st.clip = HUD_RECT(40, 30, 70, 45); }},
        {"clip one pixel short", [](Settings& st) { st.clip = HUD_RECT(40, 30, 69, 45); }},
        {"colour", [](Settings& st) { st.colour = 0x80FF8040; }},
        {"state", [](Settings& st) { st.state = kHUDStateDisable; }},
        {"size", [](Settings& st) { st.size = HUD_SIZE(33, 21); }},
        {"clip off", [](Settings& st) {
             // The clip rectangle is changed along with the flag, so an image that still obeyed it
             // would be cut. Frames have no such flag, and for them this row is one more cutting
             // clip.
             st.clipFlag = 0;
             st.clip = HUD_RECT(50, 35, 30, 30);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings st;
        CHUDSplitRender keptFrame;
        keptFrame.SetStyle(&style);
        CHUDImageRender keptImage;
        keptImage.SetImage(image);
        // These draws fill what the kept frame and image remember, so they must come before the
        // change; otherwise nothing stale could show.
        const KeptDrawnVerts firstFrame = frameDraw(keptFrame, st), firstImage = imageDraw(keptImage, st);
        // Nine quads of four vertices, and one quad. Without these checks two empty draws would
        // compare as equal.
        ASSERT_EQ(firstFrame.size(), 9u * 4);
        ASSERT_EQ(firstImage.size(), 4u);
        c.change(st);
        const KeptDrawnVerts frameAgain = frameDraw(keptFrame, st), imageAgain = imageDraw(keptImage, st);
        CHUDSplitRender newFrame;
        newFrame.SetStyle(&style);
        CHUDImageRender newImage;
        newImage.SetImage(image);
        EXPECT_EQ(frameAgain, frameDraw(newFrame, st));
        EXPECT_EQ(imageAgain, imageDraw(newImage, st));
        // Drawn once more with nothing changed, so that the quads kept after the change are tested
        // as well.
        EXPECT_EQ(frameDraw(keptFrame, st), frameAgain);
        EXPECT_EQ(imageDraw(keptImage, st), imageAgain);
        if (std::string(c.what) == "nothing") {
            EXPECT_EQ(frameAgain, firstFrame);
            EXPECT_EQ(imageAgain, firstImage);
        }
    }
}

} // namespace
