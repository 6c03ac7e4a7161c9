/*
 * Checks the interface effects manager against a host engine: how pixels become camera positions,
 * how named effects are created, counted, stopped, drawn and released, and how numbered sections
 * of an attribute file start them. The fixture writes two effects and a small hud/fx.ini, loads
 * the effects database and then initialises the shared manager, in that order. Tests act on the
 * manager directly or by running engine frames, and read the outcome from its active list, its
 * name counts and the object lists the host client records. Create records, handles and the pixel
 * formula are tested without the fixture.
 */
#include "effects/EffectsFixture.h"
#include "host/HostClient.h"
#include "services/attributes/EngineButeAccess.h"
#include "scene/ClientFXInstance.h"
#include "shelltop/ConsoleCommands.h"

#include <string>

namespace effects {
namespace {

// The manager is reached through InterfaceFXMgr_Instance rather than built here, so TearDown must
// shut it down or its effects would carry over into the next test.
class HudEffectsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        access = std::make_unique<EngineButeAccess>(g_pLTClient);
        // The access object is handed over as a raw pointer, so TearDown resets it to null before
        // the unique_ptr frees the object.
        SetButeEngineAccess(access.get());
        WriteText("Hud.fxf", {{"Star", 1000, {Marker(1, 0, 1, {Int("Layer", 2)})}},
                              {"Low", 1000, {Marker(1, 0, 1, {Int("Layer", 1)})}}});
        // Reward3 is left out to make the gap in the numbering, and only Reward1 has a position
        // and a loop flag.
        folder.Write("hud/fx.ini",
                     "[Reward1]\nname = \"Star\"\npos = <100, 200, 9.0>\nloop = 1\n"
                     "[Reward2]\nname = \"Low\"\n"
                     "[Reward4]\nname = \"Star\"\n"
                     "[Quiet1]\nname = \"none\"\n");
        ASSERT_TRUE(LoadDb());
        hud = &InterfaceFXMgr_Instance();
        ASSERT_TRUE(hud->Init());
    }
    void TearDown() override {
        hud->Term();
        SetButeEngineAccess(nullptr);
        EffectsTest::TearDown();
    }
    host::HostClient& Client() { return *static_cast<host::HostClient*>(g_pLTClient); }

    std::unique_ptr<EngineButeAccess> access;
    InterfaceFXMgr* hud = nullptr;
};

TEST_F(HudEffectsTest, ScreenPositionsScaleWithTheScreen) {
    EXPECT_EQ(hud->ScreenWidth(), 64u); // the host's screen
    hud->SetTangents(1, 0.75f);
    struct Case {
        std::uint32_t w, h;
        float depth;
    };
    // 800/1024 and 600/768 are both 0.78125, so depth 9 shrinks to 7.03125 on the small screen,
    // while 1280 by 1024 leaves it at 9.
    for (const Case& c : {Case{1024, 768, 9}, Case{800, 600, 9 * 0.78125f}, Case{1280, 1024, 9}}) {
        hud->SetScreenSize(c.w, c.h);
        // The extra 0.7 has to be dropped: x = 512.7 counts as pixel 512, the exact centre, and
        // maps to 0.
        const engine::LTVector centre = hud->ScaleToScreen({c.w / 2.0f + 0.7f, c.h / 2.0f, 9});
        EXPECT_FLOAT_EQ(centre.z, c.depth) << c.w;
        EXPECT_FLOAT_EQ(centre.x, 0.0f);
        EXPECT_FLOAT_EQ(centre.y, 0.0f);
    }
    // The last case left the screen at 1280 by 1024. Pixel 0, 0 is the top left corner, so x is -4
    // * 1 and y is 4 * 0.75 = 3, with y pointing up.
    const engine::LTVector corner = hud->ScreenToCamera(0, 0, 4);
    EXPECT_FLOAT_EQ(corner.x, -4.0f);
    EXPECT_FLOAT_EQ(corner.y, 3.0f);
}

