/*
 * Plays small effect groups through the client effect manager on a stepped clock of 0.125 s a
 * frame and checks what is visible, which instances are alive and where their clocks stand. The
 * groups are written to a text file and loaded into the effect database, and CreateFx turns a
 * record naming one of them into an instance. An instance goes to the active list or waits in the
 * pending list until the next frame. Instances come from a pool that the managers share, so a
 * pointer is good only until its instance is released, and the tests read object handles before
 * that.
 */
#include <cmath>

#include "effects/EffectsFixture.h"
#include "scene/ClientFXInstancePool.h"

namespace effects {
namespace {

// Each test gets a world manager with a camera and the groups written in SetUp. The tests refer to
// those groups by name, so a changed time or property there shifts the expected frames here.
class ManagerTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // The Starter effect asks for the group in its "Group" property when it starts. The
        // Fallback effect below refuses to start and names the group to play in its place.
        TEffect starter;
        starter.type = "Starter";
        starter.id = 1;
        starter.end = 1;
        starter.props = {Text("Group", "Blink")};
        TEffect fallback;
        fallback.type = "Fallback";
        fallback.id = 1;
        fallback.end = 1;
        fallback.props = {Text("Replacement", "Blink")};
        // A group is its name, its phase length in milliseconds and its effects, whose start and
        // end are in seconds. Blink thus has a phase of 2 s and shows its marker from 0.5 s to 1.0
        // s.
        WriteText(
            "Test.fxf",
            {{"Blink", 2000, {Marker(1, 0.5f, 1.0f)}},
             {"Span", 2000, {Marker(1, 0, 2)}},
             {"SpanOffset", 2000, {Marker(1, 0, 2, {Floats("MaxStartOffset", 2, {0.5f})})}},
             {"Fade", 1000, {Marker(1, 0, 1, {Floats("FadeTime", 2, {0.5f})})}},
             {"Starter", 1000, {starter}},
             {"Fallback", 1000, {fallback}},
             {"Zero", 0, {Marker(1, 0, 0)}},
             {"Far", 1000, {Marker(1, 0, 1)}},
             {"NearOnly",
              1000,
              {Marker(1, 0, 1), Marker(2, 0, 1, {Text("DisableAtDist", "1"), Floats("VisibleDistance", 2, {500})})}},
             {"Wide",
              1000,
              {Marker(1, 0, 1), Marker(2, 0, 1, {Text("DisableAtDist", "1"), Floats("VisibleDistance", 2, {3000})})}},
             {"Wild",
              1,
              {Marker(1, std::nanf(""), 1e30f,
                      {Floats("MaxStartOffset", 2, {1e30f}), Floats("StartOffsetInterval", 2, {0.001f})})}},
             {"Detail",
              1000,
              {Marker(1, 0, 1, {Int("DetailLevel", 1)}), Marker(2, 0, 1, {Int("DetailLevel", 2)}),
               Marker(3, 0, 1, {Int("DetailLevel", 9)})}}});
        // The groups have to be in the database before anything is played. If loading fails, the
        // test body is skipped and fx stays null, which TearDown can handle.
        ASSERT_TRUE(LoadDb());
        fx = std::make_unique<CClientFXMgr>(g_pLTClient);
        fx->SetCamera(camera);
    }
    void TearDown() override {
        // The manager goes first, while the client and the engine objects its instances use still
        // exist.
        fx.reset();
        EffectsTest::TearDown();
    }
    ClientFXInstance* Play(const char* name, std::uint32_t flags = 0, engine::LTVector at = {}) {
        return fx->CreateFx(ClientFXCreateRecord(name, flags, at, engine::LTRotation()), true);
    }
    // Returns 0 for an instance without effects, but the instance itself must not be null. Take
    // the handle while the instance is alive: it can still be looked up in the engine afterwards,
    // the instance can't be read any more.
    static engine::HOBJECT MarkerOf(const ClientFXInstance* instance) {
        return instance->effects.empty() ? 0 : instance->effects.front().object->object;
    }
    std::unique_ptr<CClientFXMgr> fx;
};

