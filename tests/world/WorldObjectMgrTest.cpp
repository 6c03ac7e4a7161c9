/*
 * Drives a WorldObjectMgr and checks what it answers by server id, engine object, type bits and
 * distance. Entries arrive either as encoded game messages, followed by Frame() before the checks,
 * or straight through Add() where only the queries matter. The fixture holds a new manager for
 * each test, while the last test builds its own in a block to see what is left once it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/ShellCoreFixture.h"
#include "scene/PlayerMgr.h"
#include "scene/WorldObjectMgr.h"
#include "shell/DataLayer.h"

namespace shellcore {
namespace {

class WorldObjectMgrTest : public ShellCoreTest {
protected:
    engine::HOBJECT Spawn(const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.position = at;
        return engine->CreateObject(record);
    }
    // The write order is the message's layout: 64-bit id, object, 32-bit type mask.
    void Add(std::uint64_t id, engine::HOBJECT object, std::uint32_t bits) {
        DeliverGame(WorldObjectMgr::kMsgObjectAdd, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(bits, 32);
        });
    }
    void Remove(std::uint64_t id) {
        DeliverGame(WorldObjectMgr::kMsgObjectRemove, [&](engine::MessageWriter& w) { w.PutBits64(id, 64); });
    }

    // Constructed after the base fixture's constructor and destroyed before its destructor.
    WorldObjectMgr objects;
};

TEST_F(WorldObjectMgrTest, TheServerListsRemovesAndResetsObjectsByServerId) {
    const engine::HOBJECT a = Spawn({}), b = Spawn({}), c = Spawn({});
    // Wider than 32 bits on purpose: an id cut to its low word would come back from GetServerId as
    // 9.
    const std::uint64_t big = 0x1234567800000009ull;
    Add(big, a, 2);
    Add(big, b, 4); // a duplicate keeps the first entry
    Add(7, c, 16);
    Remove(99); // never listed
    Frame();
    EXPECT_EQ(g_pWorldObjectMgr, &objects);
    EXPECT_EQ(objects.Count(), 2u);
    EXPECT_EQ(objects.GetObjectById(big), a);
    ASSERT_NE(objects.FindEntry(big), nullptr);
    EXPECT_EQ(objects.FindEntry(big)->typeBits, 2u);
    EXPECT_EQ(objects.GetServerId(a), big);
    // The refused duplicate leaves b unlisted, and 0 is the answer for an unlisted object.
    EXPECT_EQ(objects.GetServerId(b), 0u);
    // One shared bit is enough: 16 & 17 is 16, though bit 1 is not set on c.
    EXPECT_TRUE(objects.HasType(c, 16 | 1));
    EXPECT_FALSE(objects.HasType(c, 2));

    Remove(big);
    Frame();
    EXPECT_EQ(objects.GetObjectById(big), engine::kNullObject);
    EXPECT_EQ(objects.Count(), 1u);

    DeliverGame(WorldObjectMgr::kMsgObjectReset);
    Frame();
    EXPECT_EQ(objects.Count(), 0u);
    EXPECT_EQ(objects.GetObjectById(7), engine::kNullObject);
    EXPECT_EQ(objects.FindEntry(7), nullptr);
    EXPECT_EQ(objects.GetServerId(c), 0u);
    EXPECT_FALSE(objects.HasType(c, 0xFFFFFFFF));
    // Starts with one entry, so an empty result proves that the call cleared the list.
    std::vector<WorldObjectEntry> all{WorldObjectEntry{}};
    objects.CollectByType(all, 0xFFFFFFFF);
    EXPECT_TRUE(all.empty());
}

TEST_F(WorldObjectMgrTest, ATruncatedAddListsNothing) {
    // The payload ends after the id, with no object or type bits.
    DeliverGame(WorldObjectMgr::kMsgObjectAdd, [](engine::MessageWriter& w) { w.PutBits64(5, 64); });
    Frame();
    EXPECT_EQ(objects.Count(), 0u);
}

TEST_F(WorldObjectMgrTest, CollectByTypeEmptiesItsListAndKeepsTheListingOrder) {
    const engine::HOBJECT a = Spawn({}), b = Spawn({}), c = Spawn({});
    // The ids are out of order, so sorting by id would give 20, 30 instead of the expected 30, 20.
    objects.Add(30, a, 2 | 16);
    objects.Add(10, b, 4);
    objects.Add(20, c, 16);
    std::vector<WorldObjectEntry> out(3);
    objects.CollectByType(out, 16);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].serverId, 30u);
    EXPECT_EQ(out[1].serverId, 20u);
    objects.CollectByType(out, 8);
    EXPECT_TRUE(out.empty());
}

TEST_F(WorldObjectMgrTest, FindNearestTakesTheLimitInclusivelyAndTheLastOfEqualDistances) {
    const engine::HOBJECT here = Spawn({10, 0, 0});
    const engine::HOBJECT east = Spawn({13, 4, 0}); // 5 from (10, 0, 0)
    const engine::HOBJECT west = Spawn({7, -4, 0}); // 5 as well, listed later
    const engine::HOBJECT other = Spawn({10, 0, 1});
    objects.Add(1, east, 16);
    objects.Add(2, west, 16);
    objects.Add(3, other, 4);
    const engine::LTVector from{10, 0, 0};
    // Both lie sqrt(9 + 16) = 5 away, exactly the limit, and the later listed one wins the tie.
    EXPECT_EQ(objects.FindNearest(from, 16, 5.0f), west);
    EXPECT_EQ(objects.FindNearest(from, 16, 4.9f), engine::kNullObject);
    EXPECT_EQ(objects.FindNearest(from, 8, 1000.0f), engine::kNullObject);
    // The only entry with bit 4 is 1 away, beyond a limit of 0; an object exactly at the point is
    // found below.
    EXPECT_EQ(objects.FindNearest(from, 4, 0.0f), engine::kNullObject);
    objects.Add(4, here, 4);
    EXPECT_EQ(objects.FindNearest(from, 4, 0.0f), here);
}

TEST_F(WorldObjectMgrTest, FindNearestSkipsAnObjectWhosePositionCannotBeHad) {
    const engine::HOBJECT gone = Spawn({50, 0, 0});
    const engine::HOBJECT near = Spawn({3, 0, 0});
    objects.Add(1, gone, 16);
    objects.Add(2, near, 16);
    ASSERT_TRUE(engine->DeleteObject(gone)); // still listed, but the engine no longer knows it
    const engine::LTVector origin{0, 0, 0};
    // The deleted object is listed first, so the search must pass over it; taken as lying at the
    // origin, it would win with distance 0.
    EXPECT_EQ(objects.FindNearest(origin, 16, 5.0f), near);
    EXPECT_EQ(objects.FindNearest(origin, 16, 1.0f), engine::kNullObject);
}

TEST_F(WorldObjectMgrTest, FollowStopForgetsTheTargetAndSendsNothing) {
    PlayerMgr_Instance().SetFollowTarget(42);
    // Counted after the target is set, so only messages sent from here on matter.
    const std::size_t sent = engine->Sent().size();
    DeliverGame(WorldObjectMgr::kMsgFollowStop);
    Frame();
    EXPECT_EQ(PlayerMgr_Instance().GetFollowTarget(), 0u);
    EXPECT_EQ(engine->Sent().size(), sent);
}

TEST(WorldObjectMgrLifeTest, TheManagerWithdrawsItsSubscriptionsAndItsGlobal) {
    const std::uint32_t ids[] = {675, 676, 677, 75};
    const void* target = nullptr;
    {
        WorldObjectMgr objects;
        target = &objects;
        EXPECT_EQ(g_pWorldObjectMgr, &objects);
        // A subscription may still be pending or already active; either counts here, but after
        // destruction neither list may hold it.
        for (std::uint32_t id : ids)
            EXPECT_TRUE(DataLayer_Instance().IsSubscribed(DataLayer::List::PendingAdd, id, target) ||
                        DataLayer_Instance().IsSubscribed(DataLayer::List::Active, id, target))
                << id;
    }
    EXPECT_EQ(g_pWorldObjectMgr, nullptr);
    for (std::uint32_t id : ids) {
        EXPECT_FALSE(DataLayer_Instance().IsSubscribed(DataLayer::List::PendingAdd, id, target)) << id;
        EXPECT_FALSE(DataLayer_Instance().IsSubscribed(DataLayer::List::Active, id, target)) << id;
    }
}

} // namespace
} // namespace shellcore
