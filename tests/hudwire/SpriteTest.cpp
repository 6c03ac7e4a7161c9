#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RendererTestEnv.h"
#include "engine/LTTypes.h"
#include "engine/ObjectCreateRecord.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDWindow.h"

namespace {

class Frames : public engine::ILTSpriteControl {
public:
    std::uint32_t AnimationCount() override { return 1; }
    std::uint32_t FrameCount(std::uint32_t) override { return count; }
    std::uint32_t AnimationLength(std::uint32_t) override { return length; }
    engine::HTEXTURE FrameTexture(std::uint32_t, std::uint32_t frame) override { return texture ? texture : 1000 + frame; }

    engine::HTEXTURE texture = 0; // every frame's texture when set
    std::uint32_t count = 10;
    std::uint32_t length = 1000; // a pass of 10 x 10 / 1000 = 0.1 s
};

class SpriteTest : public RendererTestEnv {
protected:
    void SetUp() override {
        RendererTestEnv::SetUp();
        CHUDEngineHooks hooks;
        hooks.spawnClientObject = [this](const engine::ObjectCreateRecord&) {
            ++spawns;
            return spawnable ? engine::HOBJECT(5) : engine::kNullObject;
        };
        hooks.spriteControl = [this](engine::HOBJECT) -> engine::ILTSpriteControl* { return &frames; };
        hooks.engineTime = [this] { return now; };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }

    // The frame a draw at `time` shows: its texture - 1000, or -1 when nothing is drawn.
    int DrawAt(CHUDSprite& sprite, float time) {
        now = time;
        prim.submissions.clear();
        sprite.Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768));
        renderer.Flush();
        if (prim.submissions.empty()) return -1;
        return static_cast<int>(prim.submissions[0].texture) - 1000;
    }

    Frames frames;
    bool spawnable = true;
    int spawns = 0;
    float now = 0.0f;
};