TEST_F(ManagerTest, EffectShowsFromItsStartToItsEndAndTheInstanceEnds) {
    ClientFXInstance* instance = Play("Blink");
    ASSERT_TRUE(instance);
    const engine::HOBJECT marker = MarkerOf(instance);
    EXPECT_FALSE(Visible(marker));
    std::string seen;
    // The loop stops when the active list empties, so the 'x' is written once. Frames 1 to 3 (up
    // to 0.375 s) are hidden, 4 to 7 visible, and frame 8 reaches 1.0 s. Without the loop flag the
    // instance ends with its last effect and doesn't wait for the rest of the 2 s phase.
    for (int frame = 1; frame <= 10 && !fx->ActiveList().empty(); ++frame) {
        Frame(*fx);
        ASSERT_FLOAT_EQ(g_pLTClient->GetFrameDuration(), 0.125f);
        seen += fx->ActiveList().empty() ? 'x' : Visible(marker) ? '#' : '.';
    }
    // 0.125 s a frame: visible from 0.5 s, gone at 1.0 s.
    EXPECT_EQ(seen, "...####x");
    EXPECT_EQ(engine->Object(marker), nullptr);
}

TEST_F(ManagerTest, LoopingGroupRestartsItsEffectEveryPhase) {
    ClientFXInstance* instance = Play("Blink", ClientFXCreateRecord::kLoop);
    const engine::HOBJECT marker = MarkerOf(instance);
    std::string seen;
    for (int frame = 1; frame <= 40; ++frame) {
        Frame(*fx);
        seen += Visible(marker) ? '#' : '.';
    }
    // One phase is 2 s / 0.125 s = 16 frames: 3 hidden, 4 shown, 9 hidden. Forty frames make two
    // and a half phases. The handle was read once at the start, so the restarts reuse the same
    // engine object.
    EXPECT_EQ(seen, std::string("...####.........") + "...####........." + "...####.");
    ASSERT_EQ(fx->ActiveList().size(), 1u);
    fx->ShutdownInstance(instance, false);
    Frame(*fx);
    EXPECT_TRUE(fx->ActiveList().empty());
}

TEST_F(ManagerTest, SpanningEffectOfALoopNeverShutsDownAndWrapsItsClock) {
    ClientFXInstance* plain = Play("Span", ClientFXCreateRecord::kLoop);
    ClientFXInstance* offset = Play("SpanOffset", ClientFXCreateRecord::kLoop);
    engine::FxBaseObject* a = plain->effects.front().object;
    engine::FxBaseObject* b = offset->effects.front().object;
    EXPECT_FLOAT_EQ(b->elapsed, 0.5f); // the start offset ran at once
    // Sixteen frames are exactly one 2 s phase. The effects fill the whole phase, so the last
    // frame is the one where an ordinary effect would reach its end and shut down.
    for (int frame = 1; frame <= 16; ++frame) {
        Frame(*fx);
        ASSERT_FALSE(a->state & engine::FxBaseObject::kShuttingDown);
        ASSERT_TRUE(Visible(a->object));
    }
    EXPECT_FLOAT_EQ(a->elapsed, 0.0f);
    EXPECT_FLOAT_EQ(b->elapsed, 0.5f); // 2.5 s wrapped by the 2 s lifetime
    // One more frame shows that the clock runs on from the wrapped value.
    Frame(*fx);
    EXPECT_FLOAT_EQ(a->elapsed, 0.125f);
}