TEST_F(HudEffectsTest, UniqueEffectsRunOnceOthersAsOftenAsPlayed) {
    hud->CreateFX(nullptr, "Star", {0, 0, 9}, true);
    hud->CreateFX(nullptr, "Star", {0, 0, 9}, true);
    EXPECT_EQ(hud->Manager()->ActiveList().size(), 1u);
    hud->CreateFX(nullptr, "Low", {0, 0, 9}, false);
    ClientFXInstance* second = hud->CreateFX(nullptr, "Low", {0, 0, 9}, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(hud->Manager()->ActiveList().size(), 3u);
    EXPECT_FLOAT_EQ(second->effects.front().object->position.z, 9.0f);
    hud->StopFX("Low");
    EXPECT_EQ(hud->NameCount("Low"), 1u);
    ClientFXHandle handle;
    // When a handle is passed, the instance comes back through the handle and the return value is
    // null, so null alone does not mean failure.
    EXPECT_EQ(hud->CreateFX(&handle, "Low", {1, 1, 9}, false), nullptr);
    EXPECT_NE(handle.instance, nullptr);
    EXPECT_EQ(hud->CreateFX(nullptr, "Unknown", {0, 0, 9}, false), nullptr);
    EXPECT_TRUE(Logged("ERROR: Failed to create interface FX Unknown"));
    EXPECT_EQ(hud->NameCount("Unknown"), 0u);
    ClientFXHandle::Detach(&handle);
}

TEST_F(HudEffectsTest, SetsPlayTheirNumberedSectionsUpToTheFirstGap) {
    EXPECT_TRUE(hud->LoadSection("Reward"));
    ASSERT_EQ(hud->Manager()->ActiveList().size(), 2u); // Reward1 and Reward2, not Reward4
    const ClientFXInstance* first = hud->Manager()->ActiveList().front();
    EXPECT_TRUE(first->looping);
    const engine::LTVector at = first->effects.front().object->position;
    // The section's pos is a pixel and a depth; the depth 9 is used as written, without the
    // reduction ScaleToScreen makes.
    const engine::LTVector expected = hud->ScreenToCamera(100, 200, 9);
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.y, expected.y);
    EXPECT_TRUE(hud->LoadSection("Quiet")); // "none" plays nothing
    EXPECT_EQ(hud->Manager()->ActiveList().size(), 2u);
    EXPECT_FALSE(hud->LoadSection(""));
    // Clear drops the loaded attribute file as well as the effects, unlike the reload command and
    // Term in the tests below.
    hud->Clear();
    EXPECT_TRUE(hud->Manager()->ActiveList().empty());
    EXPECT_FALSE(hud->LoadSection("Reward")); // "hud\\fx.ini" went with the clear
}

TEST_F(HudEffectsTest, DrawsLayerByLayerAndAtMost107) {
    hud->CreateFX(nullptr, "Star", {0, 0, 9}, false);
    hud->CreateFX(nullptr, "Low", {0, 0, 9}, false);
    hud->CreateFX(nullptr, "Star", {0, 0, 9}, false);
    Client().objectLists.clear();
    EXPECT_TRUE(hud->Render());
    ASSERT_EQ(Client().objectLists.size(), 2u); // layer 1, then layer 2
    EXPECT_EQ(Client().objectLists[0].second, 1u);
    EXPECT_EQ(Client().objectLists[1].second, 2u);
    EXPECT_EQ(Client().objectLists[0].first, hud->Camera());
    // With the three effects above this makes 113 candidates for the 107 that may be drawn.
    for (int i = 0; i < 110; ++i) hud->CreateFX(nullptr, "Low", {0, 0, 9}, false);
    Client().objectLists.clear();
    hud->Render();
    std::uint32_t drawn = 0;
    for (const auto& list : Client().objectLists) drawn += list.second;
    EXPECT_EQ(drawn, 107u);
}

