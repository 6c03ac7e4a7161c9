// The local player: keyboard movement requests, auto-move, follow refusals, arrows and visibility.
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/PayloadCodec.h"
#include "host/BitMessage.h"
#include "host/HostClient.h"
#include "datalayer/FolderDataHost.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "scene/ActionRuleHooks.h"
#include "scene/ActionRules.h"
#include "scene/CameraMgr.h"
#include "scene/InterfaceFXMgr.h"
#include "scene/PlayInterfaceFXAt.h"
#include "scene/PlayerMgr.h"
#include "scene/WorldObjectMgr.h"
#include "shell/DataLayer.h"

namespace shellcore {
namespace {

// A decoded movement message. MovesSince fills it field by field, so its layout need not match the
// bytes sent. In the keyboard tests x, y and z hold a direction: (0, 0, 1) for W and all zeros for
// a stop.
struct MoveRequest {
    std::uint32_t mode;
    float x, y, z;
};

// The player and camera managers are singletons that outlive a test, so both ends of a test clear
// the player object and the arrows. A test that needs a player spawns an object and sets it
// itself.
class PlayerMgrTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        // The misc spec is a global, so the templates are loaded here only when no earlier test
        // left one behind. The keyboard test reads the move keys back from it.
        if (!g_pMiscSpec) InitDataTemplate(nullptr, g_pLTClient);
        // Keys an earlier test left held live on in the player manager: every test starts with none.
        PlayerMgr_Instance().ResetMoveInput();
        CameraMgr_Instance().Clear();
        PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
        PlayerMgr_Instance().ClearArrows();
    }
    void TearDown() override {
        // Poll leaves its last command set on the client, so it is emptied before the base class
        // tears down.
        Client().activeCommands.clear();
        PlayerMgr_Instance().ClearArrows();
        PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
        ShellCoreTest::TearDown();
    }
    // The cast is unchecked: it relies on the client global pointing at the host's own client,
    // which is what gives the tests access to the set of held commands.
    host::HostClient& Client() { return *static_cast<host::HostClient*>(g_pLTClient); }
    engine::HOBJECT Spawn(const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.position = at;
        return g_pLTClient->SpawnClientObject(record);
    }
    // Reads the log of sent messages without consuming it. Callers note the log size before the
    // action under test and pass it here, so older requests stay out of the result.
    std::vector<MoveRequest> MovesSince(std::size_t from) const {
        std::vector<MoveRequest> moves;
        const auto& sent = engine->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            // A request needs 20 bytes: 4 in front that are not looked at, the 32-bit mode, then
            // three floats at 8, 12 and 16. A shorter message of class 100 is skipped, so it shows
            // up as a missing request and not as a read past the end.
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
        // The set replaces the previous one, so a command left out of it counts as released in
        // this poll.
        Client().activeCommands = std::move(commands);
        PlayerMgr_Instance().UpdateKeyboardMove();
        return MovesSince(from);
    }
};

// The steps run in order on one player, and each depends on the keys held in the step before it,
// so rows cannot be moved or dropped on their own.
TEST_F(PlayerMgrTest, KeyboardMovementSendsOnKeyChangesAndOneStop) {
    PlayerMgr_Instance().SetPlayerObject(Spawn({0, 0, 0}));
    // One over the square root of two. W+D is a diagonal of length 1 (0.5 + 0.5 = 1), so a
    // diagonal request is no longer than a straight one.
    const float d = 0.70710677f;
    // W and S cancel along z: W+S+D leaves (1, 0, 0), and W+S alone leaves a zero direction, which
    // goes out as a stop on both polls although the keys did not change. Releasing them sends one
    // more stop, and the next empty poll sends nothing because no key was held before it. Command
    // 9 uses mode 3 with a zero direction.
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
        // The counts must match before the loop indexes both lists; ASSERT ends the test here,
        // where EXPECT would go on and could read past the shorter one.
        ASSERT_EQ(sent.size(), step.sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].mode, step.sent[i].mode);
            EXPECT_NEAR(sent[i].x, step.sent[i].x, 1e-5f);
            EXPECT_NEAR(sent[i].y, step.sent[i].y, 1e-5f);
            EXPECT_NEAR(sent[i].z, step.sent[i].z, 1e-5f);
        }
    }
    ASSERT_NE(g_pMiscSpec, nullptr);
    // Command 9 is still the only one held after the last step, and the misc spec reports that
    // state as 16.
    EXPECT_EQ(g_pMiscSpec->GetMoveKeys(), 16u);
}

