/*
 * Draws one whole frame through the input object: a screen holding a highlighted window is made
 * active, a drag icon is placed by a mouse move, and one Render call must submit both and leave
 * nothing pending. The recorded submissions are told apart by texture and by position, and a
 * smaller depth lies nearer.
 */
#include <gtest/gtest.h>

#include "RendererTestEnv.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"

namespace {

class InputRenderTest : public RendererTestEnv {
protected:
    void TearDown() override {
        // The input object is one shared instance, so an icon or screen left in it would reach the
        // next test.
        CHUDInput_Instance().HideDragIcon();
        CHUDInput_Instance().DeleteScreens();
        RendererTestEnv::TearDown();
    }
};

TEST_F(InputRenderTest, TheFrameDrawsTheScreenThenTheDragIconFlushesAndResetsTheDepth) {
    CHUDInput& input = CHUDInput_Instance();
    auto* screen = new CHUDDesktop(7, "ScreenTest");
    ASSERT_EQ(input.AddScreen(screen), 1);
    ASSERT_EQ(input.SetActiveScreen(7), screen);
    auto* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(10, 10, 100, 80));
    screen->AddDialog(dialog);
    // Its left edge lands at 10 + 5 = 15 on the screen, the x by which the loop below finds the
    // highlight.
    auto* child = new CHUDWindow(0, dialog, -1, HUD_RECT(5, 5, 20, 20));
    child->SetHighlight(1);

    HUDDragIcon icon;
    icon.width = 32;
    icon.height = 16;
    icon.du = 1.0f;
    icon.dv = 1.0f;
    icon.texture = 44;
    input.SetDragIcon(icon);
    HUDOnMouseMove(300, 200);

    renderer.SetDepth(0.5f);
    input.Render();
    // Everything went out; the depth is back at 1.0 for the next frame.
    for (int layer = 1; layer <= 4; ++layer) EXPECT_EQ(renderer.GetPendingCount(layer), 0);
    EXPECT_FLOAT_EQ(renderer.GetDepth(), 1.0f);
    ASSERT_FALSE(prim.submissions.empty());
    // The icon: one quad with its texture at the cursor, drawn after (in front of) the highlight.
    bool found = false;
    // These start values fail the final comparison, so a highlight that is never found cannot
    // pass.
    float highlightDepth = 0.0f, iconDepth = 1.0f;
    for (const auto& s : prim.submissions) {
        if (s.texture == 44) {
            found = true;
            EXPECT_EQ(s.count, 1u);
            EXPECT_FLOAT_EQ(s.verts[0].x, 300.0f);
            EXPECT_FLOAT_EQ(s.verts[2].x, 332.0f);
            EXPECT_FLOAT_EQ(s.verts[2].y, 216.0f);
            iconDepth = s.verts[0].z;
        } else if (s.count == 1 && s.verts[0].x == 15.0f) {
            highlightDepth = s.verts[0].z;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_LT(iconDepth, highlightDepth);

    prim.submissions.clear();
    input.HideDragIcon();
    input.Render();
    for (const auto& s : prim.submissions) EXPECT_NE(s.texture, 44);
}

} // namespace