// A frame draws the effects as they stand at its end: a one-second marker is drawn by a short frame, and a
// frame longer than its life (a hitch, a stepped clock) ends it before drawing and draws nothing of it.
TEST_F(HudEffectsTest, AFrameLongerThanAnEffectsLifeDoesNotDrawIt) {
    for (const std::uint32_t stepMs : {0u, 1500u, 10000u}) {
        SCOPED_TRACE(stepMs);
        hud->Clear();
        ASSERT_TRUE(hud->CreateFX(nullptr, "Star", {0, 0, 9}, false));
        // The step is taken before the frame runs, so a single frame covers it: 1500 ms exceeds
        // the effect's 1000 ms life, 0 does not.
        engine->StepClock(stepMs);
        engine->RunFrame();
        Client().objectLists.clear();
        hud->Render();
        EXPECT_EQ(Client().objectLists.size(), stepMs == 0 ? 1u : 0u);
        EXPECT_EQ(hud->Manager()->ActiveList().empty(), stepMs != 0);
        EXPECT_EQ(hud->NameCount("Star"), stepMs == 0 ? 1u : 0u);
    }
}

TEST_F(HudEffectsTest, NamesOfEndedInstancesReachNoLaterInstance) {
    hud->CreateFX(nullptr, "Star", {0, 0, 9}, false);
    for (int frame = 0; frame < 10; ++frame) {
        engine->RunFrame();
        hud->Render();
    }
    EXPECT_TRUE(hud->Manager()->ActiveList().empty());
    EXPECT_EQ(hud->NameCount("Star"), 0u);
    ClientFXInstance* later = hud->CreateFX(nullptr, "Low", {0, 0, 9}, false);
    ASSERT_TRUE(later);
    // If the name entry outlived its instance, this stop could hit whichever instance came after
    // it; Low must keep its effects.
    hud->StopFX("Star");
    EXPECT_FALSE(later->effects.empty());
}

TEST_F(HudEffectsTest, ReloadFxDBStopsBothManagersAndRestoresTheCamera) {
    RegisterConsoleCommands();
    CClientFXMgr world(g_pLTClient);
    world.SetCamera(camera);
    // Set to 0 so that the reset to 1 shows after the reload, while the camera must be kept.
    world.SetDistanceLevel(0);
    ClientFXInstance* looping = world.CreateFx(ClientFXCreateRecord("Star", ClientFXCreateRecord::kLoop, {}, {}), true);
    world.AddLoopFx(looping, "Star", "");
    world.CreateFx(ClientFXCreateRecord("Low", 0, {}, {}), true, true);
    hud->CreateFX(nullptr, "Star", {0, 0, 9}, true);
    hud->Manager()->CreateFx(ClientFXCreateRecord("Low", 0, {}, {}), true, true);
    g_pLTClient->ExecuteConsoleLine("ReloadFxDB");
    EXPECT_TRUE(world.ActiveList().empty());
    EXPECT_TRUE(world.PendingList().empty());
    EXPECT_EQ(world.LoopCount(), 0u);
    EXPECT_TRUE(hud->Manager()->ActiveList().empty());
    EXPECT_TRUE(hud->Manager()->PendingList().empty());
    EXPECT_EQ(hud->NameCount("Star"), 0u);
    EXPECT_EQ(world.GetCamera(), camera);
    EXPECT_EQ(world.GetDistanceLevel(), 1);
    EXPECT_NE(ClientFXDB_Instance().FindGroup("Star"), nullptr);
    EXPECT_TRUE(hud->LoadSection("Reward")); // "hud\\fx.ini" stays loaded
    EXPECT_EQ(engine->StopMessage(), "");
}

