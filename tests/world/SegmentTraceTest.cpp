// Segment traces through the host's ray query (its objects' boxes), the object and surface filters
// they hand over, and the scene-object interaction rule.
#include <set>
#include <vector>

#include "datalayer/GameDataAll.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "host/HostClient.h"
#include "scene/WorldObjectMgr.h"
#include "scene/SegmentTraces.h"
#include "shelltop/WorldMouseInput.h"
#include "scene/WorldObjectTests.h"
#include "common/ShellCoreFixture.h"

namespace shellcore {
namespace {

// What the filters saw and what they refuse (plain functions: the engine takes no closures).
std::vector<engine::HOBJECT> g_seen;
std::set<engine::HOBJECT> g_refused;
std::vector<engine::HOBJECT> g_surfaceSeen;
std::set<engine::HOBJECT> g_surfaceRefused;

// Notes the object before it looks at the refused set, so g_seen lists what was offered, refused
// or not. The globals outlive a table row and have to be reset before the next trace.
bool RecordingFilter(engine::HOBJECT object) {
    g_seen.push_back(object);
    return g_refused.count(object) == 0;
}

bool RecordingSurfaceFilter(std::uint32_t object, std::uint32_t) {
    g_surfaceSeen.push_back(object);
    return g_surfaceRefused.count(object) == 0;
}

class SegmentTraceTest : public ShellCoreTest {
protected:
    host::HostClient& Client() { return *static_cast<host::HostClient*>(g_pLTClient); }