// Keys are recorded as held even while the way is blocked. That is why the first poll sends
// nothing, the later ones each send a stop, and deleting the wall with W still down starts no
// walk: the key set has not changed.
TEST_F(PlayerMgrTest, BlockedAheadStopsEveryFrame) {
    PlayerMgr_Instance().SetPlayerObject(Spawn({0, 0, 0}));
    // The wall lies along +z, the direction that W asks for when the player stands at the origin.
    const engine::HOBJECT wall = Spawn({0, 0, 10});
    engine->Object(wall)->extent = {50, 50, 1};
    EXPECT_EQ(Poll({5}).size(), 0u); // nothing held before: no stop
    for (int frame = 0; frame < 3; ++frame) {
        const auto sent = Poll({5});
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mode, 2u);
        // Walking and stopping both use mode 2 and are told apart by the direction: z is 1 for a
        // walk with W and 0 for a stop.
        EXPECT_EQ(sent[0].z, 0.0f);
    }
    // Free again with the same keys: nothing until the key set changes.
    engine->DeleteObject(wall);
    EXPECT_EQ(Poll({5}).size(), 0u);
}

TEST_F(PlayerMgrTest, AutoMoveModeFollowsFlyPath) {
    for (const char* flyPath : {"0", "1"}) {
        // The variable changes between two otherwise equal calls, so the mode has to follow its
        // current value at each call: 0 gives mode 6 and 1 gives mode 7.
        engine->Console().Set("FlyPath", flyPath);
        const std::size_t from = engine->Sent().size();
        EXPECT_EQ(PlayerMgr_Instance().AutoMoveTo(12, {1, 2, 3}, 1), 1);
        const auto sent = MovesSince(from);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mode, std::string(flyPath) == "1" ? 7u : 6u);
        std::uint32_t map = 0;
        // The map id lies in bytes 20 to 23, right behind the part MovesSince decodes. Taking the
        // last message works because the move request is the last one sent.
        std::memcpy(&map, &engine->Sent().back().bytes[20], 4);
        EXPECT_EQ(map, 12u);
    }
}

// Kept at namespace scope so that the stall query lambdas can read it without capturing anything.
// Two tests share it, and each sets it back to false when done.
bool g_stallOpen = false;

TEST_F(PlayerMgrTest, AutoMoveIsRefusedWhileMovingIsBlockedOrTheStallIsOpen) {
    // The map manager's walk requests come here; a refusal sends nothing and leaves auto-battle on.
    ActionRuleHooks& hooks = GetActionRuleHooks();
    // The hooks are global and the lambdas below capture a local by reference, so the saved copy
    // has to go back before that local dies.
    const ActionRuleHooks saved = hooks;
    bool autoBattle = false;
    hooks.isAutoBattleOn = [&] { return autoBattle; };
    hooks.stopAutoBattle = [&] { autoBattle = false; };
    ASSERT_NE(g_pDataTemplate, nullptr);
    RuleEntry noMoving;
    noMoving.actionKey = 101;
    // Rule 501 gets a single entry, for action key 101. The entry has no effect until
    // EnterRule(501) makes the rule active in the loop below.
    g_pDataTemplate->SetRuleEntries(501, {noMoving});
    PlayerMgr_Instance().SetStallOpenQuery([] { return g_stallOpen; });

    const struct {
        const char* name;
        bool moveBlocked, stallOpen;
        int result;
    } rows[] = {
        {"free", false, false, 1},
        {"moving blocked by a rule", true, false, 0},
        {"stall open", false, true, 0},
        {"both", true, true, 0},
    };
    for (const auto& row : rows) {
        // Rules stay active until cleared. Without this the stall row would still be under rule
        // 501 from the row before, and its refusal would prove nothing about the stall.
        ClearActiveRules();
        if (row.moveBlocked) EnterRule(501);
        g_stallOpen = row.stallOpen;
        // A move that goes through switches auto-battle off, so it is turned on again for each
        // row. The free row must end with it off and the refused rows with it still on.
        autoBattle = true;
        const std::size_t from = engine->Sent().size();
        EXPECT_EQ(PlayerMgr_Instance().AutoMoveTo(0, {10, 0, 20}, 0), row.result) << row.name;
        EXPECT_EQ(MovesSince(from).size(), row.result ? 1u : 0u) << row.name;
        EXPECT_EQ(autoBattle, !row.result) << row.name;
    }
    ClearActiveRules();
    g_stallOpen = false;
    PlayerMgr_Instance().SetStallOpenQuery(nullptr);
    hooks = saved;
}