TEST(ClientFXCreateRecordTest, NamesAreCutTo31CharactersAndTheRestIsZero) {
    struct Case {
        std::string name, stored;
    };
    // Exactly 31 characters is the longest name stored whole; byte 31 of the field holds the
    // terminator.
    const std::string n31(31, 'a');
    for (const Case& c : {Case{std::string(40, 'b'), std::string(31, 'b')}, Case{n31, n31}, Case{"Star", "Star"}}) {
        const ClientFXCreateRecord record(c.name.c_str(), 1, {1, 2, 3});
        EXPECT_EQ(std::string(record.name), c.stored);
        EXPECT_EQ(record.name[31], '\0');
        EXPECT_EQ(record.flags, 1u);
        EXPECT_FLOAT_EQ(record.position.y, 2.0f);
        EXPECT_FLOAT_EQ(record.rotation.w, 1.0f);
        EXPECT_FLOAT_EQ(record.rotation.x + record.rotation.y + record.rotation.z, 0.0f);
        EXPECT_EQ(record.parent, engine::kNullObject);
        EXPECT_EQ(record.target, engine::kNullObject);
        EXPECT_FALSE(record.hasTarget);
        EXPECT_EQ(record.nodeName[0], '\0');
    }
}

TEST(ClientFXHandleTest, DestroyingAHandleClearsOnlyItsOwnBackPointer) {
    ClientFXInstance instance;
    { ClientFXHandle empty; } // holds nothing: nothing changes
    {
        ClientFXHandle handle;
        ClientFXHandle::Attach(&handle, &instance);
        ASSERT_EQ(instance.handle, &handle);
    }
    EXPECT_EQ(instance.handle, nullptr);

    ClientFXHandle other;
    ClientFXHandle::Attach(&other, &instance);
    {
        ClientFXHandle stale;
        // Set by hand instead of with Attach, so instance.handle still names other. The destructor
        // has to compare before it clears, or other would lose its link.
        stale.instance = &instance; // the instance names another handle
    }
    EXPECT_EQ(instance.handle, &other);
    ClientFXHandle::Detach(&other);
}

TEST(InterfaceFXScreenTest, PixelsMapOntoTheLineOfSightAtTheirDepth) {
    InterfaceFXMgr hud;
    hud.SetScreenSize(1024, 768);
    const float tx = 0.8f, ty = 0.6f;
    hud.SetTangents(tx, ty);
    struct Case {
        int x, y;
        float depth;
        float ex, ey;
    };
    // Expected values follow x = depth * tx * (2 * px / width - 1) and y = depth * ty * (1 - 2 *
    // py / height). For pixel -1024, 1536 both brackets are -3, so depth 10 gives -30 * tx and -30
    // * ty.
    const Case cases[] = {
        {512, 384, 25, 0, 0},
        {0, 0, 25, -25 * tx, 25 * ty},
        {1024, 768, 25, 25 * tx, -25 * ty},
        {300, 700, 0, 0, 0},               // depth 0: the camera's own point
        {-1024, 1536, 10, -30 * tx, -30 * ty}, // outside the screen: the same formula, outside the view
    };
    for (const Case& c : cases) {
        const engine::LTVector p = hud.ScreenToCamera(c.x, c.y, c.depth);
        EXPECT_FLOAT_EQ(p.x, c.ex) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.ey) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.z, c.depth);
    }
}

TEST_F(HudEffectsTest, TermReleasesCameraAndManagerOnceAndIsHarmlessAgain) {
    InterfaceFXMgr never;
    never.Term(); // never initialised: nothing to release
    EXPECT_EQ(never.Manager(), nullptr);

    hud->CreateFX(nullptr, "Star", {0, 0, 9}, true);
    ASSERT_NE(hud->Camera(), engine::kNullObject);
    hud->Term();
    EXPECT_EQ(hud->Camera(), engine::kNullObject);
    EXPECT_EQ(hud->Manager(), nullptr);
    EXPECT_FALSE(hud->Render());
    EXPECT_TRUE(hud->LoadSection("Reward")); // "hud\\fx.ini" is not the shut-down's business
    // Two calls here and a third from TearDown, so Term must accept a manager that is already
    // released.
    hud->Term();
    EXPECT_EQ(hud->Manager(), nullptr);
}

} // namespace
} // namespace effects
