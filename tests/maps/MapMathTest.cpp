// The map arithmetic: map codes, conversions between world, picture and display points, arrow frames, the
// map control's fitting, path dots and progress, edge pinning, zoom scales, lag styles and PvP pictures.
#include <gtest/gtest.h>

#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/maps/HUDMap.h"
#include "hudlib/HUDPicture.h"
#include "datalayer/MapTemplate.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "hudlib/CHUDBGStyle.h"

namespace {

MapTemplate Map(float w, float d) {
    MapTemplate map;
    map.id = 5;
    map.width = w;
    map.depth = d;
    return map;
}

CHUDBGStyle Picture(int w, int h) {
    CHUDBGStyle style;
    style.items[0][0].width = w;
    style.items[0][0].height = h;
    return style;
}

TEST(MapCodeTest, CodesNameLinesTemplatesAndInstances) {
    struct Case {
        std::int32_t code;
        std::int32_t templateId;
        bool instance;
    };
    for (const Case& c : {Case{2 * 1000000 + 5, 5, false}, Case{5 * 1000000 + 5001, 5, true}, Case{1000, 1000, false},
                          Case{1001, 1, true}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MapManager::TemplateOfCode(c.code), c.templateId);
        EXPECT_EQ(MapManager::IsInstanceCode(c.code), c.instance);
    }
    // Leaving the world: c x 1000000 + p in wrapping 32-bit arithmetic; an instance template stays as it is.
    EXPECT_EQ(MapManager::LeaveCode(101, 1000101), static_cast<std::int32_t>(1000101u * 1000000u + 101u));
    EXPECT_EQ(MapManager::LeaveCode(5001, 7), 5001);
}

TEST(MapCodeTest, QuestStatesAndPvpPictures) {
    const std::int32_t types[] = {0, 256, 512, 1024, 2048, 4096, 0};
    for (int state = 0; state <= 6; ++state) EXPECT_EQ(MapManager::QuestSignType(state), types[state]) << state;
    EXPECT_EQ(MapManager::QuestSignType(-1), 0);
    struct Case {
        int kind, state, picture;
    };
    for (const Case& c : {Case{0, 2, -1}, Case{1, 0, -1}, Case{1, 1, 2114}, Case{1, 4, 2119}, Case{2, 3, 2150},
                          Case{3, 1, -1}, Case{1, 5, -1}, Case{-1, 1, -1}, Case{1, -2, -1}}) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.state);
        EXPECT_EQ(MapManager::PvpPointPicture(c.kind, c.state), c.picture);
    }
}

TEST(MapConversionTest, WorldToPictureAndDisplay) {
    HUD_POSITION p;
    ASSERT_TRUE(MapManager_WorldToMap(engine::LTVector{100, 0, 100}, HUD_SIZE(256, 256), Map(512, 512), p));
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 206);
    ASSERT_TRUE(MapManager_WorldToMap(engine::LTVector{0, 0, 0}, HUD_SIZE(256, 256), Map(512, 512), p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 256);
    // A map without width or depth places nothing; the point is left alone.
    p = HUD_POSITION(7, 7);
    EXPECT_FALSE(MapManager_WorldToMap(engine::LTVector{10, 0, 10}, HUD_SIZE(256, 256), Map(0, 512), p));
    EXPECT_FALSE(MapManager_WorldToMap(engine::LTVector{10, 0, 10}, HUD_SIZE(256, 256), Map(512, 0), p));
    EXPECT_EQ(p.x, 7);
    // A position beyond the int range (a server's float) is held at the range.
    ASSERT_TRUE(MapManager_WorldToMap(engine::LTVector{3e30f, 0, -3e30f}, HUD_SIZE(256, 256), Map(512, 512), p));
    EXPECT_GT(p.x, 0);
    // An empty picture converts no point back.
    engine::LTVector world;
    EXPECT_FALSE(MapManager_MapToWorld(HUD_POSITION(1, 1), HUD_SIZE(0, 0), Map(512, 512), world));

    int x = 0, z = 0;
    MapManager::WorldToDisplayCoords(x, z, engine::LTVector{512, 0, 256}, Map(1024, 512));
    EXPECT_EQ(x, 500);
    EXPECT_EQ(z, 250);
    MapManager::WorldToDisplayCoords(x, z, engine::LTVector{512, 0, 256}, Map(1024, 1024));
    EXPECT_EQ(x, 500);
    EXPECT_EQ(z, 250);
}

TEST(MapControlTest, ArrowFramesWrapAt36) {
    struct Case {
        int heading, frame;
    };
    for (const Case& c : {Case{4, 0}, Case{5, 1}, Case{354, 35}, Case{355, 0}, Case{360, 0}, Case{180, 18}})
        EXPECT_EQ(HUDMap::ArrowFrame(c.heading), c.frame) << c.heading;
}

