/*
 * Builds effect messages bit by bit, hands them to a CClientFXMgr and checks which instances it
 * starts, refuses or stops. The fixture loads the groups Glow and Fade and spawns an owner with
 * named nodes. A helper for each kind of message lists its fields and passes them to Send, which
 * adds the form number, turns the writer into a reader and calls HandleFxMessage. The fields carry
 * no labels, so their order and widths here must match what the handler reads.
 */
#include <functional>

#include "effects/EffectsFixture.h"
#include "host/BitMessage.h"

namespace effects {
namespace {

// Sends the raw bits of the float, so the value arrives without rounding.
void PutFloat(engine::MessageWriter& w, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    w.PutBits(bits, 32);
}

class FxMessagesTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // Glow and Fade differ only in the fade time of 0.5 s, which the stop test uses.
        WriteBinary("Msg.fxf", {{"Glow", 1000, {Marker(1, 0, 1)}},
                                {"Fade", 1000, {Marker(1, 0, 1, {Floats("FadeTime", 2, {0.5f})})}}});
        ASSERT_TRUE(LoadDb());
        fx = std::make_unique<CClientFXMgr>(g_pLTClient);
        fx->SetCamera(camera);
        owner = Spawn({10, 0, 0});
        host::HostObject* o = engine->Object(owner);
        auto node = [](float kind) {
            std::vector<float> info(12, 0.0f);
            info[9] = kind;
            return info;
        };
        // The names differ in case and the kinds in value, so the tests can tell a match in any
        // case from an exact one, and a match on the name alone from one that also looks at the
        // kind.
        o->nodes = {{"Bip01 L Hand", node(5)}, {"bip01 r hand", node(6)}, {"HandBag", node(3)}, {"Head", node(5)}};
    }
    void TearDown() override {
        // The manager goes before the base class unloads the database and clears the engine
        // pointers.
        fx.reset();
        EffectsTest::TearDown();
    }
    // A special-effect message: the form number, then what fill writes.
    void Send(std::uint32_t form, const std::function<void(engine::MessageWriter&)>& fill, engine::HOBJECT object = 0) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(form, 8);
        fill(*w);
        engine::MessageReader* r = w->ToReader();
        // Object 0 stands for the owner.
        fx->HandleFxMessage(object ? object : owner, r);
        r->Release();
        w->Release();
    }
    void Create100(const char* name, std::uint32_t flags) {
        Send(100, [&](engine::MessageWriter& w) {
            w.PutText(name);
            w.PutBits(flags, 32);
            w.PutBits(0, 8);
        });
    }
    void Create101(const char* name, std::uint32_t flags, const char* node, engine::HOBJECT parent,
                   bool hasParent = true) {
        Send(101, [&](engine::MessageWriter& w) {
            w.PutText(name);
            w.PutBits(flags, 32);
            // The first three numbers are the position; a test below expects y to be 2.
            for (float v : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f}) PutFloat(w, v);
            w.PutBits(hasParent ? 1 : 0, 1);
            // Written even when the bit before it is 0, so the fields after it keep their places.
            w.PutObject(parent);
            w.PutBits(0, 8);
            // After a 0 the message ends; after a 1 come the node text and two numbers, which the
            // instance keeps as nodeValue1 and nodeValue2.
            w.PutBits(node ? 1 : 0, 8);
            if (node) {
                w.PutText(node);
                w.PutBits(11, 32);
                w.PutBits(22, 32);
            }
        });
    }
    void NodeForm(std::uint32_t form, const char* name, const char* node) {
        Send(form, [&](engine::MessageWriter& w) {
            w.PutObject(owner);
            w.PutText(name);
            w.PutText(node);
        });
    }
    void Stop102(const char* name, std::uint32_t leaveBehind) {
        Send(102, [&](engine::MessageWriter& w) {
            w.PutText(name);
            w.PutObject(owner);
            w.PutBits(0, 8);
            w.PutBits(leaveBehind, 32);
        });
    }
    // Counts both lists, so a new instance is seen whether it is active or still pending.
    std::size_t Count() const { return fx->ActiveList().size() + fx->PendingList().size(); }

    std::unique_ptr<CClientFXMgr> fx;
    engine::HOBJECT owner = 0;
};

TEST_F(FxMessagesTest, CreateOnAnObject) {
    Create100("Glow", ClientFXCreateRecord::kLoop);
    ASSERT_EQ(Count(), 1u);
    const ClientFXInstance* instance = fx->ActiveList().front();
    EXPECT_EQ(instance->parent, owner);
    EXPECT_FLOAT_EQ(instance->position.x, 10.0f);
    EXPECT_TRUE(instance->started);
    // The same loop on the same owner is refused even when the name is written in another case.
    Create100("GLOW", ClientFXCreateRecord::kLoop);
    EXPECT_EQ(Count(), 1u);
    EXPECT_TRUE(Logged("FindLoopFx duplicate name = GLOW"));
    // Beyond the distance: ignored unless camera relative.
    fx->SetDistanceLevel(0);
    g_pLTClient->MoveObjectTo(owner, {3000, 0, 0}, 0);
    Create100("Glow", 0);
    EXPECT_EQ(Count(), 1u);
    Create100("Glow", ClientFXCreateRecord::kCameraRelative);
    EXPECT_EQ(Count(), 2u);
    // An object the server has not switched on (no 0x200) gets an instance that has not started.
    g_pLTClient->MoveObjectTo(owner, {0, 0, 0}, 0);
    g_pLTCommon->ChangeObjectFlags(owner, 2, 0, 0x200);
    Create100("Glow", 0);
    ASSERT_EQ(Count(), 3u);
    EXPECT_FALSE(fx->ActiveList().back()->started);
    EXPECT_FALSE(fx->ActiveList().back()->effects.front().object->state & engine::FxBaseObject::kActive);
    // The owner still lacks 0x200, so this flag alone makes the instance start.
    Create100("Glow", ClientFXCreateRecord::kKeepStarted);
    EXPECT_TRUE(fx->ActiveList().back()->started);
}

