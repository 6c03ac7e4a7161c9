// Head labels: which objects get a label (reach, side of the camera, near plane, switches, Ctrl), the
// stall sign's text, the chat bubbles (channels, size, ageing, pooled documents, the markup they show)
// and the contest strip of a point whose contest has no length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/ShellFixture.h"
#include "datalayer/CPVPContestDAO.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/WorldObjectRecord.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/pvp/TussleSignTracker.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "host/BitMessage.h"
#include "hudlib/HUDManager.h"
#include "scene/CameraMgr.h"

namespace shelltest {
namespace {

constexpr float kPi = 3.14159265f;

TEST(HeadLabelProjectionTest, OnlyObjectsInReachInFrontAndPastTheNearPlaneAreLabelled) {
    HeadGUIMgr labels;
    labels.SetScreen(1024, 768, std::tan(kPi / 4), std::tan(kPi / 4));
    labels.SetView({0, 0, 0}, {0, 0, 0, 1}); // looking along +z
    const struct {
        engine::LTVector point;
        bool labelled;
    } cases[] = {
        {{0, 0, 5000}, true},       {{0, 0, 5000.5f}, false},   // reach
        {{3000, 0, 4000}, true},    {{3000.5f, 0, 4000}, false}, // reach is a distance, not a depth
        {{0, 0, -100}, false},      {{100, 0, -1}, false},       // behind the camera
        {{0, 0, 55}, false},        {{0, 0, 56}, true},          // depth 0.1 lies at about 55.5
        {{0, 300, 400}, true},
    };
    for (const auto& c : cases) {
        const HeadGUIMgr::ScreenPoint s = labels.ProjectToScreen(c.point);
        EXPECT_EQ(labels.IsOnScreen(c.point, s), c.labelled) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
    const HeadGUIMgr::ScreenPoint centre = labels.ProjectToScreen({0, 0, 100});
    EXPECT_FLOAT_EQ(centre.x, 512);
    EXPECT_FLOAT_EQ(centre.y, 384);
    const HeadGUIMgr::ScreenPoint corner = labels.ProjectToScreen({50, 50, 100});
    EXPECT_FLOAT_EQ(corner.x, 768);
    EXPECT_FLOAT_EQ(corner.y, 192);
    // 0 at 50 units, 1 at the far distance.
    EXPECT_NEAR(labels.ProjectToScreen({0, 0, 50}).depth, 0.0f, 1e-5f);
    EXPECT_NEAR(labels.ProjectToScreen({0, 0, 10000}).depth, 1.0f, 1e-5f);

    // A camera turned half round (about y) sees what lies behind the origin.
    labels.SetView({0, 0, 0}, {0, 1, 0, 0});
    const HeadGUIMgr::ScreenPoint turned = labels.ProjectToScreen({0, 0, -100});
    EXPECT_TRUE(labels.IsOnScreen({0, 0, -100}, turned));
    EXPECT_FALSE(labels.IsOnScreen({0, 0, 100}, labels.ProjectToScreen({0, 0, 100})));
    labels.Term(); // what the labels took from a HUD an earlier test left running
}

TEST(HeadLabelProjectionTest, StallNamesLongerThanTwentyCharactersAreCut) {
    const struct {
        std::string name;
        std::wstring shown;
    } cases[] = {
        {"", L""},
        {"abcdefghijklmnopqrst", L"abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrstu", L"abcdefghijklmnopqrst.."},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五", L"一二三四五六七八九十一二三四五六七八九十.."},
    };
    for (const auto& c : cases) EXPECT_EQ(HeadGUIMgr::StallSignText(c.name), c.shown) << c.name;
}

TEST(HeadLabelProjectionTest, SwitchesTakeOnlyTheirOwnBits) {
    HeadGUIMgr labels;
    labels.SetSwitch(3, 0);
    labels.SetSwitch(0, 0);
    for (std::uint32_t which : {1u, 2u, 4u, 8u}) EXPECT_EQ(labels.GetSwitch(which), 1) << which;
    labels.SetSwitch(4, 0);
    EXPECT_EQ(labels.GetSwitch(4), 0);
    EXPECT_EQ(labels.GetSwitch(2), 1);
    labels.Term(); // what the labels took from a HUD an earlier test left running
}

TEST(HeadLabelProjectionTest, TheHUDsEndTakesBackWhatTheLabelsHoldAndANewStartMakesItAfresh) {
    CHUDManager& hud = CHUDManager_Instance();
    ASSERT_EQ(hud.Init(1024, 768, ""), 1);
    const std::size_t before = hud.GetTextBlockCount();
    HeadGUIMgr labels;
    ASSERT_TRUE(labels.Init());
    const std::size_t held = hud.GetTextBlockCount() - before;
    EXPECT_GT(held, 0u);
    hud.Term(); // the HUD ends first (a module stopped without the labels' own end)
    EXPECT_EQ(hud.GetTextBlockCount(), 0u);
    // Started again: the labels take new blocks, not the ones the HUD's end freed.
    ASSERT_EQ(hud.Init(1024, 768, ""), 1);
    ASSERT_TRUE(labels.Init());
    EXPECT_EQ(hud.GetTextBlockCount(), held);
    labels.Term();
    EXPECT_EQ(hud.GetTextBlockCount(), 0u);
    hud.Term();
}

class HeadLabelsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Attach();
        engine_->Console().Set("connect_to_server", "0");
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        // Close the system menu the offline start shows.
        engine_->Mouse(0x201, 512, 453);
        engine_->Mouse(0x202, 512, 453);
        engine_->RunFrame();
        engine_->RunFrame();
        camera_ = engine_->Object(CameraMgr_Instance().GetActiveCameraObject());
        ASSERT_NE(camera_, nullptr);
        HeadGUIMgr_Instance().SetFarDistance(10000);
        for (std::uint32_t which : {1u, 2u, 4u, 8u}) HeadGUIMgr_Instance().SetSwitch(which, 1);
        HeadGUIMgr_Instance().SetBubbleSwitch(0);
        ChatManager::Instance().ClearLines();
    }
    void TearDown() override {
        HeadGUIMgr_Instance().SetHoverObject(engine::kNullObject);
        HeadGUIMgr_Instance().SetTargetObject(engine::kNullObject);
        ChatManager::Instance().ClearLines();
        ShellFixture::TearDown();
    }
    void Game(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    }
    // A point `ahead` units in front of the camera, `right` to its right.
    engine::LTVector Ahead(float ahead, float right = 0) const {
        const engine::LTRotation& q = camera_->rotation;
        const engine::LTVector r{1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
        const engine::LTVector f{2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
        const engine::LTVector& p = camera_->position;
        return {p.x + f.x * ahead + r.x * right, p.y + f.y * ahead + r.y * right, p.z + f.z * ahead + r.z * right};
    }
    // A visible engine object at the point, listed by the server under the id with these type bits and
    // the record that `record` writes after the record kind.
    engine::HOBJECT List(std::uint64_t id, std::uint32_t type, const engine::LTVector& at, std::uint8_t kind,
                         const std::function<void(engine::MessageWriter&)>& record) {
        engine::ObjectCreateRecord create;
        create.objectType = 1;
        create.position = at;
        const engine::HOBJECT object = engine_->CreateObject(create);
        engine_->Object(object)->flags[0] = 1;
        Game(675, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(type, 32);
            w.PutBits(kind, 8);
            record(w);
        });
        return object;
    }
    engine::HOBJECT ListUnit(std::uint64_t id, const engine::LTVector& at, const char* name) {
        return List(id, 4, at, 1, [&](engine::MessageWriter& w) {
            w.PutBits(7001, 32); // template
            w.PutBits(3, 8);     // kind: normal creature
            w.PutBits(0, 32);    // state
            w.PutBits(0, 8);     // flags
            w.PutBits(10, 32);   // level
            w.PutBits(50, 32);
            w.PutBits(100, 32);
            w.PutBits64(0, 64);
            w.PutText(name);
            w.PutText("");
        });
    }
    // The pixels of the band above a label's head point (where its lines go).
    // A contest point held by "青龙帮" on side 1 and being contested from start to end (server seconds).
    static void ContestSide(std::int32_t point, std::uint32_t start, std::uint32_t end) {
        ContestPointSide side;
        side.pointId = point;
        side.holder = "青龙帮";
        side.side = 1;
        side.state = ContestPointSide::kContesting;
        side.start = start;
        side.end = end;
        g_pPVPContestDao->SetContestSide(side);
    }

    std::vector<std::uint32_t> Band(const engine::LTVector& head) {
        const HeadGUIMgr::ScreenPoint s = HeadGUIMgr_Instance().ProjectToScreen(head);
        std::vector<std::uint32_t> out;
        const host::SoftwareFramebuffer& fb = engine_->Framebuffer();
        for (int y = int(s.y) - 60; y < int(s.y); ++y)
            for (int x = int(s.x) - 50; x < int(s.x) + 50; ++x) {
                const host::Rgba p = fb.Pixel(x, y);
                out.push_back(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
            }
        return out;
    }
    bool HasColour(const std::vector<std::uint32_t>& band, std::uint32_t rgb) const {
        for (std::uint32_t p : band)
            if (p == rgb) return true;
        return false;
    }

    host::HostObject* camera_ = nullptr;
};

TEST_F(HeadLabelsTest, UnitsAreNamedWhileTheNpcSwitchIsOnOrTheyAreHoveredOrTargeted) {
    const engine::LTVector at = Ahead(400);
    engine_->RunFrame();
    const std::vector<std::uint32_t> empty = Band(at);
    const engine::HOBJECT unit = ListUnit(0x100000001ull, at, "山贼");
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const struct {
        std::int32_t npcSwitch;
        bool hovered, targeted, drawn;
    } cases[] = {
        {1, false, false, true}, {0, false, false, false}, {0, true, false, true}, {0, false, true, true},
    };
    for (const auto& c : cases) {
        labels.SetSwitch(HeadGUIMgr::kNpcLabels, c.npcSwitch);
        labels.SetHoverObject(c.hovered ? unit : engine::kNullObject);
        labels.SetTargetObject(c.targeted ? unit : engine::kNullObject);
        engine_->RunFrame();
        EXPECT_EQ(Band(at) != empty, c.drawn) << c.npcSwitch << c.hovered << c.targeted;
    }
    // Hidden (flag word 0 without the visible bit): no label even when hovered.
    engine_->Object(unit)->flags[0] = 0;
    engine_->RunFrame();
    EXPECT_EQ(Band(at), empty);
    // A target the world no longer lists is forgotten.
    labels.SetHoverObject(engine::kNullObject);
    labels.SetTargetObject(unit);
    Game(676, [](engine::MessageWriter& w) { w.PutBits64(0x100000001ull, 64); });
    engine_->RunFrame();
    engine_->RunFrame();
    EXPECT_EQ(labels.GetTargetObject(), engine::kNullObject);
}

TEST_F(HeadLabelsTest, TheOwnLabelFollowsItsSwitchUnlessPointedAt) {
    const engine::LTVector at = Ahead(350, 40); // clear of the mission tracker at the right
    engine::ObjectCreateRecord create;
    create.objectType = 1;
    create.position = at;
    const engine::HOBJECT me = engine_->CreateObject(create);
    engine_->RunFrame();
    const std::vector<std::uint32_t> empty = Band(at);
    PlayerRecord record;
    record.SetAttr(PlayerRecord::kCharacterId, 9001);
    record.SetAttr(PlayerRecord::kHp, 50);
    record.SetAttr(PlayerRecord::kMaxHp, 100);
    record.name = "我自己";
    Game(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, record, 300); });
    engine_->localPlayer = me;
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const struct {
        std::int32_t own;
        bool hovered, drawn;
    } cases[] = {{1, false, true}, {0, false, false}, {0, true, true}};
    for (const auto& c : cases) {
        labels.SetSwitch(HeadGUIMgr::kOwnLabels, c.own);
        labels.SetHoverObject(c.hovered ? me : engine::kNullObject);
        engine_->RunFrame();
        EXPECT_EQ(Band(at) != empty, c.drawn) << c.own << c.hovered;
    }
    engine_->localPlayer = engine::kNullObject;
}

TEST_F(HeadLabelsTest, ACharacterWithABubbleShowsTheBubbleUntilItAgesOut) {
    const engine::LTVector at = Ahead(400, -100);
    engine_->RunFrame();
    const std::vector<std::uint32_t> empty = Band(at);
    PlayerRecord other;
    other.SetAttr(PlayerRecord::kCharacterId, 4321);
    other.name = "说话的人";
    List(4321, 2, at, 2, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, other, 40); });
    engine_->RunFrame();
    const std::vector<std::uint32_t> named = Band(at);
    ASSERT_NE(named, empty);

    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    labels.SetBubbleSwitch(1);
    labels.AddBubble(4321, 0, 0x4, "<Content><Paragraph><String>今天天气不错</String></Paragraph></Content>");
    engine_->RunFrame();
    const std::vector<std::uint32_t> talking = Band(at);
    EXPECT_NE(talking, named);
    EXPECT_NE(talking, empty);
    // The bubbles switch off: the label again, the bubble kept.
    labels.SetBubbleSwitch(0);
    engine_->RunFrame();
    EXPECT_EQ(Band(at), named);
    labels.SetBubbleSwitch(1);
    labels.AgeBubbles(15.5f);
    engine_->RunFrame();
    EXPECT_EQ(Band(at), named);
}

