/*
 * Drives the smoke emitter and the sprinkles effect against the host and checks the particles,
 * objects, sounds and log lines they leave there. An effect is built by writing its create record
 * to a message, reading that back with InitFromMessage and then calling CreateObject. After that a
 * test uses Frame to move the host on and Update to move the effect on. The sound manager pointer
 * and the two sound helpers have to be ready before an emitter starts its loop. The sprinkles
 * fixture extends the smoke one and adds the local player around whom the items appear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/BitMessage.h"
#include "host/HostSoundMgr.h"
#include "scene/CClientSoundPlayMgr.h"
#include "scene/CSoundAttributeMgr.h"
#include "scene/sfx/SmokeEmitterFX.h"
#include "scene/sfx/SmokeFX.h"
#include "scene/sfx/SprinklesFX.h"
#include "world/SceneEffectsFixture.h"

namespace shellcore {
namespace {

class SmokeSprinklesTest : public SceneEffectsTest {
protected:
    void SetUp() override {
        SceneEffectsTest::SetUp();
        // Cast to the interface first and then down to the host's class, so the pointer stays
        // right even if the interface is not the first base of that class.
        sound = static_cast<host::HostSoundMgr*>(
            static_cast<engine::ILTClientSoundMgr*>(engine->Master().Find("ILTClientSoundMgr.Default")));
        ASSERT_NE(sound, nullptr);
        g_pLTClientSoundMgr = sound;
        // The section name has to match the sound name in Record(). A play chance of 1 keeps the
        // start of the loop from depending on a random draw.
        folder.Write("Game/Attributes/SoundButes.txt",
                     "[Chimney]\nPath0 = \"chimney.wav\"\nLoopSound = 1\nPlayChance = 1\nOuterRadius = 100\n"
                     "Volume = 100\nPitch = 1.0f\n");
        folder.Write("Game/Attributes/ClientSnd.txt", "[ClientSnd]\nUnused = 1\n");
        ASSERT_TRUE(attributes.Init("Attributes//SoundButes.txt"));
        ASSERT_TRUE(player.Init("Attributes\\ClientSnd.txt"));
        server = Spawn(0, {0, 0, 0});
    }
    // Undoes SetUp in reverse: the player ends before the attributes, and the global is cleared
    // before the base fixture goes.
    void TearDown() override {
        player.Term();
        attributes.Term();
        g_pLTClientSoundMgr = nullptr;
        SceneEffectsTest::TearDown();
    }
    // The last argument is a mask, so bit 0x80 of flag word 2 changes and the server object's
    // other flags keep their values.
    void SetSwitch(bool on) { g_pLTCommon->ChangeObjectFlags(server, 2, on ? 0x80u : 0u, 0x80u); }

    // An emitter read from its special-effect message.
    std::unique_ptr<SmokeEmitterFX> MakeEmitter(const SmokeCreateRecord& record) {
        engine::MessageWriter* w = host::NewMessageWriter();
        record.Write(w);
        engine::MessageReader* r = w->ToReader();
        auto fx = std::make_unique<SmokeEmitterFX>();
        // CreateObject is not called when the message is refused. Reader and writer are released
        // on either outcome, and a null return stands for a refused effect.
        const bool ok = fx->InitFromMessage(server, r) && fx->CreateObject(g_pLTClient);
        r->Release();
        w->Release();
        if (!ok) return nullptr;
        return fx;
    }
    SmokeCreateRecord Record() {
        SmokeCreateRecord r;
        r.travelDistance = 100;
        r.speed = 50;
        r.soundRadius = 300;
        r.particleRadius = 1600;
        r.startAlpha = 1;
        r.endAlpha = 0;
        r.startSize = 1;
        r.endSize = 3;
        r.emissionInterval = 0.1f;
        r.spreadRadius = 4;
        r.particlesPerEmission = 5;
        r.hSoundName = g_pLTServer->MakeEngineString("Chimney");
        r.colourMin = {100, 50, 20};
        r.colourMax = {100, 80, 90};
        return r;
    }
    // Uses find because operator[] would add an empty entry for a system that is gone; such a
    // system counts as 0 particles.
    std::size_t Particles(engine::HOBJECT system) {
        auto it = Host().particleSystems.find(system);
        return it == Host().particleSystems.end() ? 0 : it->second.particles.size();
    }

    host::HostSoundMgr* sound = nullptr;
    CSoundAttributeMgr attributes;
    CClientSoundPlayMgr player;
    engine::HOBJECT server = engine::kNullObject;
};

TEST_F(SmokeSprinklesTest, ThinningWithTheCameraDistance) {
    struct Case {
        float nearD, farD, at;
        std::uint8_t thinning;
        std::uint32_t count;
    };
    // Between near and far the count shrinks linearly and is cut to a whole number: at 150 of 100
    // to 200 half of 5 is 2.5, which gives 2, and at 199 it is 0.05, which gives 0. Nearer than
    // near keeps all 5, beyond far leaves none. With thinning off, or with near not below far, the
    // count stays 5, so an empty range is not divided by.
    for (const Case c : {Case{100, 200, 150, 1, 2}, Case{100, 200, 199, 1, 0}, Case{100, 200, 50, 1, 5},
                         Case{100, 200, 250, 1, 0}, Case{100, 200, 199, 0, 5}, Case{200, 100, 150, 1, 5},
                         Case{100, 100, 150, 1, 5}}) {
        SmokeCreateRecord r = Record();
        r.distanceThinning = c.thinning;
        r.nearDistance = c.nearD;
        r.farDistance = c.farD;
        auto fx = MakeEmitter(r);
        ASSERT_NE(fx, nullptr);
        MoveCamera({0, 0, c.at});
        EXPECT_EQ(const_cast<SmokeFX&>(fx->Smoke()).ScaledCount(5), c.count) << c.nearD << " " << c.farD << " " << c.at;
    }
}

// One position in the red range sets all three channels. The default record has red 100 to 100, so
// there is no position to compute and green and blue stay at their minimum despite ranges of their
// own. With red 0 to 200, a red of 120 gives green 60 and blue 30.
TEST_F(SmokeSprinklesTest, ColoursFollowRedAndARedRangeOfZeroGivesTheMinimum) {
    SmokeCreateRecord r = Record();
    auto fx = MakeEmitter(r);
    ASSERT_NE(fx, nullptr);
    auto& smoke = const_cast<SmokeFX&>(fx->Smoke());
    for (int i = 0; i < 20; ++i) {
        const engine::LTVector c = smoke.RandomColour();
        EXPECT_FLOAT_EQ(c.x, 100.0f);
        EXPECT_FLOAT_EQ(c.y, 50.0f);
        EXPECT_FLOAT_EQ(c.z, 20.0f);
    }
    r = Record();
    r.colourMin = {0, 0, 0};
    r.colourMax = {200, 100, 50};
    auto ranged = MakeEmitter(r);
    ASSERT_NE(ranged, nullptr);
    for (int i = 0; i < 20; ++i) {
        const engine::LTVector c = const_cast<SmokeFX&>(ranged->Smoke()).RandomColour();
        EXPECT_GE(c.x, 0.0f);
        EXPECT_LE(c.x, 200.0f);
        EXPECT_FLOAT_EQ(c.y, c.x / 2);
        EXPECT_FLOAT_EQ(c.z, c.x / 4);
    }
}

// Particle time is travel distance over speed, 100 / 50 seconds in the default record, so a speed
// of zero or less leaves no usable time.
TEST_F(SmokeSprinklesTest, EmitterRefusesASpeedOfZeroOrLess) {
    for (float speed : {0.0f, -5.0f}) {
        SmokeCreateRecord r = Record();
        r.speed = speed;
        EXPECT_EQ(MakeEmitter(r), nullptr) << speed;
    }
}

TEST_F(SmokeSprinklesTest, SwitchBitStartsAndStopsTheLoopingSoundAndTheSmoke) {
    auto fx = MakeEmitter(Record());
    ASSERT_NE(fx, nullptr);
    const engine::HOBJECT system = fx->Smoke().GetObject();
    ASSERT_NE(system, 0u);
    EXPECT_EQ(engine->Object(system)->type, 6u);
    EXPECT_EQ(Host().particleSystems[system].texture, "SFX\\Particle\\Smoke1.dtx");
    // Radius 1600 over the 16-pixel screen of the fixture.
    EXPECT_FLOAT_EQ(Host().particleSystems[system].radius, 100.0f);

    // Off: no sound, no particles.
    Frame();
    EXPECT_TRUE(fx->Update());
    EXPECT_EQ(fx->Sound(), 0u);
    EXPECT_EQ(Particles(system), 0u);

    SetSwitch(true);
    for (int i = 0; i < 5; ++i) {
        Frame();
        ASSERT_TRUE(fx->Update());
    }
    ASSERT_NE(fx->Sound(), 0u);
    const auto* started = sound->Find(fx->Sound());
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->playing);
    EXPECT_EQ(started->request.flags & 0x14u, 0x14u);
    EXPECT_EQ(sound->order.size(), 1u); // started once
    EXPECT_GE(Particles(system), 5u);
    EXPECT_EQ(Flags(system, 0) & 1, 1u);
    // Particles start at the start size and alpha and change over their life.
    const engine::LTParticle& first = Host().particleSystems[system].particles.front();
    // Bounds and not exact values, because the particle may have aged for some frames: its alpha
    // falls from 1 to 0 while its size grows.
    EXPECT_LE(first.alpha, 1.0f);
    EXPECT_GE(first.size, 100.0f);
    EXPECT_FLOAT_EQ(first.colour.x, 100.0f);

    // Kept before switching off, because Sound() returns 0 afterwards and the host's entry could
    // no longer be looked up.
    const engine::HLTSOUND handle = fx->Sound();
    SetSwitch(false);
    Frame();
    ASSERT_TRUE(fx->Update());
    EXPECT_EQ(fx->Sound(), 0u);
    EXPECT_FALSE(sound->Find(handle)->playing);
    // The smoke stays shown until its last particles had time to die (1.2 * 100 / 50 = 2.4 s).
    EXPECT_EQ(Flags(system, 0) & 1, 1u);
    // The 80 frames have to add up to more than the 2.4 seconds, or the system would still be
    // shown.
    for (int i = 0; i < 80; ++i) {
        Frame();
        ASSERT_TRUE(fx->Update());
    }
    EXPECT_EQ(Flags(system, 0) & 1, 0u);
    EXPECT_EQ(Particles(system), 0u); // the host counted their life down

    fx->WantRemove(true);
    // A false result tells the caller to drop the effect; the particle system itself goes when the
    // effect is destroyed below.
    EXPECT_FALSE(fx->Update());
    fx.reset();
    EXPECT_EQ(engine->Object(system), nullptr);
}

class SprinklesTest : public SmokeSprinklesTest {
protected:
    void SetUp() override {
        SmokeSprinklesTest::SetUp();
        local = Spawn(1, {0, 0, 0});
        engine->localPlayer = local;
    }
    // Both colours are the same, so the tint is known in advance: red 255 becomes 1.0 in the fade
    // test. The strings made here are released by Make.
    SprinkleTypeRecord Kind(const char* file, std::uint32_t items, float radius) {
        SprinkleTypeRecord t;
        t.hFileName = g_pLTServer->MakeEngineString(file);
        t.hSkinName = g_pLTServer->MakeEngineString("skin.dtx");
        t.itemCount = items;
        t.spriteSize = 32;
        t.spawnRadius = radius;
        t.colour1 = {255, 0, 0};
        t.colour2 = {255, 0, 0};
        return t;
    }
    // Unlike MakeEmitter this returns the effect even when it was refused, with the outcome in ok.
    // The record's strings are released once the effect has read them, so a record serves for one
    // call.
    std::unique_ptr<SprinklesFX> Make(SprinklesCreateRecord& record, bool* ok) {
        engine::MessageWriter* w = host::NewMessageWriter();
        record.Write(w);
        engine::MessageReader* r = w->ToReader();
        auto fx = std::make_unique<SprinklesFX>();
        *ok = fx->InitFromMessage(server, r) && fx->CreateObject(g_pLTClient);
        r->Release();
        w->Release();
        record.ReleaseStrings(g_pLTClient);
        return fx;
    }
    engine::HOBJECT local = engine::kNullObject;
};

TEST_F(SprinklesTest, KindsAreModelsWhenTheNameHoldsLtbInAnyCase) {
    SprinklesCreateRecord record;
    record.typeCount = 2;
    record.types[0] = Kind("Props\\leaf.ltb", 4, 100);
    record.types[1] = Kind("Sprites\\petal.dtx", 6, 100);
    bool ok = false;
    auto fx = Make(record, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(fx->KindCount(), 2u);
    const SprinklesFX::Kind& models = fx->GetKind(0);
    const SprinklesFX::Kind& sprites = fx->GetKind(1);
    EXPECT_TRUE(models.isModel);
    EXPECT_FALSE(sprites.isModel);
    ASSERT_NE(engine->Object(models.items[0].object), nullptr);
    EXPECT_EQ(engine->Object(models.items[0].object)->fileName, "Props\\leaf.ltb");
    EXPECT_EQ(engine->Object(models.items[0].object)->flags[0], 0x200u); // spawned, then hidden
    ASSERT_NE(sprites.system, 0u);
    EXPECT_EQ(Host().particleSystems[sprites.system].texture, "Sprites\\petal.dtx");
    EXPECT_FLOAT_EQ(Host().particleSystems[sprites.system].radius, 2.0f);
    EXPECT_EQ(Particles(sprites.system), 6u);
    EXPECT_EQ(models.hidden.size(), 4u);

    // Most hidden items come out around the player; the rest stay hidden.
    Frame();
    ASSERT_TRUE(fx->Update());
    // Items move between the two lists and none is lost or added, so the sizes keep summing to the
    // item count however many came out.
    EXPECT_EQ(models.hidden.size() + models.visible.size(), 4u);
    EXPECT_EQ(sprites.hidden.size() + sprites.visible.size(), 6u);

    fx.reset();
    EXPECT_EQ(CountObjects(1), 1u); // only the local player's model is left
    EXPECT_EQ(CountObjects(6), 0u);
}

TEST_F(SprinklesTest, KindCountsOfEightOrMoreAndHugeItemCountsAreRefused) {
    for (std::uint32_t count : {8u, 9u, 100u}) {
        SprinklesCreateRecord record;
        record.typeCount = count;
        bool ok = true;
        auto fx = Make(record, &ok);
        EXPECT_FALSE(ok) << count;
        EXPECT_TRUE(Logged("SprinklesFX::Init, too many FX types (" + std::to_string(count) + ")")) << count;
    }
    SprinklesCreateRecord seven;
    seven.typeCount = 7;
    for (int i = 0; i < 7; ++i) seven.types[i] = Kind("Sprites\\p.dtx", 1, 50);
    bool ok = false;
    auto fx = Make(seven, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fx->KindCount(), 7u);
    fx.reset();

    // An item count beyond the limit fails the effect before anything is made for that kind.
    for (std::uint32_t items : {SprinklesFX::kMaxItemsPerKind + 1, 0xFFFFFFFFu}) {
        SprinklesCreateRecord record;
        record.typeCount = 2;
        record.types[0] = Kind("Sprites\\p.dtx", 3, 50);
        // The bad count sits in the second kind, after a valid first one, so the whole effect has
        // to fail even though an earlier kind was fine.
        record.types[1] = Kind("Sprites\\p.dtx", items, 50);
        bool made = true;
        auto refused = Make(record, &made);
        EXPECT_FALSE(made) << items;
        EXPECT_TRUE(Logged("SprinklesFX::Init, too many items (" + std::to_string(items) + ")")) << items;
    }
}

TEST_F(SprinklesTest, ItemsFadeWithDistanceAndHideBeyondTheRadius) {
    SprinklesCreateRecord record;
    record.typeCount = 1;
    record.types[0] = Kind("Props\\LEAF.LTB", 3, 100);
    bool ok = false;
    auto fx = Make(record, &ok);
    ASSERT_TRUE(ok);
    const SprinklesFX::Kind& kind = fx->GetKind(0);
    // Whether a hidden item comes out is left to chance, so several updates are allowed before the
    // test gives up.
    for (int i = 0; i < 20 && kind.visible.empty(); ++i) ASSERT_TRUE(fx->Update());
    ASSERT_FALSE(kind.visible.empty());
    const std::uint32_t index = kind.visible.front();
    const engine::HOBJECT item = kind.items[index].object;
    EXPECT_EQ(Flags(item, 0) & 1, 1u);
    const engine::LTVector at{10, 20, 30};
    g_pLTClient->MoveObjectTo(item, at, 0);

    // At exactly the radius: visible with alpha 0 (no drift, so the item stays where it is).
    g_pLTClient->MoveObjectTo(local, {at.x + 100, at.y, at.z}, 0);
    ASSERT_TRUE(fx->Update());
    // Alpha starts at 1 so that a query that wrote nothing would fail the check for 0.
    float r = 0, g = 0, b = 0, a = 1;
    g_pLTClient->QueryObjectTint(item, &r, &g, &b, &a);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_EQ(Flags(item, 0) & 1, 1u);
    EXPECT_NE(std::find(kind.visible.begin(), kind.visible.end(), index), kind.visible.end());

    // Beyond it: hidden and back on the hidden list.
    g_pLTClient->MoveObjectTo(local, {at.x + 101, at.y, at.z}, 0);
    // At distance 101 the item is past the radius of 100. The same Update that hides it must not
    // bring it out again, or the checks below would fail.
    ASSERT_TRUE(fx->Update());
    EXPECT_EQ(Flags(item, 0) & 1, 0u);
    EXPECT_NE(std::find(kind.hidden.begin(), kind.hidden.end(), index), kind.hidden.end());
}

} // namespace
} // namespace shellcore