TEST_F(ManagerTest, LeaveBehindFadesOutWhereTheParentStoodPlainShutdownVanishes) {
    const engine::HOBJECT parent = Spawn({100, 0, 0});
    ClientFXCreateRecord record("Fade", ClientFXCreateRecord::kLoop, {}, {});
    record.parent = parent;
    ClientFXInstance* kept = fx->CreateFx(record, true);
    ClientFXInstance* dropped = fx->CreateFx(record, true);
    Frame(*fx);
    const engine::HOBJECT marker = MarkerOf(kept);
    // Without leave-behind the effects are gone inside the call, before any frame runs.
    fx->ShutdownInstance(dropped, false);
    EXPECT_TRUE(dropped->effects.empty());
    fx->ShutdownInstance(kept, true);
    ASSERT_NE(kept->leaveBehind, 0u);
    const engine::HOBJECT leftBehind = kept->leaveBehind;
    EXPECT_EQ(kept->parent, leftBehind);
    g_pLTClient->MoveObjectTo(parent, {500, 0, 0}, 0);
    Frame(*fx);
    ASSERT_EQ(fx->ActiveList().size(), 1u);
    EXPECT_FLOAT_EQ(engine->Object(marker)->position.x, 100.0f);
    for (int frame = 0; frame < 4; ++frame) Frame(*fx); // the 0.5 s fade
    EXPECT_TRUE(fx->ActiveList().empty());
    // The left-behind object belongs to the manager and goes with the instance. The parent belongs
    // to the caller and must survive.
    EXPECT_EQ(engine->Object(leftBehind), nullptr);
    EXPECT_NE(engine->Object(parent), nullptr);
}

TEST_F(ManagerTest, GroupsStartedByEffectsWaitInThePendingList) {
    ClientFXInstance* starter = Play("Starter");
    ASSERT_TRUE(starter);
    // The starter spans its phase: it starts, and asks for "Blink", while its instance is made.
    ASSERT_EQ(fx->PendingList().size(), 1u);
    EXPECT_EQ(fx->ActiveList().size(), 1u);
    EXPECT_STREQ(fx->PendingList().front()->group->name, "Blink");
    // The next update moves the waiting group into the active list beside the one that asked for
    // it.
    Frame(*fx);
    EXPECT_TRUE(fx->PendingList().empty());
    EXPECT_EQ(fx->ActiveList().size(), 2u);
}

TEST_F(ManagerTest, EffectThatRefusesToStartPlaysItsReplacementUnlessTheFlagForbidsIt) {
    ClientFXInstance* instance = Play("Fallback");
    ASSERT_TRUE(instance);
    // The refused effect still yields an instance, only an empty one. The replacement is an
    // instance of its own and is active at once, which makes two.
    EXPECT_TRUE(instance->effects.empty());
    ASSERT_EQ(fx->ActiveList().size(), 2u);
    EXPECT_STREQ(fx->ActiveList().back()->group->name, "Blink");
    fx->StopAll();
    Play("Fallback", ClientFXCreateRecord::kNoReplacement);
    EXPECT_EQ(fx->ActiveList().size(), 1u);
    // The journal must hold a line that begins with "Fallback" and mentions "Term": an effect that
    // refused to start is still terminated.
    const auto journal = Journal();
    EXPECT_NE(std::find_if(journal.begin(), journal.end(),
                           [](const std::string& l) { return l.find("Fallback") == 0 && l.find("Term") != l.npos; }),
              journal.end());
}

TEST_F(ManagerTest, ZeroPhaseAdvancesAsOneStep) {
    ClientFXInstance* once = Play("Zero");
    ASSERT_TRUE(once);
    // Any frame is longer than a phase of zero, so a single play is over after one. The looping
    // one below has to survive, and its frames have to return, although there is no length to wrap
    // the clock by.
    Frame(*fx);
    EXPECT_TRUE(fx->ActiveList().empty());
    Play("Zero", ClientFXCreateRecord::kLoop);
    for (int frame = 0; frame < 3; ++frame) Frame(*fx);
    EXPECT_EQ(fx->ActiveList().size(), 1u);
}

