// The local player: keyboard movement requests, auto-move, follow refusals, arrows and visibility.
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "datalayer/GameData.h"
#include "host/BitMessage.h"
#include "host/HostClient.h"
#include "scene/CameraMgr.h"
#include "scene/PlayerMgr.h"

namespace shellcore {
namespace {

struct MoveRequest {
    std::uint32_t mode;
    float x, y, z;
};

class PlayerMgrTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        if (!g_pMiscSpec) InitDataTemplate(nullptr, g_pLTClient);
        CameraMgr_Instance().Clear();
        PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
        PlayerMgr_Instance().ClearArrows();
    }
    void TearDown() override {
        Client().activeCommands.clear();
        PlayerMgr_Instance().ClearArrows();
        PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
        ShellCoreTest::TearDown();
    }
    host::HostClient& Client() { return *static_cast<host::HostClient*>(g_pLTClient); }
    engine::HOBJECT Spawn(const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.position = at;
        return g_pLTClient->SpawnClientObject(record);
    }
    std::vector<MoveRequest> MovesSince(std::size_t from) const {
        std::vector<MoveRequest> moves;
        const auto& sent = engine->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 100 || sent[i].bytes.size() < 20) continue;
            MoveRequest m;
            std::memcpy(&m.mode, &sent[i].bytes[4], 4);
            std::memcpy(&m.x, &sent[i].bytes[8], 4);
            std::memcpy(&m.y, &sent[i].bytes[12], 4);
            std::memcpy(&m.z, &sent[i].bytes[16], 4);
            moves.push_back(m);
        }
        return moves;
    }
    // One keyboard poll with these engine commands held; the move requests it sent.
    std::vector<MoveRequest> Poll(std::set<std::uint32_t> commands) {
        const std::size_t from = engine->Sent().size();
        Client().activeCommands = std::move(commands);
        PlayerMgr_Instance().UpdateKeyboardMove();
        return MovesSince(from);
    }
};

TEST_F(PlayerMgrTest, KeyboardMovementSendsOnKeyChangesAndOneStop) {
    PlayerMgr_Instance().SetPlayerObject(Spawn({0, 0, 0}));
    const float d = 0.70710677f;
    const struct {
        const char* step;
        std::set<std::uint32_t> held;
        std::vector<MoveRequest> sent;
    } steps[] = {
        {"W", {5}, {{2, 0, 0, 1}}},
        {"W held", {5}, {}},
        {"W+D", {5, 8}, {{2, d, 0, d}}},
        {"W+S+D: only right", {5, 6, 8}, {{2, 1, 0, 0}}},
        {"W+S: zero direction stops", {5, 6}, {{2, 0, 0, 0}}},
        {"W+S again: keys were held, stop again", {5, 6}, {{2, 0, 0, 0}}},
        {"released", {}, {{2, 0, 0, 0}}},
        {"still released", {}, {}},
        {"command 9 alone", {9}, {{3, 0, 0, 0}}},
        {"command 9 held", {9}, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const std::vector<MoveRequest> sent = Poll(step.held);
        ASSERT_EQ(sent.size(), step.sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].mode, step.sent[i].mode);
            EXPECT_NEAR(sent[i].x, step.sent[i].x, 1e-5f);
            EXPECT_NEAR(sent[i].y, step.sent[i].y, 1e-5f);
            EXPECT_NEAR(sent[i].z, step.sent[i].z, 1e-5f);
        }
    }
    ASSERT_NE(g_pMiscSpec, nullptr);
    EXPECT_EQ(g_pMiscSpec->GetMoveKeys(), 16u);
}

