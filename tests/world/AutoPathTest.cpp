// The cross-map route over the data layer's map links, stand points, and the walk to an NPC's location:
// on the same map, leg by leg over a route, and by the big-map sign when there is no route.
#include <cstring>
#include <string>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "hudlib/HUDStringTable.h"
#include "host/BitMessage.h"
#include "scene/AutoPathMapAccess.h"
#include "scene/AutoPathRoute.h"
#include "scene/PickStandPoint.h"

namespace shellcore {
namespace {

// The first tests run AutoPathRoute and PickStandPoint on links and locations built in memory. The
// AutoPathTest fixture instead writes small tables to a folder, loads them into the data layer and
// places the player with OnMap; GoToNpc and NextLeg then act, and MovesSince decodes the walk
// requests they sent. The route and the map manager are singletons that carry hops, the pending
// final leg and the current map from call to call, so the fixture resets both around each test.
// Tests note the length of the sent list before an action in order to read only what that action
// added.
RouteLink Link(int from, int fromMap, int to, int cost, float x = 0) {
    RouteLink link;
    link.fromNode = from;
    link.fromMap = fromMap;
    link.toNode = to;
    link.cost = cost;
    link.x = x;
    return link;
}

// Runs the three steps in the order they depend on each other: graph, shortest paths, then the
// plan. The list holds pointers into links, so links has to outlive the route's use of them.
std::vector<std::int32_t> Plan(const std::vector<RouteLink>& links, int fromMap, int toMap) {
    std::vector<const RouteLink*> list;
    for (const RouteLink& link : links) list.push_back(&link);
    // Needs at least one link, because begin() + 1 must be a valid position. Two links a and b
    // become a, null, b.
    list.insert(list.begin() + 1, nullptr); // null entries are skipped
    AutoPathRoute route;
    route.BuildGraph(list);
    route.ComputeShortestPaths();
    route.PlanRoute(fromMap, toMap, engine::LTVector{});
    return {route.Hops().begin(), route.Hops().end()};
}

// In the first case the chain costs 5 + 5 = 10 against 20 for the direct link, so it wins; in the
// second both cost 10 and the direct link stays. In the third, the later cost 1 replaces 50, so
// the chain costs 2 against 10; with 50 it would have cost 51 and lost.
TEST(AutoPathRouteTest, PlansShortestChainsOverTheLinkGraph) {
    // Maps 100 + node; map 900 is only ever a destination.
    struct Case {
        const char* name;
        // A map gets its node from a link that starts on it. That is why several cases carry a
        // link such as 3 on map 103 back to 1: without it, map 103 could not be looked up as the
        // target.
        std::vector<RouteLink> links;
        int fromMap, toMap;
        // Node numbers in walking order, with the start left out and the target last. The list is
        // empty when both maps share a node or when one of them has none, but a known target that
        // cannot be reached is still listed.
        std::vector<std::int32_t> hops;
    } cases[] = {
        {"strictly shorter chain",
         {Link(1, 101, 2, 5), Link(2, 102, 3, 5), Link(1, 101, 3, 20), Link(3, 103, 1, 1)},
         101,
         103,
         {2, 3}},
        {"equal total keeps the direct link",
         {Link(1, 101, 2, 5), Link(2, 102, 3, 5), Link(1, 101, 3, 10), Link(3, 103, 1, 1)},
         101,
         103,
         {3}},
        {"a later link of a pair sets the cost",
         {Link(1, 101, 2, 50), Link(1, 101, 2, 1), Link(2, 102, 3, 1), Link(1, 101, 3, 10), Link(3, 103, 1, 1)},
         101,
         103,
         {2, 3}},
        {"node 12 is ignored", {Link(12, 112, 1, 1), Link(1, 101, 2, 1)}, 112, 101, {}},
        {"to node 0 is never reached", {Link(1, 101, 0, 1), Link(0, 100, 1, 1)}, 101, 100, {}},
        {"destination-only map has no node",
         {Link(1, 101, 2, 1), Link(2, 900, 1, 1), Link(1, 900, 3, 1)},
         101,
         103,
         {}},
        {"no chain still gives the target node", {Link(1, 101, 2, 1), Link(3, 103, 2, 1)}, 101, 103, {3}},
        {"same node", {Link(1, 101, 2, 1), Link(1, 111, 2, 1)}, 101, 111, {}},
        {"three hops",
         {Link(1, 101, 2, 1), Link(2, 102, 3, 1), Link(3, 103, 4, 1), Link(4, 104, 1, 1)},
         101,
         104,
         {2, 3, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(Plan(c.links, c.fromMap, c.toMap), c.hops) << c.name;
}

// Two links claim map 101, one for node 1 and one for node 3. The earlier one in the list decides,
// and -1 stands for a map without a node.
TEST(AutoPathRouteTest, FirstLinkOfAMapGivesItsNode) {
    const RouteLink a = Link(1, 101, 2, 1), b = Link(3, 101, 2, 1);
    AutoPathRoute route;
    route.BuildGraph({&a, &b});
    EXPECT_EQ(route.NodeOfMap(101), 1);
    EXPECT_EQ(route.NodeOfMap(555), -1);
}

TEST(PickStandPointTest, PicksOnlyNonEmptyPairsAndNoneWithoutAny) {
    LocationTemplate location;
    // The arrays pair up by index into (0,0), (5,0), (0,0) and (0,7). A pair is empty only when
    // both values are 0, so a single zero coordinate is a valid point.
    location.standX = {0, 5, 0, 0};
    location.standZ = {0, 0, 0, 7};
    // Either of the two filled pairs is a correct answer, so the pick is repeated to give a wrong
    // one a chance to show.
    for (int i = 0; i < 20; ++i) {
        engine::LTVector p{9, 9, 9};
        ASSERT_TRUE(PickStandPoint(location, p));
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_TRUE((p.x == 5 && p.z == 0) || (p.x == 0 && p.z == 7)) << p.x << "," << p.z;
    }
    LocationTemplate empty;
    // All pairs are empty here: the call reports false and leaves the caller's point as it was.
    empty.standX = {0, 0};
    engine::LTVector untouched{1, 2, 3};
    EXPECT_FALSE(PickStandPoint(empty, untouched));
    EXPECT_EQ(untouched.x, 1.0f);
}

// Decoded form of a walk request. x, y and z must stay next to each other in this order, because
// MovesSince fills them with a single 12-byte copy.
struct PathMoveRequest {
    std::uint32_t mode = 0;
    float x = 0, y = 0, z = 0;
    std::uint32_t map = 0, flag = 0;
};

class AutoPathTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        // Nodes: 1 on map 101, 2 on map 102, 3 on map 103. Map 104 has no node.
        folder.Write("Data/RouteLink.xds",
                     Xds("RouteLink",
                         "<row fromNode=\"1\" fromMap=\"101\" x=\"10\" y=\"1\" z=\"11\" toNode=\"2\" "
                         "cost=\"5\"/>\n"
                         "<row fromNode=\"1\" fromMap=\"101\" x=\"99\" z=\"99\" toNode=\"2\" "
                         "cost=\"7\"/>\n"
                         "<row fromNode=\"2\" fromMap=\"102\" x=\"20\" z=\"21\" toNode=\"3\" "
                         "cost=\"5\"/>\n"
                         "<row fromNode=\"3\" fromMap=\"103\" x=\"30\" z=\"31\" toNode=\"1\" "
                         "cost=\"5\"/>\n"
                         "<row fromNode=\"2\" fromMap=\"102\" toNode=\"1\" cost=\"-3\"/>\n"));
        // The rows cover the cases the tests need: a location on one map, one on two maps with an
        // empty first pair, one on a map without a node, and one without stand points.
        folder.Write("Data/Location.xds",
                     Xds("Location",
                         "<row id=\"1\" name=\"铁匠\" maps=\"101\" standX=\"100\" standZ=\"200\"/>\n"
                         "<row id=\"2\" name=\"渡口\" maps=\"103,102\" standX=\"0,300\" standZ=\"0,400\"/>\n"
                         "<row id=\"3\" name=\"山神\" maps=\"104\" standX=\"500\" standZ=\"250\"/>\n"
                         "<row id=\"4\" name=\"空地\" maps=\"101\"/>\n"));
        folder.Write("Data/Map.xds", Xds("Map",
                                         "<row id=\"104\" width=\"1000\" depth=\"2000\"/>\n"
                                         "<row id=\"998\"/><row id=\"999\"/>\n"));
        // Loads the tables, so the files above have to be written first.
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
        HUDStringTable::Instance().LoadFromText(
            "<StringTable><String id=\"IDS_DLG_BIGMAP_FMT_FUNCNPC2\" data=\"(%d,%d) %s\"/></StringTable>");
        AutoPathRoute_Instance().Reset();
        MapManager::Instance().Reset();
    }
    void TearDown() override {
        AutoPathRoute_Instance().Reset();
        MapManager::Instance().Reset();
        ShellCoreTest::TearDown();
    }
    static std::string Xds(const char* kind, const std::string& rows) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"") + kind + "\">\n" + rows +
               "</xds>\n";
    }
    // Sets the current map in both places that hold it: the map manager, and the player record,
    // which is encoded and applied as a login message. Changing only one would leave the two
    // disagreeing about where the player is.
    void OnMap(int mapId) {
        MapTemplate map;
        map.id = mapId;
        MapManager::Instance().SetMap(&map, mapId);
        PlayerRecord p;
        p.SetAttr(PlayerRecord::kCharacterId, 77);
        // The record stores the map id plus 2000000, so map 101 goes in as 2000101.
        p.SetAttr(PlayerRecord::kMapCode, 2000000 + mapId);
        engine::MessageWriter* w = host::NewMessageWriter();
        datalayer::PayloadCodec::WritePlayerBody(*w, p, 340);
        engine::MessageReader* r = w->ToReader();
        DataLayerApply(datalayer::msg::kPlayerLogin, r);
        r->Release();
        w->Release();
    }
    std::vector<PathMoveRequest> MovesSince(std::size_t from) const {
        std::vector<PathMoveRequest> moves;
        const auto& sent = engine->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            // The last field read starts at byte 24 and is 4 bytes long, so anything shorter than
            // 28 bytes cannot be decoded. Messages of other classes are passed over.
            if (sent[i].engineClass != 100 || sent[i].bytes.size() < 28) continue;
            PathMoveRequest m;
            std::memcpy(&m.mode, &sent[i].bytes[4], 4);
            std::memcpy(&m.x, &sent[i].bytes[8], 12);
            std::memcpy(&m.map, &sent[i].bytes[20], 4);
            std::memcpy(&m.flag, &sent[i].bytes[24], 4);
            moves.push_back(m);
        }
        return moves;
    }
};

