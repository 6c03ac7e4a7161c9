/*
 * Checks the edge rules of rectangles, the arithmetic on positions and sizes, and the screen size
 * and scaling a manager reports before and after Init.
 */
#include <gtest/gtest.h>

#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDManager.h"

TEST(HudGeometry, PointContainmentIncludesBothEdges) {
    struct Case {
        HUD_RECT rect;
        int x, y;
        bool inside;
    };
    // The far edges are x + width and y + height and count as inside: with 0 + 10 = 10, x = 10
    // hits and x = 11 misses.
    const Case cases[] = {
        {HUD_RECT(0, 0, 10, 10), 10, 10, true},  {HUD_RECT(0, 0, 10, 10), 0, 0, true},
        {HUD_RECT(0, 0, 10, 10), 11, 10, false}, {HUD_RECT(0, 0, 10, 10), -1, 5, false},
        {HUD_RECT(5, 5, 0, 4), 5, 9, true}, // a zero-width rectangle keeps its column
        {HUD_RECT(5, 5, 0, 4), 6, 7, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rect.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(HudGeometry, RectangleContainsIsAnOverlapTest) {
    const HUD_RECT a(0, 0, 10, 10);
    EXPECT_TRUE(a.Contains(HUD_RECT(10, 10, 5, 5)));   // touching corner
    EXPECT_TRUE(a.Contains(HUD_RECT(10, 0, 5, 5)));    // shared edge
    EXPECT_TRUE(a.Contains(HUD_RECT(-5, -5, 30, 30))); // larger, not contained
    EXPECT_FALSE(a.Contains(HUD_RECT(11, 0, 5, 5)));
    EXPECT_FALSE(a.Contains(HUD_RECT(0, 11, 5, 5)));
    // Spans -6 to -1, one short of the left edge at 0.
    EXPECT_FALSE(a.Contains(HUD_RECT(-6, 0, 5, 5)));
}

TEST(HudGeometry, PairOperationsAndScriptHelpers) {
    // (3, 4) + (1, 1) = (4, 5), then minus (2, 0) gives (2, 5).
    HUD_POSITION p(3, 4);
    p += HUD_POSITION(1, 1);
    p -= HUD_POSITION(2, 0);
    EXPECT_EQ(p, HUD_POSITION(2, 5));
    EXPECT_EQ(POS_ADD(HUD_POSITION(1, 2), HUD_POSITION(3, 4)), HUD_POSITION(4, 6));
    EXPECT_EQ(SIZE_SUB(HUD_SIZE(5, 5), HUD_SIZE(1, 2)), HUD_SIZE(4, 3));
    EXPECT_TRUE(POS_EQUAL(HUD_POSITION(7, 8), HUD_POSITION(7, 8)));
    EXPECT_TRUE(SIZE_EQUAL(HUD_SIZE(7, 8), HUD_SIZE(7, 8)));
    EXPECT_FALSE(RECT_EQUAL(HUD_RECT(0, 0, 1, 1), HUD_RECT(0, 0, 1, 2)));
}

TEST(HudGeometry, ScreenSizeAndScaling) {
    CHUDManager manager;
    // The size in force before Init is called.
    EXPECT_EQ(manager.GetScreenSize(), HUD_SIZE(1024, 768));
    manager.Init(1280, 720, "Simsun.ttc");
    EXPECT_EQ(manager.GetScreenRect(), HUD_RECT(0, 0, 1280, 720));
    EXPECT_FLOAT_EQ(manager.GetScaleFactor(), 1.0f);
    // Even at factor 1.0 a negative coordinate may move. The results match adding 0.5 and cutting
    // toward zero: -3 becomes -2.5 and then -2, while 4 becomes 4.5 and then 4.
    HUD_RECT r(-3, 4, 100, 20);
    manager.ScaleRect(r);
    EXPECT_EQ(r, HUD_RECT(-2, 4, 100, 20));
    EXPECT_EQ(manager.GetIconSize(), HUD_SIZE(32, 32));
    manager.Term();
}