TEST_F(SpriteTest, TheFrameFollowsTheTimeSinceTheStart) {
    const struct {
        const char* what;
        int loop;
        int loopCount;
        std::vector<std::pair<float, int>> draws; // (time since start, frame or -1)
    } cases[] = {
        {"looping", 1, -1, {{0.0f, 0}, {0.25f, 2}, {0.99f, 9}, {1.05f, 0}, {7.31f, 3}}},
        {"two passes", 1, 2, {{1.5f, 5}, {2.0f, 0}, {2.01f, -1}}},
        {"one shot", 0, -1, {{0.5f, 5}, {1.0f, 0}, {1.01f, -1}, {3.0f, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHUDSprite sprite;
        sprite.SetName("HUD\\Sprite\\Star.spr");
        sprite.SetPlayTime(1.0f); // before the load: kept
        sprite.SetLoop(c.loop);
        sprite.SetLoopCount(c.loopCount);
        EXPECT_EQ(DrawAt(sprite, 10.0f), 0); // the first draw starts the animation
        EXPECT_FLOAT_EQ(sprite.GetPlayTime(), 1.0f);
        for (const auto& d : c.draws) EXPECT_EQ(DrawAt(sprite, 10.0f + d.first), d.second) << d.first;
    }
}

// A drawn sprite asks for the frame to be walked again when its picture changes (its next frame, or the end
// of the animation), not in every frame; a sprite of one frame shown for good asks for nothing.
TEST_F(SpriteTest, ADrawAsksForARedrawWhenThePictureChanges) {
    const struct {
        const char* what;
        std::uint32_t count;
        int loop;
        int loopCount;
        float at;   // time since the start of the draw
        float next; // the time asked for since the start; 0: none
    } cases[] = {
        {"ten frames looping", 10, 1, -1, 0.25f, 0.3f},
        {"ten frames, two passes, last frame", 10, 1, 2, 1.95f, 2.0f},
        {"one frame looping", 1, 1, -1, 0.5f, 0.0f},
        {"one frame, one shot", 1, 0, -1, 0.25f, 1.0f},
        {"one frame, two passes", 1, 1, 2, 0.5f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frames.count = c.count;
        CHUDSprite sprite;
        sprite.SetName("HUD\\Sprite\\Star.spr");
        sprite.SetPlayTime(1.0f);
        sprite.SetLoop(c.loop);
        sprite.SetLoopCount(c.loopCount);
        ASSERT_EQ(DrawAt(sprite, 10.0f), 0);
        CHUDChangeStamp::ClearRedrawTime();
        ASSERT_NE(DrawAt(sprite, 10.0f + c.at), -1);
        EXPECT_FALSE(CHUDChangeStamp::IsRedrawDue(10.0f + c.at + 0.01f)) << "asked for the next frame";
        if (c.next > 0.0f) {
            EXPECT_FALSE(CHUDChangeStamp::IsRedrawDue(10.0f + c.next - 0.01f));
            EXPECT_TRUE(CHUDChangeStamp::IsRedrawDue(10.0f + c.next + 0.001f));
        } else {
            EXPECT_FALSE(CHUDChangeStamp::IsRedrawDue(1.0e9f));
        }
        CHUDChangeStamp::ClearRedrawTime();
    }
}

TEST_F(SpriteTest, ShowLoopAndResetTimeRestartTheAnimation) {
    CHUDSprite sprite;
    sprite.SetName("a.spr");
    sprite.SetPlayTime(1.0f);
    sprite.SetLoop(0);
    EXPECT_EQ(DrawAt(sprite, 0.0f), 0);
    EXPECT_EQ(DrawAt(sprite, 2.0f), -1);
    sprite.Show(1); // no change: no restart
    EXPECT_EQ(DrawAt(sprite, 2.5f), -1);
    sprite.Show(0);
    EXPECT_EQ(DrawAt(sprite, 3.0f), -1); // hidden
    sprite.Show(1);
    EXPECT_EQ(DrawAt(sprite, 4.0f), 0);
    EXPECT_EQ(DrawAt(sprite, 4.3f), 3);
    EXPECT_EQ(DrawAt(sprite, 6.0f), -1);
    sprite.SetLoop(0); // unchanged, still a restart
    EXPECT_EQ(DrawAt(sprite, 7.0f), 0);
    EXPECT_EQ(DrawAt(sprite, 9.0f), -1);
    now = 9.5f; // exact in binary, as the times below
    sprite.ResetTime();
    EXPECT_EQ(DrawAt(sprite, 9.75f), 2);
}

TEST_F(SpriteTest, FramesComeFromTheManagerAndDegenerateAnimationsShowTheFirstFrame) {
    {
        // The frames' own pass duration unless set: 10 frames over 1000 ms give 0.1 s.
        CHUDSprite sprite;
        sprite.SetName("a.spr");
        EXPECT_EQ(DrawAt(sprite, 1.0f), 0);
        EXPECT_FLOAT_EQ(sprite.GetPlayTime(), 0.1f);
        EXPECT_EQ(DrawAt(sprite, 1.025f), 2);
    }
    {
        CHUDSprite sprite;
        sprite.SetName("a.spr");
        sprite.SetPlayTime(0.0f); // no pass duration: no division, the first frame
        EXPECT_EQ(DrawAt(sprite, 1.0f), 0);
        EXPECT_EQ(DrawAt(sprite, 5.0f), 0);
    }
    {
        frames.count = 0; // no frames: the quad goes out without a texture
        CHUDSprite sprite;
        sprite.SetName("a.spr");
        EXPECT_EQ(DrawAt(sprite, 1.0f), -1000);
        EXPECT_EQ(sprite.GetSize(), HUD_SIZE());
        frames.count = 10;
    }
    {
        // A file that cannot be loaded: nothing drawn, and every draw and size query tries again.
        spawnable = false;
        CHUDSprite sprite;
        sprite.SetName("missing.spr");
        const int before = spawns;
        EXPECT_EQ(DrawAt(sprite, 1.0f), -1);
        EXPECT_EQ(sprite.GetSize(), HUD_SIZE());
        EXPECT_EQ(DrawAt(sprite, 2.0f), -1);
        EXPECT_EQ(spawns, before + 3);
        EXPECT_FALSE(sprite.IsLoaded());
    }
}

// Each pixel centre of a sprite takes the texel under its own centre. Drawn at its frame's size that is the
// pixel's own texel, so a pixel on a picture's edge (a blinking frame's border, beside its faint inside) is
// not one or the other by the rounding of the step across the quad; drawn at twice the size, two pixels a
// texel.
TEST_F(SpriteTest, PixelCentresTakeTheTexelUnderThem) {
    const struct {
        int width, height, scale;
    } sizes[] = {{392, 28, 1}, {96, 26, 1}, {1, 1, 1}, {24, 12, 2}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        frames.texture = device_.MakeTexture(size.width, size.height, 1, 0, nullptr);
        ASSERT_NE(frames.texture, 0u);
        {
            CHUDSprite sprite;
            sprite.SetName("frame.spr");
            ASSERT_EQ(sprite.GetSize(), HUD_SIZE(size.width, size.height));
            sprite.SetSize(HUD_SIZE(size.width * size.scale, size.height * size.scale));
            ASSERT_NE(DrawAt(sprite, 1.0f), -1);
            const std::vector<engine::PrimVertex>& v = prim.submissions[0].verts;
            ASSERT_EQ(v.size(), 4u);
            const float stepU = (v[1].u - v[0].u) / (v[1].x - v[0].x), stepV = (v[3].v - v[0].v) / (v[3].y - v[0].y);
            const int w = size.width * size.scale, h = size.height * size.scale;
            for (int k : {0, 1, w - 1}) {
                if (k >= w) continue;
                EXPECT_FLOAT_EQ((v[0].u + stepU * float(k)) * float(size.width), (float(k) + 0.5f) / float(size.scale))
                    << "column " << k;
            }
            for (int k : {0, 2, h - 1}) {
                if (k >= h) continue;
                EXPECT_FLOAT_EQ((v[0].v + stepV * float(k)) * float(size.height), (float(k) + 0.5f) / float(size.scale))
                    << "row " << k;
            }
        }
        device_.DropTexture(frames.texture);
        frames.texture = 0;
    }
}

TEST_F(SpriteTest, WindowsKeepOneSpriteFromThePoolCentredInThem) {
    CHUDManager& manager = CHUDManager_Instance();
    const std::size_t held = manager.GetSpritePool().HeldCount();
    {
        CHUDWindow window(0, nullptr, 1, HUD_RECT(100, 50, 40, 30));
        EXPECT_EQ(window.SetSpriteLoop(1), 0);
        EXPECT_EQ(window.ShowSprite(1), 0);
        ASSERT_EQ(window.SetSprite("a.spr"), 1);
        CHUDSprite* first = window.GetSprite();
        EXPECT_EQ(window.SetSprite("a.spr"), 1);
        EXPECT_EQ(window.GetSprite(), first);
        EXPECT_EQ(window.SetSprite("b.spr"), 1);
        EXPECT_EQ(manager.GetSpritePool().HeldCount(), held + 1);
        window.GetSprite()->SetPlayTime(1.0f);
        window.GetSprite()->SetClip(0);

        now = 1.0f;
        CHUDDrawContext context;
        context.origin = HUD_POSITION(10, 20);
        context.clip = HUD_RECT(0, 0, 1024, 768);
        window.GetSprite()->SetSize(HUD_SIZE(10, 10));
        window.GetSprite()->Load("b.spr");
        window.GetSprite()->SetSize(HUD_SIZE(10, 10));
        window.Draw(context);
        renderer.Flush();
        ASSERT_EQ(prim.submissions.size(), 1u);
        // origin + position + (window size - sprite size) / 2
        EXPECT_FLOAT_EQ(prim.submissions[0].verts[0].x, 10 + 100 + 15);
        EXPECT_FLOAT_EQ(prim.submissions[0].verts[0].y, 20 + 50 + 10);

        // The highlight fills the window's rectangle, clipped, as a frame rectangle over the sprite.
        prim.submissions.clear();
        window.SetHighlight(1);
        window.GetSprite()->Show(0);
        context.clip = HUD_RECT(0, 0, 130, 1000);
        window.Draw(context);
        EXPECT_EQ(renderer.GetPendingCount(2), 1);
        renderer.Flush();
        ASSERT_EQ(prim.submissions.size(), 1u);
        EXPECT_FLOAT_EQ(prim.submissions[0].verts[0].x, 100); // its screen rectangle
        EXPECT_FLOAT_EQ(prim.submissions[0].verts[2].x, 130);
        EXPECT_EQ(prim.submissions[0].verts[0].a, 0x77);
    }
    EXPECT_EQ(manager.GetSpritePool().HeldCount(), held);
}

TEST(HUDObjectPool, GrowsBy32AndPurgesOnlyWhenNothingIsHeld) {
    struct Item {
        explicit Item(int* count) : live(count) { ++*live; }
        ~Item() { --*live; }
        int* live;
    };
    int live = 0;
    CHUDObjectPool<Item> pool;
    std::vector<Item*> items;
    for (int i = 0; i < 33; ++i) items.push_back(pool.Take(&live));
    EXPECT_EQ(live, 33);
    EXPECT_EQ(pool.BlockCount(), 2u);
    pool.GiveBack(items.back());
    items.pop_back();
    EXPECT_EQ(live, 32);

    pool.Purge(); // 32 still held: the memory stays
    EXPECT_TRUE(pool.IsPurgePending());
    EXPECT_EQ(pool.BlockCount(), 2u);
    items[5]->live = &live; // still usable
    for (Item* item : items) pool.GiveBack(item);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(pool.IsPurgePending());
    EXPECT_EQ(pool.BlockCount(), 0u);

    Item* again = pool.Take(&live); // a purged pool starts again
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pool.BlockCount(), 1u);
    pool.GiveBack(again);
    pool.GiveBack(nullptr);
    pool.Purge();
    EXPECT_EQ(pool.BlockCount(), 0u);
}

} // namespace