    // Makes an object whose box is centred on the given position and reaches half the size to both
    // sides: centre z 10 with half 1 spans z 9 to 11. The create record is given just the
    // position, so type, extent and flags are written into the host object afterwards. The engine
    // keeps the object until it is deleted.
    engine::HOBJECT Box(const engine::LTVector& at, const engine::LTVector& half, std::uint32_t type = 2,
                        std::uint32_t flags0 = 0) {
        engine::ObjectCreateRecord record;
        record.position = at;
        const engine::HOBJECT object = engine->CreateObject(record);
        host::HostObject* o = engine->Object(object);
        o->type = type;
        o->extent = half;
        o->flags[0] = flags0;
        return object;
    }
};

// The boxes are created as far, near, middle, so the expected call orders hold only if candidates
// are sorted by distance and not by creation. A candidate goes to the object filter first, then to
// the surface filter, and the first one accepted by both ends the trace.
TEST_F(SegmentTraceTest, FiltersSeeEachCandidateNearestFirstAndCanSkipIt) {
    const engine::HOBJECT far = Box({0, 0, 30}, {1, 1, 1});
    const engine::HOBJECT near = Box({0, 0, 10}, {1, 1, 1});
    const engine::HOBJECT middle = Box({0, 0, 20}, {1, 1, 1});
    Box({50, 0, 20}, {1, 1, 1}); // off the segment
    Box({0, 0, 0}, {1, 1, 1});   // the segment starts inside it: never entered
    using Objects = std::vector<engine::HOBJECT>;
    // In the second row near is turned down by the object filter, so the surface filter is not
    // asked about it: near and middle were offered, and middle alone reached surfaceSeen.
    const struct {
        const char* name;
        std::set<engine::HOBJECT> refused, surfaceRefused;
        engine::HOBJECT hit;
        Objects seen, surfaceSeen;
    } rows[] = {
        {"first accepted", {}, {}, near, {near}, {near}},
        {"object filter skips", {near}, {}, middle, {near, middle}, {middle}},
        {"surface filter skips", {}, {near, middle}, far, {near, middle, far}, {near, middle, far}},
        {"all skipped", {near, middle, far}, {}, engine::kNullObject, {near, middle, far}, {}},
    };
    for (const auto& row : rows) {
        g_seen.clear();
        g_surfaceSeen.clear();
        g_refused = row.refused;
        g_surfaceRefused = row.surfaceRefused;
        engine::RayHit hit;
        const bool any = TraceSegment({0, 0, 0}, {0, 0, 100}, &hit, 7, &RecordingFilter, &RecordingSurfaceFilter);
        EXPECT_EQ(any, row.hit != engine::kNullObject) << row.name;
        EXPECT_EQ(g_seen, row.seen) << row.name;
        EXPECT_EQ(g_surfaceSeen, row.surfaceSeen) << row.name;
        if (any) {
            EXPECT_EQ(hit.object, row.hit) << row.name;
            engine::LTVector at;
            g_pLTClient->QueryObjectPosition(row.hit, &at);
            EXPECT_FLOAT_EQ(hit.point.z, at.z - 1) << row.name; // the box's near face
            EXPECT_FLOAT_EQ(hit.normal.z, -1) << row.name;
            // The plane distance is the hit point projected on the normal: near has its face at z
            // 9 and a normal z of -1, which gives -9.
            EXPECT_FLOAT_EQ(hit.planeDistance, -(at.z - 1)) << row.name;
        }
    }
    // Without filters the nearest box is hit.
    engine::RayHit hit;
    EXPECT_TRUE(TraceSegment({0, 0, 100}, {0, 0, 0}, &hit, 7, nullptr, nullptr));
    EXPECT_EQ(hit.object, far);
    EXPECT_FLOAT_EQ(hit.point.z, 31);
}

TEST_F(SegmentTraceTest, QueriesCarryTheirFlagsFiltersAndUserData) {
    const engine::HOBJECT player = Box({3, 0, 4}, {0, 0, 0});
    engine->localPlayer = player;
    std::vector<engine::RayQuery> queries;
    engine::HOBJECT playerSeen = 0;
    // Answers the query in place of the host's boxes, keeps a copy and reports a miss. The copy
    // holds the user data as a bare pointer, so the handle behind it is read here, during the
    // call; later checks look just at whether the pointer was null.
    Client().traceHandler = [&](const engine::RayQuery& query, engine::RayHit*) {
        queries.push_back(query);
        if (query.flags == 7 && query.objectFilterFn == &GroundObjectFilter && query.userData)
            playerSeen = *static_cast<const engine::HOBJECT*>(query.userData);
        return false;
    };
    engine::RayHit hit;
    TraceSegment({0, 0, 0}, {1, 0, 0}, &hit, 3, &RecordingFilter, &RecordingSurfaceFilter);
    engine::LTVector ground;
    TraceDownToGround(ground, {0, 10, 0}, {0, -10, 0});
    // The 99 is the vertical part of the direction and is left out. Had it counted in the
    // normalising, the end point would lie near z 3.9 and not at 4 - 5 = -1.
    IsSegmentBlocked(player, 0, 99, -2, 5);
    engine::LTVector point;
    TraceForTarget({0, 0, 0}, {1, 0, 0}, point);
    // The handler captures locals of this test by reference, so it must not stay installed after
    // they are gone.
    Client().traceHandler = nullptr;

    using Object = engine::RayObjectFilterFn;
    using Surface = engine::RaySurfaceFilterFn;
    const struct {
        std::uint32_t flags;
        Object object, second;
        Surface surface;
        bool userData;
    } rows[] = {
        {3, &RecordingFilter, nullptr, &RecordingSurfaceFilter, false},
        {7, &GroundObjectFilter, nullptr, nullptr, true},
        {7, &IsPhysicalType2, &FlagBit13Filter, &SurfaceFlagFilter, false},
        {5, &TargetObjectFilter, &SolidObjectFilter, &SurfaceFilter, true},
    };
    ASSERT_EQ(queries.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(queries[i].flags, rows[i].flags) << i;
        EXPECT_EQ(queries[i].objectFilterFn, rows[i].object) << i;
        EXPECT_EQ(queries[i].secondFilterFn, rows[i].second) << i;
        EXPECT_EQ(queries[i].surfaceFilterFn, rows[i].surface) << i;
        EXPECT_EQ(queries[i].userData != nullptr, rows[i].userData) << i;
        EXPECT_FLOAT_EQ(queries[i].direction.x + queries[i].direction.y + queries[i].direction.z, 0) << i;
    }
    EXPECT_EQ(playerSeen, player);
    // Length 5 along (0, -2): from the object's position, the direction normalised, y kept.
    EXPECT_FLOAT_EQ(queries[2].from.x, 3);
    EXPECT_FLOAT_EQ(queries[2].to.x, 3);
    EXPECT_FLOAT_EQ(queries[2].to.y, 0);
    EXPECT_FLOAT_EQ(queries[2].to.z, -1);
}

// Type 2 counts as ground and type 1 does not. With no ground on the way the answer is the
// segment's end, so a caller cannot tell a miss from ground lying exactly at that end.
TEST_F(SegmentTraceTest, GroundPointOrTheEndPoint) {
    const struct {
        const char* name;
        bool ground;
        bool crate; // a non-ground object above the ground
        engine::LTVector expected;
    } rows[] = {
        {"ground", true, false, {0, 0, 0}},
        {"crate above the ground is passed", true, true, {0, 0, 0}},
        {"no ground", false, true, {0, -10, 0}},
    };
    for (const auto& row : rows) {
        std::vector<engine::HOBJECT> made;
        // Centre y -1 with half height 1 puts the top of the floor at y 0. The crate spans y 4 to
        // 6, right in the path down from y 10.
        if (row.ground) made.push_back(Box({0, -1, 0}, {100, 1, 100}, 2));
        if (row.crate) made.push_back(Box({0, 5, 0}, {1, 1, 1}, 1));
        engine::LTVector out{7, 7, 7};
        const engine::LTVector& answer = TraceDownToGround(out, {0, 10, 0}, {0, -10, 0});
        EXPECT_EQ(&answer, &out) << row.name;
        EXPECT_FLOAT_EQ(out.x, row.expected.x) << row.name;
        EXPECT_FLOAT_EQ(out.y, row.expected.y) << row.name;
        EXPECT_FLOAT_EQ(out.z, row.expected.z) << row.name;
        // Without this the floor of an earlier row would still be there for the "no ground" row.
        for (engine::HOBJECT o : made) engine->DeleteObject(o);
    }
}

// A wall blocks when it has type 2, both flag bits and surface bit 0; some rows take one of these
// away, the others change direction or length. The wall at x 10 has its near face at x 9, so a
// length of 9.5 reaches it and 8.5 does not, though (4, 0) times 8.5 would get to x 34. Along (1,
// 1) the path is at z 9 when x is 9, outside the wall's z range of -5 to 5.
TEST_F(SegmentTraceTest, WayAheadIsBlockedOnlyBySolidFlaggedWalls) {
    constexpr std::uint32_t kSolid = 0x1, kBit13 = 0x2000;
    const engine::HOBJECT walker = Box({0, 0, 0}, {0, 0, 0}, 1);
    const struct {
        const char* name;
        std::uint32_t type, flags0, surfaceFlags;
        float dx, dz, length;
        bool blocked;
    } rows[] = {
        {"wall ahead", 2, kSolid | kBit13, 1, 1, 0, 20, true},
        {"direction is normalised", 2, kSolid | kBit13, 1, 4, 0, 9.5f, true},
        {"too short once normalised", 2, kSolid | kBit13, 1, 4, 0, 8.5f, false},
        {"behind", 2, kSolid | kBit13, 1, -1, 0, 20, false},
        {"passes beside it", 2, kSolid | kBit13, 1, 1, 1, 20, false},
        {"not type 2", 1, kSolid | kBit13, 1, 1, 0, 20, false},
        {"not solid", 2, kBit13, 1, 1, 0, 20, false},
        {"without flag bit 13", 2, kSolid, 1, 1, 0, 20, false},
        {"surface without bit 0", 2, kSolid | kBit13, 2, 1, 0, 20, false},
        {"no horizontal direction", 2, kSolid | kBit13, 1, 0, 0, 20, false},
    };
    for (const auto& row : rows) {
        const engine::HOBJECT wall = Box({10, 0, 0}, {1, 5, 5}, row.type, row.flags0);
        engine->Object(wall)->surfaceFlags = row.surfaceFlags;
        EXPECT_EQ(IsSegmentBlocked(walker, row.dx, 123, row.dz, row.length), row.blocked) << row.name;
        engine->DeleteObject(wall);
    }
    // The same wall blocks in the "wall ahead" row, so the false below comes from the unknown
    // handle.
    const engine::HOBJECT wall = Box({10, 0, 0}, {1, 5, 5}, 2, kSolid | kBit13);
    engine->Object(wall)->surfaceFlags = 1;
    EXPECT_FALSE(IsSegmentBlocked(9999, 1, 0, 0, 20)); // unknown object
}

// SurfaceFlagFilter follows bit 0: 203 is odd and passes, 202 and 0 are even and do not.
// SurfaceFilter refuses 202 but lets 0 and 203 through, so a surface without flags tells the two
// apart. Both refuse an unknown object or surface index.
TEST_F(SegmentTraceTest, SurfaceFiltersReadTheEngineSurfaceFlags) {
    const engine::HOBJECT object = Box({0, 0, 0}, {1, 1, 1});
    const struct {
        std::uint32_t object, surface, flags;
        bool flagFilter, surfaceFilter;
    } rows[] = {
        {object, 0, 1, true, true},  {object, 0, 202, false, false}, {object, 0, 203, true, true},
        {object, 0, 0, false, true}, {object, 1, 1, false, false}, // no such surface
        {9999, 0, 1, false, false},                                // no such object
    };
    for (const auto& row : rows) {
        engine->Object(object)->surfaceFlags = row.flags;
        EXPECT_EQ(SurfaceFlagFilter(row.object, row.surface), row.flagFilter) << row.flags;
        EXPECT_EQ(SurfaceFilter(row.object, row.surface), row.surfaceFilter) << row.flags;
    }
}

class InteractionTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        // The guard names no mission. Scout and smith name the same mission with different
        // condition codes, and the update below satisfies the scout's code but not the smith's.
        // The elder names a mission that is not taken.
        folder.Write("Data/Npc.xds",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Npc\">\n"
                     "  <row id=\"1\" name=\"guard\" cursor=\"24\"/>\n"
                     "  <row id=\"2\" name=\"scout\" cursor=\"24\" missionId=\"7001\" conditionCode=\"200000\"/>\n"
                     "  <row id=\"3\" name=\"elder\" cursor=\"24\" missionId=\"7999\" conditionCode=\"0\"/>\n"
                     "  <row id=\"4\" name=\"smith\" cursor=\"24\" missionId=\"7001\" conditionCode=\"100000\"/>\n"
                     "</xds>\n");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
        // Mission 7001 taken, its first condition done; contest points 50 (state 2) and 51 (state 4).
        DeliverGame(datalayer::msg::kAddQuest, [](engine::MessageWriter& w) { w.PutBits(7001, 32); });
        // The payload is the mission id and two images of the record, the second with the first
        // condition's state at 1. Both are written from the same m, so the change has to fall
        // between the two writes.
        DeliverGame(datalayer::msg::kUpdateQuest, [](engine::MessageWriter& w) {
            PlayerMissionRecord m;
            m.missionId = 7001;
            w.PutBits(7001, 32);
            datalayer::PayloadCodec::WriteMissionImage(w, m);
            m.conditions[0].state = 1;
            datalayer::PayloadCodec::WriteMissionImage(w, m);
        });
        for (std::int32_t point : {50, 51}) {
            ContestPointSide side;
            side.pointId = point;
            side.holder = "holder";
            side.side = 1;
            side.state = point == 50 ? 2 : 4;
            g_pPVPContestDao->SetContestSide(side);
        }
        Frame();
    }
};