TEST_F(PlayerMgrTest, ArrowsAreAddedOnceAndRemovedByIdAndVisibilityIsSentOnChange) {
    PlayerMgr& player = PlayerMgr_Instance();
    const engine::HOBJECT me = Spawn({0, 0, 0});
    player.SetPlayerObject(me);
    // Hands a message straight to the player manager without going through the engine's queue. The
    // reader and the writer are separate objects here, and each is released once.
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
            // An arrow message is a 64-bit object id followed by the target as three floats, 96
            // bits in all.
            w.PutBits64(id, 64);
            const float target[3] = {100, 0, 0};
            w.PutData(target, 96);
        });
    };
    addArrow(7);
    addArrow(7);
    // The second message carried the same id and must not add a second arrow. The check also
    // guards the index on the next line.
    ASSERT_EQ(player.GetArrows().size(), 1u);
    const engine::HOBJECT arrow = player.GetArrows()[0].object;
    EXPECT_EQ(engine->Object(arrow)->fileName, "Models\\Other\\Arrow.ltb");
    player.UpdateArrows(); // the data layer does not know object 7: hidden
    // Starts at 1 so that the query has to write a cleared bit 0 for the check to pass; a query
    // that wrote nothing would fail it.
    std::uint32_t flags = 1;
    g_pLTCommon->QueryObjectFlags(arrow, 0, &flags);
    EXPECT_EQ(flags & 1, 0u);
    // Removal goes by id: 99 matches no arrow and leaves the list alone, while 7 below takes out
    // the entry and its engine object with it.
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
    // Sets bit 0 on the player object first, so that SetPlayerVisible(true) asks for what already
    // holds and sends nothing. The call with false is a real change and sends one message.
    g_pLTCommon->ChangeObjectFlags(me, 0, 1, 1);
    player.SetPlayerVisible(true);
    EXPECT_EQ(sent18(), before);
    player.SetPlayerVisible(false);
    EXPECT_EQ(sent18(), before + 1);
}