TEST_F(HeadLabelsTest, NameColoursComeFromTheTussleSignsFirstThenFromTheRecords) {
    const HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const std::uint32_t normal = 0xFFD8D8D8, hostile = 0xFFFF4040, flagged = 0xFFFFA030; // styles 1250-1252
    const struct {
        bool arena, signHostile;
        std::uint32_t stateFlags;
        std::int32_t sin;
        std::uint32_t colour;
    } players[] = {
        {false, false, 0, 0, normal},   {false, false, 0, 499, normal}, {false, false, 0, 500, hostile},
        {false, false, 2, 900, flagged}, {false, false, 1, 0, normal},  {true, false, 2, 900, normal},
        {true, true, 0, 0, hostile},
    };
    TussleSignTracker* tussle = TussleSignTracker_Instance();
    ASSERT_NE(tussle, nullptr);
    for (const auto& c : players) {
        PlayerRecord record;
        record.SetAttr(PlayerRecord::kCharacterId, 77);
        record.SetAttr(PlayerRecord::kStateFlags, static_cast<std::int32_t>(c.stateFlags));
        record.SetAttr(PlayerRecord::kSin, c.sin);
        tussle->enabled = c.arena;
        tussle->SetSign(g_pServerObjectMgr->GetLocalPlayerId(), 1, 2); // the player's own side
        tussle->SetSign(77, c.signHostile ? 2 : 1, 2);
        EXPECT_EQ(labels.PlayerNameColor(record), c.colour) << c.arena << c.signHostile << c.stateFlags << " " << c.sin;
    }
    const struct {
        std::uint8_t kind, flags;
        std::uint32_t colour;
    } units[] = {{3, 0, 0xFFF0E090}, {3, 1, 0xFFFF9050}, {4, 0, 0xFF70B0FF}, {5, 1, 0xFFE060F0}, {6, 1, 0xFFF0E090}};
    tussle->enabled = false;
    for (const auto& c : units) {
        WorldObjectRecord record;
        record.kind = c.kind;
        record.flags = c.flags;
        EXPECT_EQ(labels.UnitNameColor(record), c.colour) << int(c.kind) << int(c.flags);
    }
    // In the arena a unit goes by its gang key (its own id's low half without an owner).
    WorldObjectRecord unit;
    unit.id = 77;
    unit.kind = 5;
    tussle->enabled = true;
    EXPECT_EQ(labels.UnitNameColor(unit), hostile);
    tussle->SetSign(77, 1, 2);
    EXPECT_EQ(labels.UnitNameColor(unit), normal);
    tussle->enabled = false;
    tussle->ClearSigns();
}