TEST_F(AutoPathTest, SameMapWalksAtOnceAlsoWhenTheLocationListsTheMapSecond) {
    OnMap(101);
    std::size_t from = engine->Sent().size();
    GoToNpc(1);
    auto moves = MovesSince(from);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].mode, 6u);
    EXPECT_EQ(moves[0].map, 101u);
    EXPECT_EQ(moves[0].flag, 1u);
    EXPECT_EQ(moves[0].x, 100.0f);
    EXPECT_EQ(moves[0].z, 200.0f);
    // The target is on the current map, so no hops are queued and the single request goes straight
    // to the stand point.
    EXPECT_EQ(AutoPathRoute_Instance().HopCount(), 0u);

    // Location 2 lies on 103 (home) and 102: on 102 it is walked to there, and the empty first pair is
    // never picked.
    OnMap(102);
    from = engine->Sent().size();
    GoToNpc(2);
    moves = MovesSince(from);
    ASSERT_EQ(moves.size(), 1u);
    // The request names the map the player is on, 102, although the location lists 103 first.
    EXPECT_EQ(moves[0].map, 102u);
    EXPECT_EQ(moves[0].x, 300.0f);
    EXPECT_EQ(moves[0].z, 400.0f);
}

TEST_F(AutoPathTest, RouteTakesTheNextLegAfterEachMapChange) {
    OnMap(101);
    std::size_t from = engine->Sent().size();
    GoToNpc(2); // home map 103: 101 -> 102 -> 103
    AutoPathRoute& route = AutoPathRoute_Instance();
    EXPECT_EQ(route.GetTargetLocation(), 2);
    auto moves = MovesSince(from);
    ASSERT_EQ(moves.size(), 1u);
    // Two links 1 -> 2: the walk goes to the first one's point.
    EXPECT_EQ(moves[0].x, 10.0f);
    EXPECT_EQ(moves[0].y, 1.0f);
    EXPECT_EQ(moves[0].z, 11.0f);
    // The map field names the end of the whole route, 103, even though this leg only leads to the
    // crossing into 102.
    EXPECT_EQ(moves[0].map, 103u);
    // The plan was node 2, then node 3. GoToNpc has already taken the first hop, so only node 3 is
    // left.
    ASSERT_EQ(route.HopCount(), 1u);

    // Arriving on 102 (the loading screen's switch into the world takes the next leg).
    OnMap(102);
    from = engine->Sent().size();
    route.NextLeg();
    moves = MovesSince(from);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 20.0f);
    EXPECT_EQ(moves[0].z, 21.0f);
    // The last hop is used up, but the walk on map 103 itself is still to come; the pending flag
    // keeps the route alive for it.
    EXPECT_EQ(route.HopCount(), 0u);
    EXPECT_TRUE(route.IsFinalLegPending());

    OnMap(103);
    from = engine->Sent().size();
    // With no hops left and the final leg pending, this call walks to the stand point and clears
    // the flag. Calling it again sends nothing.
    route.NextLeg();
    moves = MovesSince(from);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 300.0f);
    EXPECT_EQ(moves[0].z, 400.0f);
    EXPECT_EQ(moves[0].map, 103u);
    EXPECT_FALSE(route.IsFinalLegPending());

    // Idle: nothing more.
    from = engine->Sent().size();
    route.NextLeg();
    EXPECT_TRUE(MovesSince(from).empty());
}