TEST_F(FxMessagesTest, CreateAtAPlaceOnUpperCasedNodes) {
    Create101("Glow", 0, nullptr, 0, false);
    ASSERT_EQ(Count(), 1u);
    EXPECT_FLOAT_EQ(fx->ActiveList().front()->position.y, 2.0f);
    // Clears the list, so that the counts of 0 below prove that nothing was created.
    fx->StopAll();
    Create101("Glow", 0, nullptr, 0, true); // the parent is gone
    EXPECT_EQ(Count(), 0u);
    Create101("Glow", 0, "hand", owner); // node texts are compared with upper-cased names
    EXPECT_EQ(Count(), 0u);
    Create101("Glow", 0, "HAND", owner); // both hands; the bag is not a 5 or 6 node
    ASSERT_EQ(Count(), 2u);
    for (const ClientFXInstance* instance : fx->ActiveList()) {
        // The flags were 0, yet instances placed on nodes loop.
        EXPECT_TRUE(instance->looping);
        EXPECT_EQ(instance->nodeValue1, 11u);
        EXPECT_EQ(instance->nodeValue2, 22u);
        // Matches "Hand" and "hand" but not "HAND": the instance keeps the node name as the model
        // spells it.
        EXPECT_NE(std::string(instance->nodeName).find("and"), std::string::npos) << instance->nodeName;
    }
    EXPECT_NE(fx->FindLoopFx("Glow", owner, "HAND"), nullptr);
    Create101("Glow", ClientFXCreateRecord::kLoop, "HAND", owner); // already looping there
    EXPECT_EQ(Count(), 2u);
}

TEST_F(FxMessagesTest, NodeFormsMatchNamesAsTheyAre) {
    NodeForm(103, "Glow", "hand");
    ASSERT_EQ(Count(), 1u); // only "bip01 r hand"
    EXPECT_NE(fx->FindLoopFx("Glow", owner, "bip01 r hand"), nullptr);
    // Glow already loops on that node, so the count stays at 1.
    NodeForm(103, "Glow", "hand");
    EXPECT_EQ(Count(), 1u);
    // This form ignores the node kind, so HandBag counts too: 1 + 2 = 3.
    NodeForm(103, "Glow", "Hand"); // "Bip01 L Hand" and "HandBag"
    EXPECT_EQ(Count(), 3u);
    NodeForm(104, "Glow", "Nothing");
    Frame(*fx);
    EXPECT_EQ(fx->ActiveList().size(), 3u);
    // No Glow runs on Head itself; it is enough that the owner has such a node.
    NodeForm(104, "Glow", "Head"); // any node that matches stops every instance of the group
    Frame(*fx);
    EXPECT_TRUE(fx->ActiveList().empty());
}

TEST_F(FxMessagesTest, StopWithAndWithoutLeaveBehind) {
    Create100("Fade", ClientFXCreateRecord::kLoop);
    Frame(*fx);
    Stop102("Fade", 1);
    // With leave-behind the instance stays active and keeps its mark, but no longer counts as a
    // loop.
    ASSERT_EQ(fx->ActiveList().size(), 1u);
    EXPECT_NE(fx->ActiveList().front()->leaveBehind, 0u);
    EXPECT_EQ(fx->LoopCount(), 0u);
    fx->StopAll();
    Create100("Fade", ClientFXCreateRecord::kLoop);
    Frame(*fx);
    Stop102("Fade", 0);
    // Without leave-behind the effects go at once, while the empty instance stays listed until the
    // next frame.
    EXPECT_TRUE(fx->ActiveList().front()->effects.empty());
    Frame(*fx);
    EXPECT_TRUE(fx->ActiveList().empty());
}

TEST_F(FxMessagesTest, UnknownFormReadsNothingMore) {
    // Built by hand because Send releases the reader before the test could look at what is left in
    // it.
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutBits(99, 8);
    w->PutBits(0xABCD, 32);
    engine::MessageReader* r = w->ToReader();
    fx->HandleFxMessage(owner, r);
    // The value is still there, so the handler took only the 8 bits of the form number.
    EXPECT_EQ(r->TakeBits(32), 0xABCDu);
    EXPECT_EQ(Count(), 0u);
    r->Release();
    w->Release();
}

} // namespace
} // namespace effects