TEST_F(HeadLabelsTest, TheGatheringPanelIsDrawnForTheHoveredGatheringPointOnly) {
    const engine::LTVector at = Ahead(300, 40);
    const engine::HOBJECT herb = List(0x44, 32, at, 3, [](engine::MessageWriter& w) {
        w.PutBits(5101, 32); // a gathering point
        w.PutBits(0, 32);
        w.PutText("灵芝");
        w.PutText("");
    });
    // The requirements the player does not meet are red (colour style 1283); the plain label is white.
    const auto red = [](const std::vector<std::uint32_t>& band) {
        for (std::uint32_t p : band)
            if ((p >> 16) > 200 && ((p >> 8) & 255) < 100 && (p & 255) < 100) return true;
        return false;
    };
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const struct {
        bool hovered, targeted, panel;
    } cases[] = {{false, false, false}, {false, true, false}, {true, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        labels.SetHoverObject(c.hovered ? herb : engine::kNullObject);
        labels.SetTargetObject(c.targeted ? herb : engine::kNullObject);
        engine_->RunFrame();
        const std::vector<std::uint32_t> band = Band(at);
        EXPECT_EQ(red(band), c.panel) << c.hovered << c.targeted;
    }
}

TEST_F(HeadLabelsTest, DroppedItemsAreNamedWithTheirSwitchWhileCtrlIsHeldOrWhenPointedAt) {
    const engine::LTVector at = Ahead(300, 60);
    engine_->RunFrame();
    const std::vector<std::uint32_t> empty = Band(at);
    const engine::HOBJECT drop = List(0x200000007ull, 16, at, 4, [](engine::MessageWriter& w) {
        w.PutBits(20001, 32); // template: quality 1
        w.PutBits(5, 32);     // count
        w.PutBits(0, 32);
        w.PutBits64(0, 64);
    });
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const struct {
        std::int32_t dropSwitch;
        bool ctrl, hovered, drawn;
    } cases[] = {
        {1, false, false, true}, {0, false, false, false}, {0, true, false, true}, {0, false, true, true},
    };
    for (const auto& c : cases) {
        labels.SetSwitch(HeadGUIMgr::kDropItems, c.dropSwitch);
        labels.SetHoverObject(c.hovered ? drop : engine::kNullObject);
        if (c.ctrl) engine_->KeyDown(17);
        engine_->RunFrame();
        EXPECT_EQ(Band(at) != empty, c.drawn) << c.dropSwitch << c.ctrl << c.hovered;
        if (c.ctrl) engine_->KeyUp(17);
    }
}

TEST_F(HeadLabelsTest, AnObjectWhosePositionCannotBeHadGetsNoLabel) {
    // The camera looks at the player at the origin, where a label would land if a failed position query
    // were taken as the origin.
    const engine::LTVector origin{0, 0, 0};
    camera_->position = {0, 0, -400};
    camera_->rotation = {0, 0, 0, 1}; // looking along +z
    engine_->RunFrame();
    const engine::LTVector at = Ahead(300, -80);
    ASSERT_TRUE(HeadGUIMgr_Instance().IsOnScreen(origin, HeadGUIMgr_Instance().ProjectToScreen(origin)))
        << camera_->position.x << " " << camera_->position.y << " " << camera_->position.z;
    const std::vector<std::uint32_t> emptyOrigin = Band(origin);
    const std::vector<std::uint32_t> emptyAt = Band(at);
    // A contest point being contested (server time 1000 s, from 900 to 1100 s): its strip shows.
    Game(344, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(1000, 32);
    });
    const engine::HOBJECT point = List(0x34, 32, at, 3, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);  // NPC template
        w.PutBits(78, 32); // contest point
        w.PutText("烽火台");
        w.PutText("");
    });
    ContestSide(78, 900, 1100);
    engine_->RunFrame();
    ASSERT_NE(Band(at), emptyAt) << "the contest point is labelled where it stands";
    // Still listed by the server, but the engine no longer knows the object.
    ASSERT_TRUE(engine_->DeleteObject(point));
    engine_->RunFrame();
    EXPECT_EQ(Band(at), emptyAt);
    EXPECT_EQ(Band(origin), emptyOrigin) << "no label at the origin either";
}