// A template is needed first. If it names a mission, that condition alone decides: the scout stays
// interactable at point 50, which stops the guard, and the smith is refused at point 51, which
// lets the guard through. Without a mission the contest state decides, and an undescribed point
// does not block.
TEST_F(InteractionTest, MissionConditionThenContestStateDecide) {
    ASSERT_NE(g_pPVPContestDao->GetContestSide(50), nullptr);
    ASSERT_NE(g_pMissionManage->GetMission(7001), nullptr);
    const struct {
        const char* name;
        std::int32_t npc, contestPoint;
        bool interactable;
    } rows[] = {
        {"no template", 99, 0, false},
        {"plain npc", 1, 0, true},
        {"contest point in state 2", 1, 50, false},
        {"contest point in state 4", 1, 51, true},
        {"contest point not described", 1, 77, true},
        {"mission condition met decides alone", 2, 50, true},
        {"mission not taken", 3, 0, false},
        {"mission condition not met", 4, 51, false},
    };
    for (const auto& row : rows) {
        ObjectTemplateRecord record;
        record.npcTemplateId = row.npc;
        record.contestPointId = row.contestPoint;
        EXPECT_EQ(IsObjectInteractable(&record), row.interactable) << row.name;
    }
    EXPECT_FALSE(IsObjectInteractable(nullptr));
}

