/*
 * Feeds hand-written creation messages to the special effect manager and checks which effects come
 * out, with what content, and when they go away. A message starts with a type byte, and the rest
 * is written by the record of that type, so writer and reader are tested against each other. All
 * effects in a test hang on one spawned object, and the manager keeps them in one list per type.
 * Removing that object only marks the end of its effects; they leave the list at the next engine
 * frame and manager update.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/BitMessage.h"
#include "scene/SFXMgr.h"
#include "scene/sfx/SmokeEmitterFX.h"
#include "scene/sfx/SnowFX.h"
#include "scene/sfx/SprinklesFX.h"
#include "scene/sfx/VolumeEffectFX.h"
#include "world/SceneEffectsFixture.h"

namespace shellcore {
namespace {

class SceneEffectMessagesTest : public SceneEffectsTest {
protected:
    void SetUp() override {
        SceneEffectsTest::SetUp();
        manager = std::make_unique<SFXMgr>(g_pLTClient);
        object = Spawn(1, {0, 0, 0});
    }
    void TearDown() override {
        // The manager was built on the client and its effects have objects there, so it goes
        // before the base class shuts the host down.
        manager.reset();
        SceneEffectsTest::TearDown();
    }
    // The returned pointer belongs to the manager and must not be deleted by the caller; it is
    // null when the message is refused.
    SpecialFXBase* Create(std::uint8_t type, const std::function<void(engine::MessageWriter&)>& fill) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(type, 8);
        fill(*w);
        engine::MessageReader* r = w->ToReader();
        SpecialFXBase* fx = manager->CreateFromMessage(object, r);
        r->Release();
        w->Release();
        return fx;
    }
    SpecialFXBase* Snow() {
        return Create(48, [](engine::MessageWriter& w) {
            SnowCreateStruct cs;
            cs.halfSize = {256, 64, 256};
            cs.hTexture = g_pLTServer->MakeEngineString("SFX\\Snow.dtx");
            cs.Write(&w);
            // The handle was made here and is released here, after Write has put the string into
            // the message.
            g_pLTServer->ReleaseEngineString(cs.hTexture);
        });
    }

    std::unique_ptr<SFXMgr> manager;
    engine::HOBJECT object = engine::kNullObject;
};

TEST_F(SceneEffectMessagesTest, EachTypeDecodesFromItsMessage) {
    SpecialFXBase* snow = Snow();
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->GetSFXID(), 48u);
    EXPECT_EQ(static_cast<SnowFX*>(snow)->Cells().size(), 1u);
    // The half size of 256 by 64 by 256 gives a single cell holding 128 flakes.
    EXPECT_EQ(static_cast<SnowFX*>(snow)->Cells()[0].flakeCount, 128u);

    SpecialFXBase* volume = Create(54, [](engine::MessageWriter& w) {
        VolumeEffectCreateStruct cs;
        cs.halfSize = {50, 50, 50};
        cs.Write(&w);
    });
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetSFXID(), 54u);
    // Unlike snow, a volume effect has no cells yet right after its creation.
    EXPECT_TRUE(static_cast<VolumeEffectFX*>(volume)->Cells().empty());

    SpecialFXBase* smoke = Create(35, [](engine::MessageWriter& w) {
        SmokeCreateRecord r;
        r.travelDistance = 100;
        r.speed = 50;
        r.particlesPerEmission = 3;
        r.Write(&w);
    });
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->GetSFXID(), 35u);
    EXPECT_NE(static_cast<SmokeEmitterFX*>(smoke)->Smoke().GetObject(), 0u);

    SpecialFXBase* sprinkles = Create(29, [](engine::MessageWriter& w) {
        SprinklesCreateRecord r;
        r.typeCount = 1;
        r.types[0].hFileName = g_pLTServer->MakeEngineString("Sprites\\leaf.dtx");
        r.types[0].itemCount = 3;
        r.Write(&w);
        r.ReleaseStrings(g_pLTClient);
    });
    ASSERT_NE(sprinkles, nullptr);
    EXPECT_EQ(sprinkles->GetSFXID(), 29u);

    // A refused message leaves nothing behind: a smoke emitter of speed 0, sprinkles of eight kinds.
    EXPECT_EQ(Create(35, [](engine::MessageWriter& w) { SmokeCreateRecord().Write(&w); }), nullptr);
    EXPECT_EQ(Create(29, [](engine::MessageWriter& w) { w.PutBits(8, 32); }), nullptr);
    for (std::uint32_t type : {29u, 35u, 48u, 54u}) EXPECT_EQ(manager->GetList(type)->Count(), 1u) << type;
}

TEST_F(SceneEffectMessagesTest, RemovingTheObjectEndsItsSnowAtTheNextFrame) {
    SpecialFXBase* snow = Snow();
    ASSERT_NE(snow, nullptr);
    engine->RunFrame();
    // Runs after the engine frame; the cell counts as active and its draw object exists only from
    // here on.
    manager->Update();
    ASSERT_EQ(static_cast<SnowFX*>(snow)->ActiveCellCount(), 1u);
    EXPECT_EQ(CountObjects(11), 1u);
    ASSERT_EQ(manager->FindSFX(48, object), snow);

    manager->OnObjectRemoved(object);
    // Still listed, as the removal takes effect in the update below and not inside the call.
    EXPECT_EQ(manager->GetList(48)->Count(), 1u);
    engine->RunFrame();
    manager->Update();
    EXPECT_EQ(manager->GetList(48)->Count(), 0u);
    // Its draw object went back to the idle list and was deleted with it.
    EXPECT_EQ(CountObjects(11), 0u);
    EXPECT_EQ(SnowFX::IdleObjectCount(), 0u);
}

} // namespace
} // namespace shellcore