TEST_F(HeadLabelsTest, AContestStripWithoutLengthShowsItsBackOnly) {
    const engine::LTVector at = Ahead(300, -80);
    // Server time 1000 s.
    Game(344, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(1000, 32);
    });
    List(0x33, 32, at, 3, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);  // NPC template
        w.PutBits(77, 32); // contest point
        w.PutText("烽火台");
        w.PutText("");
    });
    const std::uint32_t fill = 0x40C0FF; // colour style 1270
    const struct {
        std::uint32_t start, end;
        bool filled;
    } cases[] = {{900, 1100, true}, {1000, 1000, false}, {1100, 900, false}};
    for (const auto& c : cases) {
        ContestSide(77, c.start, c.end);
        engine_->RunFrame();
        EXPECT_EQ(HasColour(Band(at), fill), c.filled) << c.start << " " << c.end;
    }
}

TEST_F(HeadLabelsTest, BubblesComeFromTalkChannelsAreCutToTheirBoxAndAgeOut) {
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const std::string line = "<Content><Paragraph><String>你好</String></Paragraph></Content>";
    const struct {
        std::uint32_t channel;
        bool bubble;
    } channels[] = {{0x2, true},    {0x4, true},     {0x6, true},   {0x1, false},      {0x3, false},
                    {0x2000, false}, {0x2002, false}, {0x10, false}, {0x100004, false}, {0x8, false}};
    std::uint32_t sender = 1;
    for (const auto& c : channels) {
        ChatMessage message;
        message.flags = c.channel;
        message.senderLow = sender;
        message.text = line;
        ChatManager::Instance().AddMessage(message);
        EXPECT_EQ(labels.FindBubble(sender, 0) != nullptr, c.bubble) << std::hex << c.channel;
        ++sender;
    }

    // Ageing: 10 s on channel bit 0x2, 15 s otherwise.
    labels.DropAllBubbles();
    labels.AddBubble(1, 0, 0x2, line);
    labels.AddBubble(2, 0, 0x4, line);
    labels.AgeBubbles(10.0f);
    EXPECT_NE(labels.FindBubble(1, 0), nullptr);
    labels.AgeBubbles(0.05f);
    EXPECT_EQ(labels.FindBubble(1, 0), nullptr);
    EXPECT_NE(labels.FindBubble(2, 0), nullptr);
    labels.AgeBubbles(4.9f);
    EXPECT_NE(labels.FindBubble(2, 0), nullptr);
    labels.AgeBubbles(0.1f);
    EXPECT_EQ(labels.FindBubble(2, 0), nullptr);

    // A new line of the same sender restarts the age in the same document.
    labels.AddBubble(3, 0, 0x4, line);
    const RichDocument* first = labels.FindBubble(3, 0)->document;
    labels.AgeBubbles(12.0f);
    labels.AddBubble(3, 0, 0x4, line);
    EXPECT_EQ(labels.FindBubble(3, 0)->document, first);
    EXPECT_FLOAT_EQ(labels.FindBubble(3, 0)->age, 0.0f);

    // Never wider than 194 nor taller than 160.
    std::string tall = "<Content>";
    for (int i = 0; i < 30; ++i)
        tall += "<Paragraph><String>一行很长很长很长很长很长很长很长很长很长很长很长很长的话</String></Paragraph>";
    tall += "</Content>";
    labels.AddBubble(4, 0, 0x4, tall);
    ASSERT_NE(labels.BubbleDocument(4, 0), nullptr);
    const HUD_SIZE size = labels.BubbleDocument(4, 0)->GetSize();
    EXPECT_LE(size.width, 194);
    EXPECT_GT(size.width, 100);
    EXPECT_EQ(size.height, 160);
}