// Runs the same rule through SelectTarget, which sends its request when the object is
// interactable: point 50 gives none, point 51 and no point give one each.
TEST_F(InteractionTest, SceneObjectsAreSelectedByTheirSceneRecord) {
    const struct {
        std::int32_t contestPoint;
        int requests;
    } rows[] = {{50, 0}, {51, 1}, {0, 1}};
    WorldObjectMgr worldObjects;
    for (const auto& row : rows) {
        engine::ObjectCreateRecord create;
        const engine::HOBJECT object = engine->CreateObject(create);
        const std::uint32_t serverId = 1000 + object;
        worldObjects.Add(serverId, object, 32);
        DeliverGame(datalayer::msg::kWorldObjectAdd, [&](engine::MessageWriter& w) {
            w.PutBits64(serverId, 64);
            w.PutObject(object);
            w.PutBits(32, 32);
            w.PutBits(3, 8); // a scene object record
            w.PutBits(1, 32);
            w.PutBits(static_cast<std::uint32_t>(row.contestPoint), 32);
            w.PutText("flag");
            w.PutText("");
        });
        Frame();
        // Taken after the frame and right before the selection, so messages sent while the object
        // was being added are not counted.
        const std::size_t before = engine->Sent().size();
        SelectTarget(object);
        int requests = 0;
        for (std::size_t i = before; i < engine->Sent().size(); ++i) requests += engine->Sent()[i].engineClass == 8;
        EXPECT_EQ(requests, row.requests) << row.contestPoint;
    }
}

} // namespace
} // namespace shellcore
