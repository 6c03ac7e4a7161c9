// Target picking: the candidate lists around the player and the choice of the next attack target by the
// player's PK mode and the relation filters.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/CServerObjectMgr.h"
#include "game/pvp/TussleSignTracker.h"
#include "scene/CameraMgr.h"
#include "scene/PlayerMgr.h"
#include "scene/TargetPickingHooks.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"

namespace shellcore {
namespace {

// Drives target search through delivered game messages: a fixture places a camera, a player and a
// login record, the tests add characters and objects as messages, and the search functions are
// then asked for lists or a single id. A Frame() call comes between delivery and the reading of
// results, so a new test needs the same order. The player stands at the origin, which makes an
// object's coordinate its distance. Team, gang, clan and sociality relations live in globals, and
// the tussle state comes in through replaceable hooks. A result of 0 means that no target was
// found.
constexpr std::uint32_t kLocalId = 900;

// The cases fill this by position, so the field order matters: {1, {0, 0, 600}, 0, 0, 1} is a
// marked character, while {1, {0, 0, 600}, 0, 2} is a flagged one.
struct Character {
    std::uint32_t id;
    engine::LTVector at;
    std::int32_t pk = 0;
    std::uint32_t flags = 0; // bit value 2: flagged
    std::int32_t marker = 0;
    // Sent as attribute 48; the value 2 is what the "gone characters" case uses.
    std::int32_t state = 0;
};

class TargetPickingTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        InitDataTemplate(nullptr, g_pLTClient);
        CameraMgr_Instance().Clear();
        engine::ObjectCreateRecord camera;
        camera.objectType = 5;
        camera.position = {0, 0, -100}; // looking along +z
        // The camera sits 100 units behind the player, so a point beside the player is still ahead
        // of the camera. That lets the first test tell a split made at the player from one made at
        // the camera.
        CameraMgr_Instance().SetActiveCamera(CameraMgr_Instance().AddCamera(g_pLTClient->SpawnClientObject(camera)),
                                             true);
        PlayerMgr_Instance().SetPlayerObject(Spawn({0, 0, 0}));
        Login(0);
    }
    void TearDown() override {
        // Hooks set by a test may capture its local variables by reference, so they must not
        // outlive the test.
        GetTargetPickingHooks() = TargetPickingHooks();
        CameraMgr_Instance().Clear();
        PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
        ShellCoreTest::TearDown();
    }
    engine::HOBJECT Spawn(const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.position = at;
        return g_pLTClient->SpawnClientObject(record);
    }
    // Sends the local player's record with the PK mode in attribute 95. Calling it again changes
    // the mode in the middle of a test, as the case loop does.
    void Login(std::int32_t pkMode) {
        PlayerRecord local;
        local.attr[PlayerRecord::kCharacterId] = kLocalId;
        local.attr[95] = pkMode;
        DeliverGame(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, local, 100); });
        Frame();
    }
    // The client object is spawned first because the add message carries its handle. Nothing runs
    // a frame here, so several characters can be queued before the caller's one Frame().
    void AddCharacter(const Character& c) {
        PlayerRecord record;
        record.attr[PlayerRecord::kCharacterId] = std::int32_t(c.id);
        record.attr[37] = c.pk;
        record.attr[48] = c.state;
        record.attr[96] = std::int32_t(c.flags);
        record.attr[98] = c.marker;
        const engine::HOBJECT object = Spawn(c.at);
        DeliverGame(WorldObjectMgr::kMsgObjectAdd, [&](engine::MessageWriter& w) {
            w.PutBits64(c.id, 64);
            w.PutObject(object);
            // The type bit; CollectTargetCandidates is given the same 2 to ask for characters.
            w.PutBits(2, 32);
            w.PutBits(2, 8); // character record
            datalayer::PayloadCodec::WritePlayerBody(w, record, 100);
        });
    }
    // A world object (type bit 4) of a kind; kind 6 is owned by a character.
    void AddWorldObject(std::uint64_t id, const engine::LTVector& at, std::uint8_t kind, std::uint64_t owner = 0,
                        std::uint32_t state = 0) {
        const engine::HOBJECT object = Spawn(at);
        DeliverGame(WorldObjectMgr::kMsgObjectAdd, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(4, 32);
            w.PutBits(1, 8); // world object record
            w.PutBits(1, 32);
            w.PutBits(kind, 8);
            // A state of 5 makes an object unselectable in the kind test; the default 0 leaves it
            // selectable.
            w.PutBits(state, 32);
            w.PutBits(0, 8);
            w.PutBits(1, 32);
            w.PutBits(10, 32);
            w.PutBits(10, 32);
            w.PutBits64(owner, 64);
            w.PutText("");
            w.PutText("");
        });
    }
    // A scene object (type bit 32) of an NPC template with a name.
    void AddSceneObject(std::uint64_t id, const engine::LTVector& at, std::int32_t npc, const char* name) {
        const engine::HOBJECT object = Spawn(at);
        DeliverGame(WorldObjectMgr::kMsgObjectAdd, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(32, 32);
            w.PutBits(3, 8); // scene object record
            // The id is looked up in the NPC table when searching by name, so the table has to
            // hold it for the object to be found.
            w.PutBits(std::uint32_t(npc), 32);
            w.PutBits(0, 32);
            w.PutText(name);
            w.PutText("");
        });
    }
    // Selection also arrives as a message and takes effect only for searches made after the next
    // Frame().
    void Select(std::uint64_t id) {
        DeliverGame(118, [&](engine::MessageWriter& w) { w.PutBits64(id, 64); });
    }
    // Keeps the list's order, so comparing ids also checks the sorting by distance.
    static std::vector<std::uint64_t> Ids(const TargetCandidateList& list) {
        std::vector<std::uint64_t> ids;
        for (const TargetCandidate& c : list) ids.push_back(c.entry.serverId);
        return ids;
    }

    // Holds the entries made from the add messages; gtest builds it before SetUp and destroys it
    // after TearDown.
    WorldObjectMgr objects;
};