TEST_F(AutoPathTest, HopWithoutALinkFromTheCurrentMapStaysUntilCancel) {
    OnMap(101);
    GoToNpc(2);
    AutoPathRoute& route = AutoPathRoute_Instance();
    ASSERT_EQ(route.HopCount(), 1u);
    OnMap(101); // the map change did not happen
    const std::size_t from = engine->Sent().size();
    // The remaining hop is node 3, and the only link to it starts on map 102. From 101 there is no
    // point to walk to, so nothing is sent and the hop is kept.
    route.NextLeg();
    EXPECT_TRUE(MovesSince(from).empty());
    EXPECT_EQ(route.HopCount(), 1u);
    route.Cancel();
    EXPECT_EQ(route.HopCount(), 0u);
    EXPECT_FALSE(route.IsFinalLegPending());
    // Cancel dropped both the hops and the final leg, so this call finds nothing to do.
    route.NextLeg();
    EXPECT_TRUE(MovesSince(from).empty());
}

// Map 104 has a row with a size in the map table, but no link starts there, so a plan from 101 has
// no node to aim for.
TEST_F(AutoPathTest, NoRouteWalksNowhereAndLeavesTheFinalLegPending) {
    OnMap(101);
    const std::size_t from = engine->Sent().size();
    GoToNpc(3); // map 104 has no node: the big map would show it with a target mark
    EXPECT_TRUE(MovesSince(from).empty());
    // The failed plan left the final leg pending; the next leg walks there.
    EXPECT_TRUE(AutoPathRoute_Instance().IsFinalLegPending());
}