TEST_F(ManagerTest, DistanceCulling) {
    struct Case {
        const char* group;
        std::int32_t level;
        float distance;
        bool suspended;
    };
    // Wide and NearOnly differ in the VisibleDistance of their second effect, 3000 against 500: at
    // level 0 and 2500 away the first stays and the second is suspended, while at 1500 both stay.
    // Far at 3500 stays on level 1 although that level's limit is 3000, so the limit alone isn't
    // the exact border.
    const Case cases[] = {
        {"Far", 1, 3500, false},      {"Far", 1, 36000, true},  {"Wide", 0, 2500, false}, {"NearOnly", 0, 2500, true},
        {"NearOnly", 0, 1500, false}, {"Wide", 0, 1500, false}, {"Far", 2, 5999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " at " + std::to_string(c.distance));
        // Each case starts from an empty manager and sets the level before playing, so the one
        // instance is judged by that level alone.
        fx->StopAll();
        fx->SetDistanceLevel(c.level);
        ClientFXInstance* instance = Play(c.group, ClientFXCreateRecord::kLoop, {c.distance, 0, 0});
        Frame(*fx);
        EXPECT_EQ(instance->suspended, c.suspended);
        EXPECT_EQ(Visible(MarkerOf(instance)), !c.suspended);
    }
    // Camera-relative instances are never culled.
    fx->StopAll();
    ClientFXInstance* relative = Play("Far", ClientFXCreateRecord::kCameraRelative, {90000, 0, 0});
    Frame(*fx);
    EXPECT_FALSE(relative->suspended);
    // SetDistanceLevel stores the level. ApplyDistanceLevel changes just the limit in use, to 6000
    // squared, and leaves the stored 1 for RestoreDistanceLevel to return to, 3000 squared.
    fx->SetDistanceLevel(1);
    fx->ApplyDistanceLevel(2);
    EXPECT_FLOAT_EQ(fx->GetMaxDistanceSquared(), 36000000.0f);
    EXPECT_EQ(fx->GetDistanceLevel(), 1);
    fx->RestoreDistanceLevel();
    EXPECT_FLOAT_EQ(fx->GetMaxDistanceSquared(), 9000000.0f);
}

TEST_F(ManagerTest, PauseFxSuspendsEveryInstanceUntilItIsZeroAgain) {
    ClientFXInstance* instance = Play("Span", ClientFXCreateRecord::kLoop);
    Frame(*fx);
    // The clock is compared after a paused frame: a pause must not use up effect time, so the
    // group goes on from where it stopped.
    const float before = instance->elapsed;
    g_pLTClient->ExecuteConsoleLine("PauseFx 1");
    Frame(*fx);
    EXPECT_TRUE(instance->suspended);
    EXPECT_FALSE(Visible(MarkerOf(instance)));
    EXPECT_FLOAT_EQ(instance->elapsed, before); // the clock stands still
    g_pLTClient->ExecuteConsoleLine("PauseFx 0");
    Frame(*fx);
    EXPECT_FALSE(instance->suspended);
    EXPECT_TRUE(Visible(MarkerOf(instance)));
}

TEST_F(ManagerTest, WildTimesFromAFileNeitherHangNorStopTheClock) {
    ClientFXInstance* instance = Play("Wild", ClientFXCreateRecord::kLoop);
    ASSERT_TRUE(instance);
    // The start that is not a number becomes 0 and the end of 1e30 is cut to the phase of 1 ms.
    // The start offset, 1e30 in steps of 0.001, must be bounded as well, or stepping through it
    // would practically not end.
    const FxData& data = *instance->effects.front().data;
    EXPECT_FLOAT_EQ(data.startTime, 0.0f);
    EXPECT_FLOAT_EQ(data.endTime, 0.001f);
    // A frame of 0.125 s covers 125 phases of 1 ms, and the clock must still end up inside one
    // phase.
    Frame(*fx);
    EXPECT_LT(instance->elapsed, 0.001f);
    EXPECT_EQ(fx->ActiveList().size(), 1u);
}

