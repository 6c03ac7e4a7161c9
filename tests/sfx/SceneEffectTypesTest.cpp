/*
 * Drives scene effects the way a server message and the engine would, then compares what the host
 * recorded. A test packs a bit message whose first 8 bits are the effect type, Send hands it over
 * and an effect joins the manager's list for that type. Model keys, nearness calls, object removal
 * notices and Step then act on that effect, and the results are read from the sounds, the state
 * log, the object fields and the running effect instances. The last fixture leaves messages out
 * and asks a model set for objects by template id. State carries over between the steps of a test,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "host/HostSoundMgr.h"
#include "scene/CClientSoundPlayMgr.h"
#include "scene/CSurfaceAttributeMgr.h"
#include "scene/ClientModelSet.h"
#include "scene/sfx/FootstepFX.h"
#include "scene/sfx/ObjectAlphaFX.h"
#include "scene/sfx/SwitchListFX.h"
#include "shelltop/CZorClientShell.h"
#include "sfx/SFXFixture.h"

namespace sfx {
namespace {

// Sets up one local player at y 100 with a footstep effect, a ground object at y 70 and three
// surfaces with ids 0, 3 and 5. The ground is only an object for a scripted ray to hit; each test
// case decides what the ray reports.
class FootstepTest : public SFXTest {
protected:
    void SetUp() override {
        SFXTest::SetUp();
        sound = static_cast<host::HostSoundMgr*>(g_pLTClientSoundMgr);
        // Both sound variants of a foot carry the same file name, so the expected sound does not
        // depend on which variant the effect picks. Surface 5 has no footprint group, which gives
        // the case where a step sounds but leaves nothing behind. The ids and names here must stay
        // in step with the case table below.
        folder.Write("Game/Attributes/Surface.txt",
                     "[Surface0]\nId = 0\nLtFootSnd1 = \"l0.wav\"\nLtFootSnd2 = \"l0.wav\"\nRtFootSnd1 = \"r0.wav\"\n"
                     "RtFootSnd2 = \"r0.wav\"\nLtFootFx = \"StepL0\"\n"
                     "[Surface1]\nId = 3\nLtFootSnd1 = \"l3.wav\"\nLtFootSnd2 = \"l3.wav\"\nRtFootSnd1 = \"r3.wav\"\n"
                     "RtFootSnd2 = \"r3.wav\"\nLtFootFx = \"StepL3\"\nRtFootFx = \"StepR3\"\n"
                     "[Surface2]\nId = 5\nLtFootSnd1 = \"l5.wav\"\nLtFootSnd2 = \"l5.wav\"\n");
        folder.Write("Game/Attributes/ClientSnd.txt", "[ClientSnd]\nUnused = 1\n");
        // The two attribute files must be on disk before these calls read them. TearDown ends the
        // two managers in the reverse order.
        ASSERT_TRUE(surfaces.Init("Attributes\\Surface.txt"));
        ASSERT_TRUE(player.Init("Attributes\\ClientSnd.txt"));
        Groups({"StepL0", "StepL3", "StepR3"});
        walker = Object({0, 100, 0});
        engine->localPlayer = walker;
        ASSERT_NE(Send(walker,
                       [&](engine::MessageWriter& w) {
                           w.PutBits(24, 8);
                           w.PutObject(walker);
                       }),
                  nullptr);
        ground = Object({0, 70, 0});
    }
    // The trace handler captures locals of the test body by reference, so it is dropped first,
    // also when an assertion left the test early.
    void TearDown() override {
        Client().traceHandler = nullptr;
        player.Term();
        surfaces.Term();
        SFXTest::TearDown();
    }
    // Gives the file name of the newest sound, or an empty string while nothing has been played,
    // so a missing sound fails a comparison and does not read past an empty list.
    std::string LastSound() const {
        return sound->order.empty() ? "" : sound->Find(sound->order.back())->request.fileName;
    }

    host::HostSoundMgr* sound = nullptr;
    CSurfaceAttributeMgr surfaces;
    CClientSoundPlayMgr player;
    engine::HOBJECT walker = 0, ground = 0;
};

// Walks one effect through the ways a surface is chosen. With a passable hit and stepper type 2,
// the top byte of the ground's user flags is the surface id: 0x03000000 gives 3, hence l3.wav and
// StepL3. When that byte is 0, the hit is solid or the stepper type is 1, the polygon's surface
// counts, and without a polygon or a hit it is surface 0. The mixed spelling of the keys shows
// that their case does not matter.
TEST_F(FootstepTest, FootKeysStepWithTheSurfaceUnderThePlayer) {
    auto* step = static_cast<FootstepFX*>(mgr->FindSFX(24, walker));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(engine->Object(walker)->flags[3] & 2u, 2u); // model keys reported
    struct Case {
        const char* name;
        bool hits;
        bool solid;
        std::uint32_t stepperType;
        std::uint32_t userFlags;
        std::int32_t polygon;
        const char* key;
        std::string sound, footprint;
    };
    const Case cases[] = {
        {"top byte of a passable hit", true, false, 2, 0x03000000, -1, "FOOT_KEY1", "l3.wav", "StepL3"},
        {"right foot", true, false, 2, 0x03000000, -1, "foot_key2", "r3.wav", "StepR3"},
        {"passable hit but stepper type 1", true, false, 1, 0x03000000, -1, "foot_key1", "l0.wav", "StepL0"},
        {"solid hit: the polygon's surface", true, true, 1, 0x03000000, 7, "foot_key1", "l5.wav", ""},
        {"passable, top byte 0: the polygon", true, false, 2, 0, 7, "foot_key1", "l5.wav", ""},
        {"solid hit without a polygon", true, true, 1, 0x03000000, -1, "foot_key1", "l0.wav", "StepL0"},
        {"nothing within 60 units", false, false, 2, 0, -1, "Foot_Key1", "l0.wav", "StepL0"},
    };
    // Polygon (7, 8) lies on surface 5. The handler below reports 8 as the second index whenever a
    // case names a polygon, so 7 in the table is enough to reach this entry.
    Common().polySurfaces[{7, 8}] = 5;
    static_cast<host::HostSoundMgr*>(g_pLTClientSoundMgr)->classVolumes[0] = 0.5f;
    for (const Case& c : cases) {
        engine->Object(walker)->type = c.stepperType;
        engine->Object(ground)->flags[0] = c.solid ? 1 : 0;
        engine->Object(ground)->flags[2] = c.userFlags;
        // Keeps the query the effect sent, so that its end point, flags and filter can be checked
        // after the key has been handled.
        engine::RayQuery asked;
        Client().traceHandler = [&](const engine::RayQuery& q, engine::RayHit* hit) {
            asked = q;
            if (!c.hits) return false;
            hit->object = ground;
            hit->polygon[0] = c.polygon;
            hit->polygon[1] = c.polygon < 0 ? -1 : 8;
            return true;
        };
        // Ends the footprints of the previous case; otherwise the instance count below would
        // include them.
        fx->StopEverything();
        const std::size_t sounds = sound->order.size();
        mgr->OnModelKey(walker, c.key);
        // The ray ends 60 units below the player: 100 - 60 = 40.
        EXPECT_FLOAT_EQ(asked.to.y, 40.0f) << c.name;
        EXPECT_EQ(asked.flags, 7u);
        ASSERT_NE(asked.objectFilterFn, nullptr);
        EXPECT_FALSE(asked.objectFilterFn(walker)); // the player is skipped
        ASSERT_EQ(sound->order.size(), sounds + 1) << c.name;
        EXPECT_EQ(LastSound(), c.sound) << c.name;
        const engine::SoundRequest& r = sound->Find(sound->order.back())->request;
        EXPECT_EQ(r.priority, 6);
        // The volume class was set to 0.5 above, which turns into 50 in the request.
        EXPECT_EQ(r.volume, 50);
        EXPECT_FLOAT_EQ(r.outerRadius, 1000.0f);
        EXPECT_FLOAT_EQ(r.innerRadius, 250.0f);
        EXPECT_NE(r.flags & 0x800u, 0u);
        auto made = Instances();
        ASSERT_EQ(made.size(), c.footprint.empty() ? 0u : 1u) << c.name;
        if (!made.empty()) {
            EXPECT_STREQ(made[0]->group->name, c.footprint.c_str());
            // A footprint stays where it was made: it has no parent, so it does not follow the
            // walker, and it takes the walker's height of 100, not the ground's 70.
            EXPECT_EQ(made[0]->parent, engine::kNullObject);
            EXPECT_FLOAT_EQ(made[0]->position.y, 100.0f);
        }
    }
    Client().traceHandler = nullptr;
    // The last case was a left step, which leaves 1; a right step brings the value back to 0.
    EXPECT_EQ(step->CurrentFoot(), 1);
    mgr->OnModelKey(walker, "foot_key2");
    EXPECT_EQ(step->CurrentFoot(), 0);
}

// Two objects carry a footstep effect here, but just one is the local player. The other one's foot
// key, an unrelated key and an empty key must all stay silent, and the console variable prints the
// player's keys alone.
TEST_F(FootstepTest, OtherKeysAndOtherCharactersStayQuietAndTheModelKeyVariablePrints) {
    const engine::HOBJECT other = Object();
    ASSERT_NE(Send(other,
                   [&](engine::MessageWriter& w) {
                       w.PutBits(24, 8);
                       w.PutObject(other);
                   }),
              nullptr);
    mgr->OnModelKey(other, "foot_key1");
    mgr->OnModelKey(walker, "jump");
    mgr->OnModelKey(walker, "");
    EXPECT_TRUE(sound->order.empty());
    EXPECT_FALSE(Logged("ModelKey:"));
    g_pLTClient->ExecuteConsoleLine("ModelKey 1");
    mgr->OnModelKey(walker, "jump");
    mgr->OnModelKey(other, "wave");
    EXPECT_TRUE(Logged("Player ModelKey: 'jump'"));
    EXPECT_FALSE(Logged("'wave'"));
    // A footstep whose object went keeps its list slot and its update.
    mgr->OnObjectRemoved(walker);
    // The update runs after the removal notice, so a list that dropped effects without an object
    // would show 1 here and not 2.
    Step();
    EXPECT_EQ(mgr->GetList(24)->Count(), 2u);
}

// Covers a switch list from its message to its switches. The message holds a group count with
// 32-bit ids, then a layer count with 8-bit ids. Creation switches both groups to 0 and leaves the
// layer alone, while the list already counts as near.
TEST_F(SFXTest, SwitchListsSwitchGroupsAndLayersOnlyWhenNearnessChanges) {
    const engine::HOBJECT hall = Object();
    auto* list = static_cast<SwitchListFX*>(Send(hall, [](engine::MessageWriter& w) {
        w.PutBits(53, 8);
        w.PutBits(2, 8);
        w.PutBits(1001, 32);
        w.PutBits(1002, 32);
        w.PutBits(1, 8);
        w.PutBits(7, 8);
    }));
    ASSERT_NE(list, nullptr);
    auto& log = Client().stateLog;
    EXPECT_EQ(log, (std::vector<std::string>{"group 1001 0", "group 1002 0"}));
    EXPECT_TRUE(list->IsNear());
    struct Call {
        bool near;
        std::vector<std::string> switched;
    };
    // The calls run on one list, so each expectation depends on the call before it. Repeating a
    // state logs nothing. Layers and groups move in opposite directions: going far sets layer 7 to
    // 1 and the groups to 0, coming near reverses both, with the layer switched first.
    for (const Call& c : {Call{true, {}},
                          Call{false, {"layer 7 1", "group 1001 0", "group 1002 0"}},
                          Call{false, {}},
                          Call{true, {"layer 7 0", "group 1001 1", "group 1002 1"}}}) {
        log.clear();
        list->SetNear(c.near);
        EXPECT_EQ(log, c.switched) << c.near;
        EXPECT_EQ(list->IsNear(), c.near);
    }
    // Lists stay after their object goes (the base update never ends them).
    mgr->OnObjectRemoved(hall);
    Step();
    EXPECT_EQ(mgr->GetList(53)->Count(), 1u);

    // More than 10 group ids: only 10 are read, so the rest of the message is read out of step.
    auto* longer = static_cast<SwitchListFX*>(Send(Object(), [](engine::MessageWriter& w) {
        w.PutBits(53, 8);
        w.PutBits(12, 8);
        // The eleventh id is 500 + 10 = 510, or 0x1FE. Its low byte is 254, and of those 254
        // layers the list keeps 20.
        for (std::uint32_t i = 0; i < 12; ++i) w.PutBits(500 + i, 32);
        w.PutBits(0, 8);
    }));
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->GroupCount(), 10u);
    EXPECT_EQ(longer->LayerCount(), 20u); // the eleventh id's low byte was taken as the layer count
}

// The pass treats the object as near when it has kind 18 and bit 0x80 in its user flags. The cases
// share one list: the third brings it back to near, so that the fourth, with the bit set but kind
// 3, shows a change to far again.
TEST_F(SFXTest, TheShellsVisibilityPassTellsEachSwitchListWhetherItsObjectIsNear) {
    CZorClientShell shell;
    const engine::HOBJECT hall = Object({10, 0, 10}, 18);
    engine->Object(hall)->flags[2] = 0x80;
    ASSERT_NE(Send(hall,
                   [](engine::MessageWriter& w) {
                       w.PutBits(53, 8);
                       w.PutBits(1, 8);
                       w.PutBits(42, 32);
                       w.PutBits(1, 8);
                       w.PutBits(3, 8);
                   }),
              nullptr);
    auto& log = Client().stateLog;
    struct Case {
        std::uint32_t kind, userFlags;
        std::vector<std::string> switched;
    };
    for (const Case& c : {Case{18, 0x80, {}}, Case{18, 0, {"layer 3 1", "group 42 0"}},
                          Case{18, 0x80, {"layer 3 0", "group 42 1"}}, Case{3, 0x80, {"layer 3 1", "group 42 0"}}}) {
        engine->Object(hall)->kind = c.kind;
        engine->Object(hall)->flags[2] = c.userFlags;
        log.clear();
        shell.UpdateSpecialFXVisibility();
        EXPECT_EQ(log, c.switched) << c.kind << " " << c.userFlags;
    }
}

// Sends the same alpha to objects of five kinds. Where the kind takes part, the fourth tint
// component becomes 0.3 and flag 0x1000 is set; elsewhere the object keeps 1.0 and no flag. The
// colour part of the tint stays 0.5 in both cases, and the effect remembers 0.3 even when it
// changed nothing.
TEST_F(SFXTest, ObjectAlphaActsOnKindsOneTwoAndFourOnly) {
    for (std::uint32_t kind : {1u, 2u, 3u, 4u, 18u}) {
        const engine::HOBJECT wall = Object({}, kind);
        engine->Object(wall)->tint[0] = 0.5f;
        auto* alpha = static_cast<ObjectAlphaFX*>(Send(wall, [](engine::MessageWriter& w) {
            w.PutBits(11, 8);
            ObjectAlphaCreateStruct cs;
            cs.alpha = 0.3f;
            cs.vectors[1] = {1, 2, 3};
            cs.Write(&w);
        }));
        ASSERT_NE(alpha, nullptr) << kind;
        const bool acts = kind == 1 || kind == 2 || kind == 4;
        const host::HostObject* o = engine->Object(wall);
        EXPECT_FLOAT_EQ(o->tint[3], acts ? 0.3f : 1.0f) << kind;
        EXPECT_FLOAT_EQ(o->tint[0], 0.5f);
        EXPECT_EQ(o->flags[0] & 0x1000u, acts ? 0x1000u : 0u) << kind;
        EXPECT_FLOAT_EQ(alpha->Alpha(), 0.3f);
    }
    // The effect leaves at its next update once its object is gone; the alpha stays on the object.
    const engine::HOBJECT last = Object({}, 1);
    Send(last, [](engine::MessageWriter& w) {
        w.PutBits(11, 8);
        ObjectAlphaCreateStruct cs;
        cs.alpha = 0.6f;
        cs.Write(&w);
    });
    mgr->OnObjectRemoved(last);
    Step();
    // Six effects were made, five in the loop and one for the last object. The five stay because
    // their objects were not reported as removed, including those of kinds 3 and 18.
    EXPECT_EQ(mgr->GetList(11)->Count(), 5u);
    EXPECT_FLOAT_EQ(engine->Object(last)->tint[3], 0.6f);
}

// Supplies three model templates, of which 7 and 8 name an effect group and 9 names none, so that
// swapping and ending an effect can both be tried.
class ClientModelSetTest : public SFXTest {
protected:
    void SetUp() override {
        SFXTest::SetUp();
        folder.Write("Data/Model.xds",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Model\">\n"
                     "<row id=\"7\" modelFile=\"Models\\a.ltb\" skin1=\"a.dds\" effectGroup=\"Glow\"/>\n"
                     "<row id=\"8\" modelFile=\"Models\\b.ltb\" skin1=\"b.dds\" effectGroup=\"Halo\"/>\n"
                     "<row id=\"9\" modelFile=\"Models\\c.ltb\" skin1=\"c.dds\"/>\n"
                     "</xds>\n");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
        Groups({"Glow", "Halo"});
    }
    // The fixture's members outlive TearDown, so the set is replaced by an empty one while the
    // templates and the engine still exist.
    void TearDown() override {
        models = ClientModelSet();
        FreeDataTemplate();
        SFXTest::TearDown();
    }
    // Lists the effect groups running on an object. An ended effect may still be in the instance
    // list while it shuts down, so those are left out; otherwise a swapped effect would show up
    // beside its successor.
    std::vector<std::string> Effects(engine::HOBJECT parent) const {
        std::vector<std::string> names;
        for (const ClientFXInstance* i : Instances())
            if (i->parent == parent && !i->shuttingDown) names.push_back(i->group->name);
        return names;
    }
    ClientModelSet models;
};

TEST_F(ClientModelSetTest, ModelsAreReusedSwappedAndMadeAgainAfterRemoval) {
    const engine::HOBJECT model = models.GetOrCreate(7);
    ASSERT_NE(model, engine::kNullObject);
    EXPECT_EQ(engine->Object(model)->fileName, "Models\\a.ltb");
    EXPECT_EQ(Effects(model), (std::vector<std::string>{"Glow"}));
    EXPECT_EQ(models.GetOrCreate(7), model);
    EXPECT_EQ(Effects(model).size(), 1u); // no second effect

    EXPECT_EQ(models.GetOrCreate(8), model); // changed in place, its effect swapped
    EXPECT_EQ(engine->Object(model)->fileName, "Models\\b.ltb");
    EXPECT_EQ(Effects(model), (std::vector<std::string>{"Halo"}));
    EXPECT_EQ(models.GetOrCreate(9), model); // a template without an effect ends the old one
    EXPECT_TRUE(Effects(model).empty());
    EXPECT_EQ(models.GetOrCreate(99), engine::kNullObject); // unknown template: nothing changes
    // The failed request for 99 left the entry at template 9, the last one that worked.
    EXPECT_EQ(models.Entries()[0].templateId, 9);

    // Removal takes two steps: this call takes the object out of the engine, and Remove then
    // clears the entry. After both, a request makes a new object with a handle of its own, and
    // there is still a single entry.
    models.RemoveKind1();
    EXPECT_EQ(engine->Object(model), nullptr);
    EXPECT_EQ(models.Entries().size(), 1u); // the entry waits for the engine's notice
    models.Remove(model);
    const engine::HOBJECT again = models.GetOrCreate(7);
    EXPECT_NE(again, engine::kNullObject);
    EXPECT_NE(again, model);
    EXPECT_EQ(models.Entries().size(), 1u);

    // In a fresh set there is no older model to keep, so the unknown id leaves an entry behind, in
    // contrast to the request above that changed nothing.
    ClientModelSet unknown;
    EXPECT_EQ(unknown.GetOrCreate(99), engine::kNullObject);
    EXPECT_EQ(unknown.Entries().size(), 1u); // kept with a null object
}

} // namespace
} // namespace sfx