// Both lists come nearest first. Ahead are ids 4 (300) and 1 (2000), behind are 3 (50) and 5
// (700); id 2 at 2000.5 falls out, which shows that the limit itself is included.
TEST_F(TargetPickingTest, CandidatesSplitByTheCameraAndLimitedByDistance) {
    AddCharacter({1, {0, 0, 2000}});    // exactly the maximum distance
    AddCharacter({2, {0, 0, 2000.5f}}); // beyond it
    AddCharacter({3, {50, 0, 0}});      // beside the player: the back list
    AddCharacter({4, {0, 0, 300}});     // ahead, nearer than 1
    AddCharacter({5, {0, 0, -700}});    // behind
    // At 100 units it would head the front list if the type were not checked.
    AddWorldObject(6, {0, 0, 100}, 3);  // another type
    Frame();
    TargetCandidateList front, back;
    ASSERT_TRUE(CollectTargetCandidates(front, back, 2, false, 2000.0f));
    EXPECT_EQ(Ids(front), (std::vector<std::uint64_t>{4, 1}));
    EXPECT_EQ(Ids(back), (std::vector<std::uint64_t>{3, 5}));
    EXPECT_FLOAT_EQ(front[1].distance, 2000.0f);

    // The selected target is skipped when asked; team members unless the tussle tracker is enabled.
    Select(4);
    Frame();
    g_pTeamManage->AddMember(5);
    // The lists are reused from the first call, so this also checks that old entries are dropped.
    // Id 4 goes as the selected target and id 5 as a team member, leaving one candidate on each
    // side.
    ASSERT_TRUE(CollectTargetCandidates(front, back, 2, true, 2000.0f));
    EXPECT_EQ(Ids(front), (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(Ids(back), (std::vector<std::uint64_t>{3}));
    GetTargetPickingHooks().isTussleEnabled = [] { return true; };
    ASSERT_TRUE(CollectTargetCandidates(front, back, 2, false, 2000.0f));
    EXPECT_EQ(Ids(back), (std::vector<std::uint64_t>{3, 5}));

    // Without the player's object there is nothing to search from.
    PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
    EXPECT_FALSE(CollectTargetCandidates(front, back, 2, false, 2000.0f));
}

// A filter's rank outweighs distance: in peace mode a flagged character at 600 beats one with PK
// 800 at 100. The PK threshold lies between the cases' 499, which is refused, and 500, which is
// accepted. In mode 3 a flagged gang member at 100 loses to a marked stranger at 600, yet still
// comes before the creature when alone.
TEST_F(TargetPickingTest, PkModesTryTheirRelationFiltersInOrder) {
    const struct {
        const char* name;
        std::int32_t pkMode;
        std::vector<Character> characters;
        std::vector<std::uint32_t> gang, clan;
        bool fallbackObject; // a kind-4 creature at 900 units
        // 77 is the creature, reached when no character passes a filter; 0 means that nothing was
        // left.
        std::uint64_t expected;
    } cases[] = {
        {"peace: a plain character at PK 499 is never chosen, the creature is",
         0,
         {{1, {0, 0, 100}, 499}},
         {},
         {},
         true,
         77},
        {"peace: nothing at all", 0, {{1, {0, 0, 100}, 499}}, {}, {}, false, 0},
        {"peace: flagged gang members are spared, high PK strangers are not",
         0,
         {{1, {0, 0, 100}, 0, 2}, {2, {0, 0, 600}, 500}},
         {1},
         {},
         false,
         2},
        {"peace: flagged before high PK even when farther",
         0,
         {{1, {0, 0, 100}, 800}, {2, {0, 0, 600}, 0, 2}},
         {},
         {},
         false,
         2},
        {"clan: plain strangers last, clan members never",
         1,
         {{1, {0, 0, 100}, 0, 2}, {2, {0, 0, 600}}},
         {},
         {1},
         false,
         2},
        {"clan: marked before plain", 1, {{1, {0, 0, 100}}, {2, {0, 0, 600}, 0, 0, 1}}, {}, {}, false, 2},
        {"guild: gang members never", 2, {{1, {0, 0, 100}, 0, 0, 1}}, {1}, {}, true, 77},
        {"all: gang members after everybody else",
         3,
         {{1, {0, 0, 100}, 0, 2}, {2, {0, 0, 600}, 0, 0, 1}},
         {1},
         {},
         false,
         2},
        {"all: a flagged gang member when alone", 3, {{1, {0, 0, 100}, 0, 2}}, {1}, {}, true, 1},
        {"gone characters are skipped", 3, {{1, {0, 0, 100}, 900, 2, 0, 2}}, {}, {}, false, 0},
        {"another PK mode goes straight to the creatures", 7, {{1, {0, 0, 100}, 900, 2}}, {}, {}, true, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse ids 1, 2 and 77, so the objects of the previous case must be gone before
        // new ones are added.
        DeliverGame(WorldObjectMgr::kMsgObjectReset);
        Frame();
        // The member lists are globals that the object reset is not relied on to empty; id 1 would
        // otherwise stay a gang member in the next case.
        g_pGangSpec->ClearMembers();
        g_pClanSpec->ClearMembers();
        for (std::uint32_t id : c.gang) g_pGangSpec->AddMember(id);
        for (std::uint32_t id : c.clan) g_pClanSpec->AddMember(id);
        Login(c.pkMode);
        for (const Character& ch : c.characters) AddCharacter(ch);
        // Placed farther away than the cases' characters, so choosing it shows that they were
        // refused and not just outdistanced.
        if (c.fallbackObject) AddWorldObject(77, {0, 0, 900}, 4);
        Frame();
        EXPECT_EQ(FindNextAttackTarget(), c.expected);
    }
}

// Distance does not decide between the two lists: id 1 is 900 units ahead and id 2 only 100
// behind, yet the front wins while their scores are equal.
TEST_F(TargetPickingTest, FrontWinsUnlessBackScoresHigherAndTheTussleDecidesAlone) {
    Login(0);
    AddCharacter({1, {0, 0, 900}, 0, 2});  // ahead, flagged
    AddCharacter({2, {0, 0, -100}, 0, 2}); // behind, flagged
    Frame();
    EXPECT_EQ(FindNextAttackTarget(), 1u); // equal scores: front
    g_pSocialitySpec->SetRelationById(2, 64);
    EXPECT_EQ(FindNextAttackTarget(), 2u); // back scores 4 against 2

    // In the arena only hostile signs count, and team members stay candidates.
    TussleSignTracker tracker;
    tracker.enabled = true;
    // The second argument is the side and the third must be 2 for a fighter. Id 1 shares side 1
    // with the player and id 2 has a 1 as its third value, so only id 3 with (2, 2) is hostile.
    tracker.SetSign(g_pServerObjectMgr->GetLocalPlayerId(), 1, 2); // the player's own side
    tracker.SetSign(1, 1, 2); // own team
    tracker.SetSign(2, 2, 1); // not fighting
    g_pTeamManage->AddMember(3);
    AddCharacter({3, {0, 0, 50}});
    tracker.SetSign(3, 2, 2);
    Frame();
    // The lambdas read the local tracker by reference, so later SetSign calls take effect without
    // setting the hooks again.
    GetTargetPickingHooks().isTussleEnabled = [&] { return tracker.enabled; };
    GetTargetPickingHooks().isTussleHostile = [&](std::uint32_t id) { return tracker.IsHostile(id); };
    EXPECT_EQ(FindNextAttackTarget(), 3u);
    tracker.SetSign(3, 1, 2);
    // Ids 1 and 2 are still flagged, but the ordinary filters are not used as a fallback during a
    // tussle.
    EXPECT_EQ(FindNextAttackTarget(), 0u);
}

TEST_F(TargetPickingTest, ObjectsOfAKindAndOwnedObjectsSpeakForTheirOwner) {
    AddWorldObject(10, {0, 0, 800}, 1);
    AddWorldObject(11, {0, 0, -300}, 1); // behind but nearer
    AddWorldObject(12, {0, 0, 1500}, 5);
    AddWorldObject(13, {0, 0, 200}, 5, 0, 5); // not selectable
    AddWorldObject(14, {0, 0, -100}, 5);
    Frame();
    EXPECT_EQ(FindCloseObjectOfKind(1), 11u); // kind 1: the nearer of the two lists' first
    // Id 14 is only 100 away but behind, so id 12 at 1500 wins; id 13 at 200 is passed over for
    // its state.
    EXPECT_EQ(FindCloseObjectOfKind(5), 12u); // others: front first
    EXPECT_EQ(FindCloseObjectOfKind(9), 0u);

    // An owned object (kind 6) is its owner's character for the relation filters.
    AddWorldObject(20, {0, 0, 60}, 6, 55);
    AddCharacter({55, {0, 0, 3000}, 0, 2}); // the owner is far away but flagged
    Frame();
    // Built by hand to call the filter functions directly; the frame before it is needed, because
    // FindEntry's result is dereferenced at once.
    TargetCandidate pet{*objects.FindEntry(20), 60.0f};
    EXPECT_EQ(CandidateCharacterId(pet), 55u);
    EXPECT_EQ(ScoreNonGangFlagged(pet), 1);
    // The result is the object's own id, not the id 55 of the owner who made it eligible.
    EXPECT_EQ(FindNextAttackTarget(), 20u);
}

TEST_F(TargetPickingTest, ObjectsByNameMustBeNearAndInteractable) {
    folder.Write("Data/Npc.xds", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Npc\">\n"
                                 "<row id=\"5001\" name=\"a\"/>\n<row id=\"5003\" name=\"b\" missionId=\"7001\"/>\n</xds>\n");
    // Replaces the null data host from SetUp, so the NPC table must be written before this call.
    InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
    AddSceneObject(30, {0, 0, -200}, 5001, "王掌柜");  // behind
    AddSceneObject(31, {0, 0, 400}, 5001, "王掌柜");   // ahead: front first
    AddSceneObject(32, {0, 0, 100}, 5003, "引路仙子"); // its mission is not taken
    AddSceneObject(33, {0, 0, 500.5f}, 5001, "李铁匠"); // beyond 500
    AddSceneObject(34, {0, 0, 100}, 9999, "李铁匠");   // no NPC template
    Frame();
    EXPECT_EQ(FindCloseObjectByName("王掌柜"), 31u);
    EXPECT_EQ(FindCloseObjectByName("引路仙子"), 0u);
    // Each of the two objects with this name fails for its own reason: one lies half a unit too
    // far, the other has an id that the table does not hold.
    EXPECT_EQ(FindCloseObjectByName("李铁匠"), 0u);
    EXPECT_EQ(FindCloseObjectByName("王"), 0u); // names match exactly
}

} // namespace
} // namespace shellcore