TEST_F(ManagerTest, DetailTableDecidesWhichEffectsAreMade) {
    // The row is the effect's DetailLevel and the column the manager's level: 0 is made at every
    // level, 1 at level 2 alone, 4 at levels 1 and 2. A value outside the table, like 9, is let
    // through.
    const int table[7][3] = {{1, 1, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 0}, {1, 0, 1}};
    for (int d = 0; d < 7; ++d)
        for (int level = 0; level < 3; ++level) EXPECT_EQ(ClientFX_DetailAllows(d, level), table[d][level] == 1);
    EXPECT_TRUE(ClientFX_DetailAllows(9, 0));
    // Levels are held between 0 and 2, so 7 becomes 2 and -3 becomes 0. The level is set before
    // each Play because it decides which effects are made, not which are shown later.
    fx->SetDetailLevel(7);
    EXPECT_EQ(fx->GetDetailLevel(), 2);
    EXPECT_EQ(Play("Detail")->effects.size(), 2u); // detail 1 and 9
    fx->SetDetailLevel(1);
    EXPECT_EQ(Play("Detail")->effects.size(), 2u); // detail 2 and 9
    fx->SetDetailLevel(-3);
    EXPECT_EQ(fx->GetDetailLevel(), 0);
    EXPECT_EQ(Play("Detail")->effects.size(), 1u);
}

TEST_F(ManagerTest, LoopTableIgnoresCaseAndForgetsReleasedInstances) {
    const engine::HOBJECT owner = Spawn({0, 0, 0});
    ClientFXCreateRecord record("Blink", ClientFXCreateRecord::kLoop, {}, {});
    record.parent = owner;
    ClientFXInstance* instance = fx->CreateFx(record, true);
    fx->AddLoopFx(instance, "Blink", "hand");
    EXPECT_EQ(fx->FindLoopFx("BLINK", owner, "HAND"), instance);
    // The owner is part of the key: the same names under another object handle find nothing.
    EXPECT_EQ(fx->FindLoopFx("BLINK", owner + 1, "HAND"), nullptr);
    // Stopped by name (the loop entry stays until the instance is released).
    fx->StopFxByName("Blink", owner, "", false);
    Frame(*fx);
    EXPECT_TRUE(fx->ActiveList().empty());
    // The frame released the instance, and its loop entry went with it.
    EXPECT_EQ(fx->LoopCount(), 0u);
    // A later instance in the same pool slot is not found under the old key.
    ClientFXInstance* reuse = fx->CreateFx(record, true);
    // The same address comes back from the pool. An entry left under the old key would now point
    // at this unrelated instance, which the next check rules out.
    EXPECT_EQ(reuse, instance);
    EXPECT_EQ(fx->FindLoopFx("Blink", owner, "hand"), nullptr);
    fx->AddLoopFx(reuse, "Blink", "");
    fx->StopLoopFx("blink", owner, "", false);
    // StopLoopFx drops the entry within the call, without waiting for a frame as the stop by name
    // does.
    EXPECT_EQ(fx->LoopCount(), 0u);
}

TEST_F(ManagerTest, BothManagersShareOnePoolAndIdCounter) {
    CClientFXMgr hud{CClientFXMgr::NotWorld{}};
    // A manager made with NotWorld leaves the global pointer on the world manager, although it was
    // constructed later.
    EXPECT_EQ(g_pClientFXMgr, fx.get());
    ClientFXInstance* a = Play("Blink");
    ClientFXInstance* b = hud.CreateFx(ClientFXCreateRecord("Blink", 0, {}, {}), true);
    ClientFXInstance* c = Play("Blink");
    ASSERT_TRUE(a && b && c);
    // Ids rise in order of creation across both managers, so an id tells instances apart whichever
    // manager owns them.
    EXPECT_LT(a->id, b->id);
    EXPECT_LT(b->id, c->id);
    EXPECT_EQ(b, a + 1); // the next slot of the same block
    hud.StopAll();
}