TEST_F(AutoPathTest, LocationWithoutStandPointsWalksNowhere) {
    OnMap(101);
    const std::size_t from = engine->Sent().size();
    GoToNpc(4);
    GoToNpc(404); // unknown location
    EXPECT_TRUE(MovesSince(from).empty());
    // Unlike a failed plan, a location that is unknown or has no stand point leaves no final leg
    // behind.
    EXPECT_FALSE(AutoPathRoute_Instance().IsFinalLegPending());
}

TEST_F(AutoPathTest, NegativeCostLinksAreRefused) {
    // The link 2 -> 1 of cost -3 is refused at load; 102 -> 101 therefore goes over 3.
    AutoPathRoute& route = AutoPathRoute_Instance();
    ASSERT_TRUE(route.PlanRoute(102, 101, engine::LTVector{}));
    // Had the link of cost -3 been kept, the direct hop to node 1 would beat 2 -> 3 -> 1 at 5 + 5
    // = 10. Both hops are still listed because PlanRoute was called directly and no leg has been
    // taken.
    EXPECT_EQ(std::vector<std::int32_t>(route.Hops().begin(), route.Hops().end()), (std::vector<std::int32_t>{3, 1}));
}

// The larger side, 400, spans 1000 display units on both axes, which makes 2.5 per world unit. x
// is 100.4 * 2.5 = 251, and z is 50.3 * 2.5 = 125.75, which rounds to 126; scaling z by the depth
// of 200 would give 252.
TEST(MapManagerTest, DisplayCoordinatesUseTheLargerSide) {
    MapTemplate map;
    map.width = 400;
    map.depth = 200;
    int x = -1, z = -1;
    MapManager::WorldToDisplayCoords(x, z, engine::LTVector{100.4f, 0, 50.3f}, map);
    EXPECT_EQ(x, 251);
    EXPECT_EQ(z, 126);
    // v + 0.5 truncated toward zero: -0.6 display units give 0, not -1.
    MapManager::WorldToDisplayCoords(x, z, engine::LTVector{-0.24f, 0, -0.44f}, map);
    EXPECT_EQ(x, 0);
    // -0.44 * 2.5 is -1.1; adding 0.5 gives -0.6, which truncates to 0 where ordinary rounding
    // would give -1.
    EXPECT_EQ(z, 0);
    MapManager::WorldToDisplayCoords(x, z, engine::LTVector{100, 0, 50}, MapTemplate());
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
}

} // namespace
} // namespace shellcore