TEST_F(PlayerMgrTest, BlockedAheadStopsEveryFrame) {
    PlayerMgr_Instance().SetPlayerObject(Spawn({0, 0, 0}));
    const engine::HOBJECT wall = Spawn({0, 0, 10});
    engine->Object(wall)->extent = {50, 50, 1};
    EXPECT_EQ(Poll({5}).size(), 0u); // nothing held before: no stop
    for (int frame = 0; frame < 3; ++frame) {
        const auto sent = Poll({5});
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mode, 2u);
        EXPECT_EQ(sent[0].z, 0.0f);
    }
    // Free again with the same keys: nothing until the key set changes.
    engine->DeleteObject(wall);
    EXPECT_EQ(Poll({5}).size(), 0u);
}

TEST_F(PlayerMgrTest, AutoMoveModeFollowsFlyPath) {
    for (const char* flyPath : {"0", "1"}) {
        engine->Console().Set("FlyPath", flyPath);
        const std::size_t from = engine->Sent().size();
        EXPECT_EQ(PlayerMgr_Instance().AutoMoveTo(12, {1, 2, 3}, 1), 1);
        const auto sent = MovesSince(from);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mode, std::string(flyPath) == "1" ? 7u : 6u);
        std::uint32_t map = 0;
        std::memcpy(&map, &engine->Sent().back().bytes[20], 4);
        EXPECT_EQ(map, 12u);
    }
}

TEST_F(PlayerMgrTest, ArrowsAreAddedOnceAndRemovedByIdAndVisibilityIsSentOnChange) {
    PlayerMgr& player = PlayerMgr_Instance();
    const engine::HOBJECT me = Spawn({0, 0, 0});
    player.SetPlayerObject(me);
    const auto deliver = [&](std::uint32_t id, std::function<void(engine::MessageWriter&)> fill) {
        engine::MessageWriter* w = host::NewMessageWriter();
        fill(*w);
        engine::MessageReader* r = w->ToReader();
        player.OnMessage(id, r);
        r->Release();
        w->Release();
    };
    const auto addArrow = [&](std::uint64_t id) {
        deliver(766, [id](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            const float target[3] = {100, 0, 0};
            w.PutData(target, 96);
        });
    };
    addArrow(7);
    addArrow(7);
    ASSERT_EQ(player.GetArrows().size(), 1u);
    const engine::HOBJECT arrow = player.GetArrows()[0].object;
    EXPECT_EQ(engine->Object(arrow)->fileName, "Models\\Other\\Arrow.ltb");
    player.UpdateArrows(); // the data layer does not know object 7: hidden
    std::uint32_t flags = 1;
    g_pLTCommon->QueryObjectFlags(arrow, 0, &flags);
    EXPECT_EQ(flags & 1, 0u);
    deliver(767, [](engine::MessageWriter& w) { w.PutBits64(99, 64); });
    EXPECT_EQ(player.GetArrows().size(), 1u);
    deliver(767, [](engine::MessageWriter& w) { w.PutBits64(7, 64); });
    EXPECT_TRUE(player.GetArrows().empty());
    EXPECT_EQ(engine->Object(arrow), nullptr);

    const auto sent18 = [&] {
        std::size_t n = 0;
        for (const auto& m : engine->Sent()) n += m.engineClass == 18;
        return n;
    };
    const std::size_t before = sent18();
    g_pLTCommon->ChangeObjectFlags(me, 0, 1, 1);
    player.SetPlayerVisible(true);
    EXPECT_EQ(sent18(), before);
    player.SetPlayerVisible(false);
    EXPECT_EQ(sent18(), before + 1);
}

TEST_F(PlayerMgrTest, FollowOfAnUnknownCharacterIsRefusedWithoutAMessage) {
    const std::size_t from = engine->Sent().size();
    EXPECT_EQ(PlayerMgr_Instance().StartFollow(12345), 0);
    EXPECT_EQ(PlayerMgr_Instance().GetFollowTarget(), 0u);
    for (std::size_t i = from; i < engine->Sent().size(); ++i)
        EXPECT_FALSE(engine->Sent()[i].engineClass == 6 && engine->Sent()[i].gameId == 74);
}

} // namespace
} // namespace shellcore