TEST_F(ManagerTest, RemovedObjectStopsItsEffectsAndUnloadingStopsEveryManager) {
    const engine::HOBJECT owner = Spawn({0, 0, 0});
    ClientFXCreateRecord record("Span", ClientFXCreateRecord::kLoop, {}, {});
    record.parent = owner;
    ClientFXInstance* looping = fx->CreateFx(record, true);
    fx->AddLoopFx(looping, "Span", "");
    // The record is reused for two instances without the loop flag, one active and one pending,
    // both still on the same owner.
    record.flags = 0;
    fx->CreateFx(record, true);
    fx->CreateFx(record, true, true); // pending
    Play("Span", ClientFXCreateRecord::kLoop);
    fx->OnObjectRemoved(owner);
    // The loop entry is gone at once, while the active instances of the owner are counted after
    // the next frame.
    EXPECT_EQ(fx->LoopCount(), 0u);
    Frame(*fx);
    // The instance that was still waiting is left alone; the one without the object runs on.
    EXPECT_EQ(fx->ActiveList().size(), 2u);
    CClientFXMgr hud{CClientFXMgr::NotWorld{}};
    hud.CreateFx(ClientFXCreateRecord("Span", 0, {}, {}), true, true);
    // Instances point to their group and effect data in the database, so none may outlive it.
    // Unloading therefore empties active and pending lists alike, also in the manager that isn't
    // the world's, and the shared pool ends with nothing live.
    ClientFXDB_Instance().Unload();
    EXPECT_TRUE(fx->ActiveList().empty());
    EXPECT_TRUE(hud.PendingList().empty());
    EXPECT_EQ(ClientFXInstancePool_Get()->LiveCount(), 0u);
}

TEST_F(ManagerTest, ModelPicturesTakeOverTheEffectsOfAnObjectAndItsAttachments) {
    const engine::HOBJECT model = Spawn({0, 0, 0});
    const engine::HOBJECT weapon = Spawn({1, 0, 0});
    engine->Object(model)->attachments = {weapon};
    ClientFXCreateRecord record("Span", ClientFXCreateRecord::kLoop, {}, {});
    record.parent = weapon;
    ClientFXInstance* onWeapon = fx->CreateFx(record, true);
    ClientFXInstance* elsewhere = Play("Span", ClientFXCreateRecord::kLoop);
    std::vector<engine::HOBJECT> objects;
    std::vector<ClientFXInstance*> instances;
    // A camera of 0 is refused.
    EXPECT_FALSE(fx->CollectObjectFX(model, 0, objects, &instances));
    ASSERT_TRUE(fx->CollectObjectFX(model, camera, objects, &instances));
    EXPECT_EQ(instances, std::vector<ClientFXInstance*>{onWeapon});
    // The result holds the attachment that carries the effect and the effect's own object, but not
    // the model itself. It is compared in ascending handle order, hence the sort.
    std::vector<engine::HOBJECT> expected{MarkerOf(onWeapon), weapon};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(objects, expected);
    EXPECT_TRUE(onWeapon->inPicture);
    const float before = onWeapon->elapsed;
    Frame(*fx); // the world update leaves the picture's instance alone
    EXPECT_FLOAT_EQ(onWeapon->elapsed, before);
    EXPECT_FLOAT_EQ(elsewhere->elapsed, 0.125f);
    // From here the picture has to drive the instance itself: the call advances its clock by the
    // frame's 0.125 s and sets the picture's camera on the effect. The instance on no part of the
    // model stays with the world update.
    fx->UpdateObjectFX(model, camera);
    EXPECT_FLOAT_EQ(onWeapon->elapsed, before + 0.125f);
    EXPECT_EQ(onWeapon->effects.front().object->camera, camera);
}

} // namespace
} // namespace effects