TEST_F(HeadLabelsTest, BubbleDocumentsAreReusedAfterDroppingAndAfterAFailedLine) {
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const std::string line = "<Content><Paragraph><String>嗨</String></Paragraph></Content>";
    labels.DropAllBubbles();
    for (std::uint32_t s = 1; s <= 3; ++s) labels.AddBubble(s, 0, 0x4, line);
    const std::size_t documents = labels.DocumentCount();
    ASSERT_GE(documents, 3u);
    ChatManager::Instance().ClearLines(); // clearing the chat drops the bubbles
    EXPECT_EQ(labels.BubbleCount(), 0u);
    const std::size_t free = labels.FreeDocumentCount();
    EXPECT_GE(free, 3u);
    for (std::uint32_t s = 11; s <= 13; ++s) labels.AddBubble(s, 0, 0x4, line);
    EXPECT_EQ(labels.DocumentCount(), documents);
    EXPECT_EQ(labels.FreeDocumentCount(), free - 3);

    // A line that does not parse: a new sender gets no bubble, and the document made for it waits among
    // the free ones for the next line.
    labels.AddBubble(20, 0, 0x4, "<Content><Paragraph>");
    EXPECT_EQ(labels.FindBubble(20, 0), nullptr);
    EXPECT_EQ(labels.FreeDocumentCount(), free - 3 + 1);
    EXPECT_EQ(labels.DocumentCount(), documents + 1);
    labels.AddBubble(21, 0, 0x4, line);
    EXPECT_NE(labels.FindBubble(21, 0), nullptr);
    EXPECT_EQ(labels.DocumentCount(), documents + 1);
    // A sender's own document stays with it, empty, when its next line fails.
    const RichDocument* own = labels.FindBubble(21, 0)->document;
    labels.AddBubble(21, 0, 0x4, "<nope");
    ASSERT_NE(labels.FindBubble(21, 0), nullptr);
    EXPECT_EQ(labels.FindBubble(21, 0)->document, own);
}

