/*
 * Checks how the HUD manager loads a sprite file into a table of frame textures with a pass
 * duration, and what it gives back on release. The engine is played by hooks set in SetUp: one
 * answers the spawn, one hands out the fake sprite control, and one notes deleted objects. A test
 * sets the fixture's fields before a load, and afterwards reads the returned frames and what the
 * hooks recorded.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "engine/LTTypes.h"
#include "engine/ObjectCreateRecord.h"

namespace {

// Only animation 0 has frames and a length; any other index answers 0, so reading the wrong
// animation would show as an empty sprite. `frames` and `textures` are set separately, and a frame
// beyond the textures gives 0.
class FakeSpriteControl : public engine::ILTSpriteControl {
public:
    std::uint32_t AnimationCount() override { return 1; }
    std::uint32_t FrameCount(std::uint32_t animation) override { return animation == 0 ? frames : 0; }
    std::uint32_t AnimationLength(std::uint32_t animation) override { return animation == 0 ? length : 0; }
    engine::HTEXTURE FrameTexture(std::uint32_t animation, std::uint32_t frame) override {
        return animation == 0 && frame < textures.size() ? textures[frame] : 0;
    }

    std::uint32_t frames = 0;
    std::uint32_t length = 0;
    std::vector<engine::HTEXTURE> textures;
};

class SpriteFramesTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CHUDEngineHooks hooks;
        // The hooks read the fixture's fields when called, so a test can change the answers after
        // SetUp.
        hooks.spawnClientObject = [this](const engine::ObjectCreateRecord& record) {
            spawned.push_back(record.fileNames[0]);
            spawnType = record.objectType;
            spawnScale = record.scale;
            return spawnAnswer;
        };
        hooks.spriteControl = [this](engine::HOBJECT object) -> engine::ILTSpriteControl* {
            return object == spawnAnswer && hasControl ? &control : nullptr;
        };
        hooks.deleteClientObject = [this](engine::HOBJECT object) { deleted.push_back(object); };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }

    FakeSpriteControl control;
    engine::HOBJECT spawnAnswer = 77;
    bool hasControl = true;
    std::vector<std::string> spawned;
    std::uint16_t spawnType = 0;
    engine::LTVector spawnScale{0, 0, 0};
    std::vector<engine::HOBJECT> deleted;
};

TEST_F(SpriteFramesTest, FramesOfAnimationZeroUpTo72WithTheirPassDuration) {
    // The cap comes before the division: with 1440 / 72 = 20 the value is 72 / 20 = 3.6, where
    // dividing by all 100 frames would give a different one. A count or length of zero must give 0
    // and not a division by zero.
    const struct {
        std::uint32_t frames;
        std::uint32_t length;
        int count;
        float value;
    } cases[] = {
        {10, 1000, 10, 0.1f},  // 10 / (1000 / 10)
        {100, 1440, 72, 3.6f}, // capped: 72 / (1440 / 72)
        {0, 1000, 0, 0.0f},    // no frames: no division
        {5, 0, 5, 0.0f},       // no length: no division
    };
    CHUDManager& manager = CHUDManager_Instance();
    for (const auto& c : cases) {
        control.frames = c.frames;
        control.length = c.length;
        control.textures.clear();
        for (std::uint32_t i = 0; i < c.frames; ++i) control.textures.push_back(1000 + i);

        HUDSpriteFrames* frames = manager.LoadSpriteFrames("Sprite\\Fire.spr");
        ASSERT_NE(frames, nullptr) << c.frames;
        EXPECT_EQ(frames->object, 77u);
        EXPECT_EQ(frames->frameCount, c.count) << c.frames;
        EXPECT_FLOAT_EQ(frames->frameValue, c.value) << c.frames;
        // Goes over the whole table, so slots past the count must be 0 and not left unset.
        for (int i = 0; i < HUDSpriteFrames::kMaxFrames; ++i)
            EXPECT_EQ(frames->frames[i], i < c.count ? 1000u + i : 0u) << c.frames << " frame " << i;
        manager.ReleaseSpriteFrames(frames);
    }
    EXPECT_EQ(spawned.back(), "Sprite\\Fire.spr");
    EXPECT_EQ(spawnType, 3);
    EXPECT_FLOAT_EQ(spawnScale.x, 1.0f);
    EXPECT_FLOAT_EQ(spawnScale.z, 1.0f);
}

TEST_F(SpriteFramesTest, NoObjectNoControlAndReleaseOfFramesAndObject) {
    CHUDManager& manager = CHUDManager_Instance();
    spawnAnswer = engine::kNullObject;
    EXPECT_EQ(manager.LoadSpriteFrames("Sprite\\Missing.spr"), nullptr);

    spawnAnswer = 9;
    // An object without a sprite control still loads, with no frames. The result holds the object,
    // so releasing it must delete that object.
    hasControl = false;
    HUDSpriteFrames* bare = manager.LoadSpriteFrames("Sprite\\Plain.spr");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->frameCount, 0);
    manager.ReleaseSpriteFrames(bare);
    // Only 9 is listed: the failed load before it had no object to delete.
    EXPECT_EQ(deleted, std::vector<engine::HOBJECT>{9});

    // Frames that are textures of the bound device are dropped with the object.
    hasControl = true;
    const HUDTexture a = device_.MakeTexture(4, 4, 1, 0, nullptr);
    const HUDTexture b = device_.MakeTexture(4, 4, 1, 0, nullptr);
    control.frames = 2;
    control.length = 200;
    control.textures = {a, b};
    HUDSpriteFrames* frames = manager.LoadSpriteFrames("Sprite\\Two.spr");
    ASSERT_NE(frames, nullptr);
    manager.ReleaseSpriteFrames(frames);
    EXPECT_FALSE(device_.Exists(a));
    EXPECT_FALSE(device_.Exists(b));
    // The second 9 is the spawn hook giving the same handle again for the later load, not one
    // object deleted twice.
    EXPECT_EQ(deleted, (std::vector<engine::HOBJECT>{9, 9}));

    // Without an engine nothing is loaded.
    manager.SetEngineHooks(CHUDEngineHooks());
    EXPECT_EQ(manager.LoadSpriteFrames("Sprite\\Two.spr"), nullptr);
}

} // namespace