TEST(MapControlTest, FitToViewPicksTheSideThatFits) {
    HUDMap map(nullptr, 1, HUD_RECT(0, 0, 200, 100));
    const CHUDBGStyle picture = Picture(400, 400);
    map.SetBackground(&picture);
    map.FitToView();
    EXPECT_FLOAT_EQ(map.GetScale(), 0.25f);
    EXPECT_EQ(map.GetViewCenter().x, 200);
    EXPECT_EQ(map.GetViewCenter().y, 200);
    EXPECT_EQ(map.GetPictureRect().pos.x, 50);
    EXPECT_EQ(map.GetPictureRect().pos.y, 0);
    EXPECT_EQ(map.GetPictureRect().size.width, 100);
    EXPECT_EQ(map.GetPictureRect().size.height, 100);

    // A zero-sized picture or control keeps the scale; so does a zero scale.
    const CHUDBGStyle empty = Picture(0, 0);
    map.SetBackground(&empty);
    map.FitToView();
    EXPECT_FLOAT_EQ(map.GetScale(), 0.25f);
    HUDMap flat(nullptr, 2, HUD_RECT(0, 0, 0, 100));
    flat.SetBackground(&picture);
    flat.FitToView();
    EXPECT_FLOAT_EQ(flat.GetScale(), 1.0f);
    flat.SetScale(0.0f);
    EXPECT_FLOAT_EQ(flat.GetScale(), 1.0f);
}

TEST(MapControlTest, DotsRunFromTheDestinationAndProgressOnlyDrops) {
    // A straight path of 31 pixels: dots at 0, 15 and 30 from the destination.
    const std::vector<HUD_POSITION> dots = HUDMap::LayOutDots({HUD_POSITION(0, 0), HUD_POSITION(31, 0)}, 1.0f);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].x, 31);
    EXPECT_EQ(dots[1].x, 16);
    EXPECT_EQ(dots[2].x, 1);
    // One point: only the end.
    EXPECT_EQ(HUDMap::LayOutDots({HUD_POSITION(4, 4)}, 1.0f).size(), 1u);
    // The spacing carries over a corner: 10 along the first leg, then 5 into the second.
    const std::vector<HUD_POSITION> bent =
        HUDMap::LayOutDots({HUD_POSITION(0, 20), HUD_POSITION(0, 0), HUD_POSITION(10, 0)}, 1.0f);
    ASSERT_EQ(bent.size(), 3u);
    EXPECT_EQ(bent[1].x, 0);
    EXPECT_EQ(bent[1].y, 5);
    EXPECT_EQ(bent[2].y, 20);

    HUDMap map(nullptr, 1, HUD_RECT(0, 0, 100, 100));
    map.SetPath({HUD_POSITION(0, 0), HUD_POSITION(60, 0)});
    ASSERT_EQ(map.GetDots().size(), 5u);
    const HUD_POSITION kept = map.GetDots()[1];
    map.UpdatePathProgress({HUD_POSITION(40, 0), HUD_POSITION(60, 0)});
    ASSERT_EQ(map.GetDots().size(), 2u);
    EXPECT_EQ(map.GetDots()[1].x, kept.x);
    map.ClearPath();
    EXPECT_TRUE(map.GetDots().empty());
}

TEST(MapControlTest, SegmentsMeetInsideBothAndLayersOrderTheSigns) {
    HUD_POSITION hit;
    EXPECT_TRUE(HUDMap::SegmentIntersection(HUD_POSITION(0, 0), HUD_POSITION(10, 10), HUD_POSITION(0, 10),
                                            HUD_POSITION(10, 0), hit));
    EXPECT_EQ(hit.x, 5);
    EXPECT_EQ(hit.y, 5);
    EXPECT_FALSE(HUDMap::SegmentIntersection(HUD_POSITION(0, 0), HUD_POSITION(10, 0), HUD_POSITION(0, 1),
                                             HUD_POSITION(10, 1), hit));
    EXPECT_FALSE(HUDMap::SegmentIntersection(HUD_POSITION(0, 0), HUD_POSITION(4, 4), HUD_POSITION(0, 10),
                                             HUD_POSITION(10, 0), hit));

    HUDMap map(nullptr, 1, HUD_RECT(0, 0, 100, 100));
    EXPECT_EQ(map.AddSign(HUD_POSITION(0, 0), 3), nullptr) << "a type without a picture";
    // Lower layers come last (drawn on top): the arrow (100) after the team signs (110).
    MapSign* self = map.AddSign(HUD_POSITION(5, 5), 1);
    EXPECT_EQ(map.GetChildren().back(), static_cast<CHUDWindow*>(self->picture));
    EXPECT_EQ(map.GetSelfSign(), self);
}

TEST(MiniMapTest, ZoomScalesAndLagStyles) {
    const float scales[] = {0.591716f, 0.769231f, 1.0f, 1.3f, 1.69f};
    for (int level = -2; level <= 2; ++level) EXPECT_NEAR(DlgMiniMap::ZoomScale(level), scales[level + 2], 1e-5) << level;
    struct Case {
        int lag, style;
    };
    for (const Case& c : {Case{0, 2073}, Case{300, 2073}, Case{301, 2074}, Case{500, 2074}, Case{501, 2075}, Case{-1, 0}})
        EXPECT_EQ(DlgMiniMap::LagStyle(c.lag), c.style) << c.lag;
}

} // namespace