// The player manager's messages in order, each with what it leaves; a message cut short changes nothing, and
// a start point without its rotation turns the player to the identity, not to a zero quaternion.
TEST_F(PlayerMgrTest, MessagesJumpFlyBindAndStartPoint) {
    PlayerMgr& player = PlayerMgr_Instance();
    const engine::HOBJECT me = Spawn({0, 0, 0});
    const engine::HOBJECT other = Spawn({5, 0, 5});
    player.SetPlayerObject(me);
    const auto ruleActive = [](int rule) {
        const auto& rules = GetActiveRules();
        return std::find(rules.begin(), rules.end(), rule) != rules.end();
    };
    const auto where = [&] {
        engine::LTVector at;
        player.GetPosition(at);
        return at;
    };
    const auto facing = [&] {
        engine::LTRotation q;
        player.GetRotation(q);
        return q;
    };
    const auto vector = [](engine::MessageWriter& w, float x, float y, float z) {
        const float v[3] = {x, y, z};
        w.PutData(v, 96);
    };
    // One value serves both as the state written into message 763 and as the game status bit
    // checked afterwards.
    constexpr std::uint32_t kFlyBit = 0x20;
    struct Row {
        const char* what;
        std::uint32_t id;
        std::function<void(engine::MessageWriter&)> fill;
        std::function<void()> check;
    };
    // The rows share one player and build on each other. Each cut message follows a complete one,
    // so its check can show that the state left by the complete one is still there.
    const Row rows[] = {
        {"jump", 735, [](engine::MessageWriter& w) { w.PutBits(1, 1); },
         [&] {
             EXPECT_TRUE(player.IsJumping());
             EXPECT_TRUE(ruleActive(1036));
         }},
        {"jump without its bit", 735, [](engine::MessageWriter&) {},
         [&] { EXPECT_TRUE(player.IsJumping()) << "refused, not read as landing"; }},
        {"landing", 735, [](engine::MessageWriter& w) { w.PutBits(0, 1); },
         [&] {
             EXPECT_FALSE(player.IsJumping());
             EXPECT_FALSE(ruleActive(1036));
         }},
        {"flying", 763,
         [](engine::MessageWriter& w) {
             // A fly message is a 32-bit state and then one bit for on or off. The row after this
             // one leaves out that last bit.
             w.PutBits(kFlyBit, 32);
             w.PutBits(1, 1);
         },
         [&] {
             EXPECT_TRUE(HasGameStatus(kFlyBit));
             EXPECT_TRUE(ruleActive(1034));
         }},
        {"fly state without its on bit", 763, [](engine::MessageWriter& w) { w.PutBits(kFlyBit, 32); },
         [&] {
             EXPECT_TRUE(HasGameStatus(kFlyBit)) << "refused, not read as off";
             EXPECT_TRUE(ruleActive(1034));
         }},
        {"flying ends", 763,
         [](engine::MessageWriter& w) {
             w.PutBits(kFlyBit, 32);
             w.PutBits(0, 1);
         },
         [&] {
             EXPECT_FALSE(HasGameStatus(kFlyBit));
             EXPECT_FALSE(ruleActive(1034));
         }},
        {"bind object", 764, [&](engine::MessageWriter& w) { w.PutObject(other); },
         [&] { EXPECT_EQ(player.GetPlayerObject(), other); }},
        {"bind object without one", 764, [](engine::MessageWriter&) {},
         [&] { EXPECT_EQ(player.GetPlayerObject(), other) << "refused, not bound to nothing"; }},
        {"start point with rotation", 765,
         [&](engine::MessageWriter& w) {
             vector(w, 10, 0, 20);
             // The order is x, y, z, w, and the length is 1 (0.36 + 0.64), so the values can come
             // back unchanged even if the rotation is normalised on the way.
             const float q[4] = {0, 0.6f, 0, 0.8f};
             w.PutData(q, 128);
         },
         [&] {
             // The bind rows have made the second object the player by now, so position and
             // rotation are no longer those of the object spawned first.
             EXPECT_FLOAT_EQ(where().x, 10);
             EXPECT_FLOAT_EQ(where().z, 20);
             EXPECT_FLOAT_EQ(facing().y, 0.6f);
             EXPECT_FLOAT_EQ(facing().w, 0.8f);
         }},
        {"start point without rotation", 765, [&](engine::MessageWriter& w) { vector(w, 30, 0, 40); },
         [&] {
             EXPECT_FLOAT_EQ(where().x, 30);
             EXPECT_FLOAT_EQ(where().z, 40);
             const engine::LTRotation q = facing();
             // The row before left y at 0.6 and w at 0.8, so these checks also show that the old
             // rotation is not simply kept.
             EXPECT_EQ(q.x, 0.0f);
             EXPECT_EQ(q.y, 0.0f);
             EXPECT_EQ(q.z, 0.0f);
             EXPECT_EQ(q.w, 1.0f) << "the identity";
         }},
        {"start point cut in its position", 765,
         [](engine::MessageWriter& w) {
             // Two of the three floats, with an x of 70 that differs from the 30 already in place,
             // so even a partly applied position would show.
             const float v[2] = {70, 0};
             w.PutData(v, 64);
         },
         [&] {
             EXPECT_FLOAT_EQ(where().x, 30) << "refused: not moved";
             EXPECT_EQ(facing().w, 1.0f);
         }},
        {"arrow without its target", 766, [](engine::MessageWriter& w) { w.PutBits64(8, 64); },
         [&] { EXPECT_TRUE(player.GetArrows().empty()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::MessageWriter* w = host::NewMessageWriter();
        row.fill(*w);
        engine::MessageReader* r = w->ToReader();
        // The result is 1 for the refused messages too, so a refusal can only be seen in the state
        // that each row checks.
        EXPECT_EQ(player.OnMessage(row.id, r), 1);
        r->Release();
        w->Release();
        row.check();
    }
    // The manager outlives the test and SetUp does not reset the jump, so a failed landing row
    // must not leak into the next test.
    player.SetJumping(false);
}

TEST_F(PlayerMgrTest, FollowOfAnUnknownCharacterIsRefusedWithoutAMessage) {
    const std::size_t from = engine->Sent().size();
    EXPECT_EQ(PlayerMgr_Instance().StartFollow(12345), 0);
    EXPECT_EQ(PlayerMgr_Instance().GetFollowTarget(), 0u);
    // Other messages may be sent meanwhile; just the follow request, class 6 with game id 74, must
    // be absent.
    for (std::size_t i = from; i < engine->Sent().size(); ++i)
        EXPECT_FALSE(engine->Sent()[i].engineClass == 6 && engine->Sent()[i].gameId == 74);
}

// Collects the texts of the bottom prompts looped back to the client.
struct PromptLog {
    int OnPrompt(std::uint32_t, engine::MessageReader* r) {
        // Taking the string makes this handler responsible for releasing it. The text is copied
        // into the log first, so it stays valid after the release.
        const engine::HSTRING str = r->TakeEngineString();
        texts.push_back(g_pLTClient->EngineStringText(str));
        g_pLTClient->ReleaseEngineString(str);
        return 1;
    }
    std::vector<std::string> texts;
};

// Each refusal is checked from three sides: one prompt with the right text, no follow target, and
// no follow request sent.
TEST_F(PlayerMgrTest, FollowRefusalsShowTheirErrors) {
    constexpr std::uint32_t kLocal = 900, kOther = 901;
    PlayerRecord local;
    local.attr[PlayerRecord::kCharacterId] = kLocal;
    DeliverGame(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, local, 100); });
    // The second character has to be known to the world, or the stall case would end as an unknown
    // target and show the wrong text.
    PlayerRecord other;
    other.attr[PlayerRecord::kCharacterId] = kOther;
    DeliverGame(WorldObjectMgr::kMsgObjectAdd, [&](engine::MessageWriter& w) {
        w.PutBits64(kOther, 64);
        w.PutObject(Spawn({10, 0, 0}));
        w.PutBits(2, 32);
        w.PutBits(2, 8); // character record
        datalayer::PayloadCodec::WritePlayerBody(w, other, 100);
    });
    // Lets the client take in the two characters before the first StartFollow looks them up.
    Frame();
    PromptLog prompts;
    // The handler points at a local, so the subscription has to be taken back before the test
    // returns; its address is also the key for that.
    DataLayer_Instance().Subscribe(196, NewDataLayerMessageHandler(&prompts, &PromptLog::OnPrompt));
    PlayerMgr& player = PlayerMgr_Instance();
    player.SetStallOpenQuery([] { return g_stallOpen; });
    const struct {
        const char* name;
        std::uint64_t target;
        bool stallOpen;
        const char* shown; // the built-in text of the error
    } cases[] = {
        {"self (16502)", kLocal, false, "无法对自身执行此操作"},
        {"unknown (16704)", 4711, false, "无法跟随此目标"},
        {"own stall open (16705)", kOther, true, "摆摊中无法跟随"},
    };
    for (const auto& c : cases) {
        g_stallOpen = c.stallOpen;
        // Cleared for each case, because the check below wants exactly one prompt and not merely
        // one among others.
        prompts.texts.clear();
        const std::size_t from = engine->Sent().size();
        EXPECT_EQ(player.StartFollow(c.target), 0) << c.name;
        Frame();
        EXPECT_EQ(prompts.texts, std::vector<std::string>{c.shown}) << c.name;
        EXPECT_EQ(player.GetFollowTarget(), 0u) << c.name;
        for (std::size_t i = from; i < engine->Sent().size(); ++i)
            EXPECT_FALSE(engine->Sent()[i].engineClass == 6 && engine->Sent()[i].gameId == 74) << c.name;
    }
    g_stallOpen = false;
    player.SetStallOpenQuery(nullptr);
    DataLayer_Instance().Unsubscribe(196, &prompts);
}

TEST_F(PlayerMgrTest, FlightTextPlaysOnTheSecondFrameAndAnIdWithoutTemplateIsDropped) {
    folder.Write("Data/WorldObject.xds",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"WorldObject\">\n"
                 "<row id=\"1\" name=\"FlyText_LevelUp\"/>\n<row id=\"2\" name=\"\"/>\n</xds>\n");
    InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
    // The HUD and the effect manager each keep a screen size of their own, and both are set alike.
    // A width of 1024 leaves the depth unscaled.
    CHUDManager_Instance().SetScreenSize(1024, 768);
    InterfaceFXMgr& fx = InterfaceFXMgr_Instance();
    fx.SetScreenSize(1024, 768);
    fx.ClearCreatedFX();
    PlayerMgr& player = PlayerMgr_Instance();
    const auto flightText = [&](std::uint32_t id) {
        DeliverGame(752, [&](engine::MessageWriter& w) { w.PutBits(id, 32); });
        Frame();
    };

    flightText(1);
    player.UpdateFlightText();
    EXPECT_TRUE(fx.CreatedFX().empty()); // the first frame only counts
    // Each message starts a count of two updates. One update has already run for the first
    // message, so if the count were not restarted, the next update would play the effect.
    flightText(1);                       // a second message restarts the count
    player.UpdateFlightText();
    EXPECT_TRUE(fx.CreatedFX().empty());
    player.UpdateFlightText();
    ASSERT_EQ(fx.CreatedFX().size(), 1u);
    EXPECT_EQ(fx.CreatedFX()[0].name, "FlyText_LevelUp");
    // A quarter of the width, 1024 / 4 = 256, at height 250 and depth 600.
    const engine::LTVector at = fx.ScreenToCamera(256, 250, 600.0f);
    EXPECT_FLOAT_EQ(fx.CreatedFX()[0].position.x, at.x);
    EXPECT_FLOAT_EQ(fx.CreatedFX()[0].position.y, at.y);
    EXPECT_FLOAT_EQ(fx.CreatedFX()[0].position.z, at.z);
    player.UpdateFlightText(); // played once
    EXPECT_EQ(fx.CreatedFX().size(), 1u);

    // No template, or a template without an effect name: nothing plays, and the id is forgotten.
    for (std::uint32_t id : {9u, 2u}) {
        // Id 9 has no row in the file. Three updates are one more than an effect needs to play, so
        // a late start would be caught as well.
        flightText(id);
        player.UpdateFlightText();
        player.UpdateFlightText();
        player.UpdateFlightText();
    }
    EXPECT_EQ(fx.CreatedFX().size(), 1u);
    fx.ClearCreatedFX();
}

TEST_F(PlayerMgrTest, InterfaceEffectPointsByPlacementAndScreen) {
    InterfaceFXMgr& fx = InterfaceFXMgr_Instance();
    // Placement 1 puts the effect at half the width and y 150, placement 0 at a quarter of the
    // width and y 250. Only the 800 wide screen scales the depth: 600 * 800 / 1024 = 468.75.
    const struct {
        int width, height, placement;
        float depth, x, y, z;
    } cases[] = {
        {1024, 768, 1, 70.0f, 512, 150, 70},      {1024, 768, 0, 600.0f, 256, 250, 600},
        {800, 600, 0, 600.0f, 200, 250, 468.75f}, // depth times 800 / 1024
        {1280, 1024, 1, 70.0f, 640, 150, 70},     // wider screens keep the depth
        {1030, 768, 0, 70.0f, 257, 250, 70},      // the quarter of the width is an integer division
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        fx.ClearCreatedFX();
        CHUDManager_Instance().SetScreenSize(c.width, c.height);
        fx.SetScreenSize(c.width, c.height);
        // The result is null although the effect was requested, so the record in CreatedFX is what
        // proves the call. With a null name further down nothing is recorded either.
        EXPECT_EQ(PlayInterfaceFXAt("Fx", c.placement, c.depth), nullptr);
        ASSERT_EQ(fx.CreatedFX().size(), 1u);
        // The screen point (and scaled depth) goes in front of the HUD effects' camera.
        const engine::LTVector at = fx.ScreenToCamera(int(c.x), int(c.y), c.z);
        EXPECT_FLOAT_EQ(fx.CreatedFX()[0].position.x, at.x);
        EXPECT_FLOAT_EQ(fx.CreatedFX()[0].position.y, at.y);
        EXPECT_FLOAT_EQ(fx.CreatedFX()[0].position.z, at.z);
        EXPECT_FALSE(fx.CreatedFX()[0].unique);
    }
    fx.ClearCreatedFX();
    EXPECT_EQ(PlayInterfaceFXAt(nullptr, 0, 70.0f), nullptr);
    EXPECT_TRUE(fx.CreatedFX().empty());
    CHUDManager_Instance().SetScreenSize(1024, 768);
}

TEST_F(PlayerMgrTest, AnEditControlOrAModalDialogKeepsTheKeysFromMoving) {
    PlayerMgr_Instance().SetPlayerObject(Spawn({0, 0, 0}));
    // The IME switch stands in for an edit control that has the keyboard.
    CHUDManager_Instance().EnableIME(true);
    EXPECT_TRUE(Poll({5}).empty());
    CHUDManager_Instance().EnableIME(false);

    CHUDInput& input = CHUDInput_Instance();
    auto* screen = new CHUDDesktop(77, "modal");
    input.AddScreen(screen);
    input.SetActiveScreen(77);
    // The dialog lives on the stack, so EndModal must take it off the screen before the test
    // returns.
    CHUDDialog dialog(nullptr, 5, HUD_RECT(0, 0, 10, 10));
    screen->BeginModal(&dialog);
    EXPECT_TRUE(Poll({5}).empty());
    screen->EndModal(&dialog);
    // Unlike polls in front of a wall, those refused for the modal dialog do not record the key as
    // held. W therefore still counts as newly pressed here and sends its request.
    EXPECT_EQ(Poll({5}).size(), 1u); // free again: the held key moves
    input.DeleteScreens();
}

TEST_F(PlayerMgrTest, AManualMoveEndsAutoBattleFollowingAndCasting) {
    PlayerMgr_Instance().SetPlayerObject(Spawn({0, 0, 0}));
    ActionRuleHooks& hooks = GetActionRuleHooks();
    // Put back at the end, since the lambdas below refer to locals of this test.
    const ActionRuleHooks saved = hooks;
    bool autoBattle = true;
    int castsCancelled = 0;
    hooks.isAutoBattleOn = [&] { return autoBattle; };
    hooks.stopAutoBattle = [&] { autoBattle = false; };
    hooks.cancelCasting = [&] { ++castsCancelled; };

    // Taken before the poll, so that the check further down counts just the message the move
    // itself causes.
    const std::size_t pending = engine->PendingToClient();
    EXPECT_EQ(Poll({5}).size(), 1u);
    EXPECT_FALSE(autoBattle);
    EXPECT_EQ(castsCancelled, 1);
    EXPECT_EQ(engine->PendingToClient(), pending + 1); // error 17504 on its way
    EXPECT_EQ(Poll({5}).size(), 0u);                   // keys unchanged: nothing sent, nothing cancelled
    EXPECT_EQ(castsCancelled, 1);

    // Moving to a map point switches auto-battle off too.
    autoBattle = true;
    EXPECT_EQ(PlayerMgr_Instance().AutoMoveTo(12, {1, 2, 3}, 1), 1);
    EXPECT_FALSE(autoBattle);
    hooks = saved;
}

} // namespace
} // namespace shellcore