TEST_F(HeadLabelsTest, ABubbleShowsTheLastLineOfItsSenderWhenItIsFirstDrawn) {
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    labels.DropAllBubbles();
    const auto line = [](const std::string& text) {
        return "<Content><Paragraph><String>" + text + "</String></Paragraph></Content>";
    };
    // What the sender's bubble shows when drawn: the text of its document and its size; "-" for no bubble.
    const auto shown = [&labels](std::uint32_t sender, HUD_SIZE& size) {
        const RichDocument* document = labels.BubbleDocument(sender, 0);
        if (!document) return std::wstring(L"-");
        size = document->GetSize();
        std::wstring text;
        for (const RichParagraph* paragraph : document->GetParagraphs())
            for (const RichElement* element : paragraph->GetElements()) text += element->GetText();
        return text;
    };
    // The size a document of the line alone takes in a bubble.
    const auto alone = [](const std::string& markup) {
        RichDocument document(nullptr, -1, HUD_RECT());
        document.SetSize(HUD_SIZE(HeadGUIMgr::kBubbleWidth, HeadGUIMgr::kBubbleHeight));
        document.AppendMarkup(HeadGUIMgr::RewriteBubbleMarkup(markup));
        const HUD_SIZE content = document.GetContentSize();
        return HUD_SIZE(content.width, std::min(content.height, HeadGUIMgr::kBubbleHeight));
    };
    const std::string broken = "<Content><Paragraph>";
    const struct {
        std::vector<std::string> lines; // "draw" looks at the bubble as a frame drawing it would
        std::wstring text;
        HUD_SIZE size;
    } cases[] = {
        {{line("甲")}, L"甲", alone(line("甲"))},
        {{line("甲"), line("乙丙丁")}, L"乙丙丁", alone(line("乙丙丁"))},
        {{line("甲"), "draw", line("乙丙丁")}, L"乙丙丁", alone(line("乙丙丁"))},
        {{line("甲"), broken}, L"", HUD_SIZE(HeadGUIMgr::kBubbleWidth, HeadGUIMgr::kBubbleHeight)},
        {{line("甲"), "draw", broken}, L"", HUD_SIZE(HeadGUIMgr::kBubbleWidth, HeadGUIMgr::kBubbleHeight)},
        {{line("甲"), broken, line("戊")}, L"戊", alone(line("戊"))},
        {{broken}, L"-", HUD_SIZE()},
    };
    std::uint32_t sender = 100;
    for (const auto& c : cases) {
        HUD_SIZE size;
        for (const std::string& markup : c.lines) {
            if (markup == "draw")
                shown(sender, size);
            else
                labels.AddBubble(sender, 0, 0x4, markup);
        }
        size = HUD_SIZE();
        EXPECT_EQ(shown(sender, size), c.text) << "sender " << sender;
        EXPECT_EQ(size.width, c.size.width) << "sender " << sender;
        EXPECT_EQ(size.height, c.size.height) << "sender " << sender;
        ++sender;
    }
}

TEST_F(HeadLabelsTest, BubbleMarkupGetsTheBubbleColourAndFontUnderItsContentOnly) {
    const std::string out = HeadGUIMgr::RewriteBubbleMarkup(
        "<Root><String>out</String><Content><Paragraph><String size=\"3\">a</String><Link><String/></Link>"
        "</Paragraph></Content><Content><String>later</String></Content></Root>");
    EXPECT_EQ(out,
              "<Root><String>out</String><Content><Paragraph><String size=\"3\" color=\"0xffffffff\" "
              "fontstyle=\"1011\">a</String><Link><String color=\"0xffffffff\" fontstyle=\"1011\" blankchar=\"1\" />"
              "</Link></Paragraph></Content><Content><String>later</String></Content></Root>");
    EXPECT_EQ(HeadGUIMgr::RewriteBubbleMarkup("<Content><String>"), "");
    EXPECT_EQ(HeadGUIMgr::RewriteBubbleMarkup(""), "");
}

// A line's bubble is decided when the line comes, its markup rewritten only when the bubble is drawn: the
// decision is the rewrite's, for lines that read back as they are and for those that must be read back.
TEST_F(HeadLabelsTest, ABubbleIsTakenExactlyWhenItsRewrittenMarkupHasContent) {
    const char* const lines[] = {
        "<Content><Paragraph><String>  组队  刷副本 </String></Paragraph></Content>",
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content><Paragraph><String/></Paragraph></Content>",
        "<Root><Content><Paragraph><String>nested</String></Paragraph></Content></Root>",
        "<Content><!-- note --><Paragraph><String>with a comment</String></Paragraph></Content>",
        "<Content><Paragraph><String color=\xDC>cut colour, rewritten</String></Paragraph></Content>",
        "<Content><Paragraph><Link id=\xDC>cut value kept</Link></Paragraph></Content>",
        "<Other><Paragraph><String>x</String></Paragraph></Other>",
        "<Content><Paragraph>",
        "",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        bool hasContent = false;
        HeadGUIMgr::RewriteBubbleMarkup(line, hasContent);
        EXPECT_EQ(HeadGUIMgr::BubbleTakes(line), hasContent);
    }
    bool hasContent = false;
    HeadGUIMgr::RewriteBubbleMarkup(lines[0], hasContent);
    EXPECT_TRUE(hasContent);
    HeadGUIMgr::RewriteBubbleMarkup(lines[5], hasContent);
    EXPECT_FALSE(hasContent);
}

} // namespace
} // namespace shelltest
