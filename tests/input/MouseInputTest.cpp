/*
 * Sends mouse messages through the window or the engine and checks what the shell makes of them:
 * the cursor, the highlight, the camera, the path tool and the requests to the server. No real ray
 * is cast; the fixture answers each trace from its own fields, so a test picks what lies under the
 * mouse by setting the hit object and the hit point before it sends the message. Objects the shell
 * should recognise must also be listed in the world object manager, some with a server record. The
 * managers are shared instances, so set-up clears or reloads them and tear-down detaches what
 * belongs to the test.
 */
#include <fstream>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "host/HostInterfaces.h"
#include "scene/CameraMgr.h"
#include "scene/NavMeshPathTool.h"
#include "scene/CClientFXMgr.h"
#include "scene/WorldObjectMgr.h"
#include "shell/ConsoleVariables.h"
#include "shell/CursorMgr.h"
#include "shelltop/WorldMouseInput.h"
#include "input/ShellInputFixture.h"

namespace {

constexpr std::uint32_t kVisible = 0x1; // flag group 0: visible (and solid for the host's physics)

// A camera that adds up the turn and zoom input it gets from the camera manager.
class RecordingCamera : public Camera {
public:
    using Camera::Camera;
    // The totals are never reset, so the tests compare the values before and after each input.
    void Yaw(float x) override { yawTotal += x; }
    void Pitch(float x) override { pitchTotal += x; }
    void Zoom(float x) override { zoomTotal += x; }
    float yawTotal = 0, pitchTotal = 0, zoomTotal = 0;
};

class MouseInputTest : public inputtest::ShellInputTest {
protected:
    void SetUp() override {
        ShellInputTest::SetUp();
        EnterWorld();
        camera = Spawn(5, {0, 100, 0});
        // The manager outlives a single test, so cameras of an earlier one are dropped before the
        // recording camera goes in.
        CameraMgr_Instance().Clear();
        CameraMgr_Instance().AddCamera(std::make_unique<RecordingCamera>(camera));
        CameraMgr_Instance().SetActiveCamera(1, true);
        player = Spawn(1, {0, 0, 0});
        engine_->localPlayer = player;
        ground = Spawn(2, {0, 0, 0});
        // Stands in for the ray cast. A query with object filter 2 gets pickupHit and any other
        // gets targetHit. A null object means that the ray hit nothing, and the hit record is then
        // left untouched.
        Client().traceHandler = [this](const engine::RayQuery& query, engine::RayHit* hit) {
            const engine::HOBJECT object = query.objectFilter == 2 ? pickupHit : targetHit;
            if (!object) return false;
            hit->object = object;
            hit->point = hitPoint;
            return true;
        };
        worldObjects = std::make_unique<WorldObjectMgr>();
        const auto cursors = std::filesystem::path(folder_.File("client/Cursor"));
        std::filesystem::create_directories(cursors);
        for (const char* file : {"normal.cur", "action.cur", "attack.cur", "pick.cur", "player.cur"})
            std::ofstream(cursors / file) << "cursor";
        // The cursor manager is shared between tests, so a lock still held is lifted before the
        // set is loaded.
        CursorMgr_Instance().Unlock();
        CursorMgr_Instance().LoadCursorSet(0);
    }
    void TearDown() override {
        // The handler captures this fixture and must be gone before the fixture is destroyed.
        Client().traceHandler = nullptr;
        worldObjects.reset();
        CameraMgr_Instance().Clear();
        ShellInputTest::TearDown();
    }

    // Type and flags are set on the host's object after its creation, so a spawned object is
    // visible at once.
    engine::HOBJECT Spawn(std::uint16_t type, const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.objectType = type;
        record.position = at;
        const engine::HOBJECT object = engine_->CreateObject(record);
        engine_->Object(object)->type = type;
        engine_->Object(object)->flags[0] = kVisible;
        return object;
    }
    // A listed world object with the type bits and, for kind > 0, a server record of that kind.
    engine::HOBJECT WorldObject(std::uint32_t typeBits, std::uint8_t kind, const engine::LTVector& at = {0, 0, 50},
                                std::uint64_t ownerId = 0) {
        const engine::HOBJECT object = Spawn(1, at);
        // The id is built from the handle, so it differs for each object: handle 7 gives
        // 0x100000007.
        const std::uint64_t serverId = (std::uint64_t(1) << 32) | object;
        worldObjects->Add(serverId, object, typeBits);
        // With kind 0 the object is listed by its type bits alone and has no server record, a case
        // several rows rely on.
        if (kind != 0) {
            engine::MessageWriter* w = host::NewMessageWriter();
            // The fields carry no names, so order and width must match what the handler of message
            // 675 reads. One changed width would shift every field after it.
            w->PutBits64(serverId, 64);
            w->PutObject(object);
            w->PutBits(typeBits, 32);
            w->PutBits(1, 8); // a world object record
            w->PutBits(0, 32);
            w->PutBits(kind, 8);
            w->PutBits(0, 32);
            w->PutBits(0, 8);
            for (int i = 0; i < 3; ++i) w->PutBits(1, 32);
            w->PutBits64(ownerId, 64);
            w->PutText("");
            w->PutText("");
            engine::MessageReader* r = w->ToReader();
            DataLayerApply(675, r);
            r->Release();
            w->Release();
        }
        return object;
    }
    // Counts the messages of engine class 8 sent since the last call. TakeSent empties the list,
    // so each call also discards the messages of other classes.
    int TargetRequests() {
        int count = 0;
        for (const auto& sent : TakeSent()) count += sent.engineClass == 8;
        return count;
    }

    engine::HOBJECT camera = 0, player = 0, ground = 0;
    engine::HOBJECT targetHit = 0, pickupHit = 0;
    std::unique_ptr<WorldObjectMgr> worldObjects;
    engine::LTVector hitPoint{10, 0, 20};
};

TEST_F(MouseInputTest, HoverSetsTheCursorAndTheHighlight) {
    // Distance changes the cursor but not the hover: the object at 100 shows cursor 21, the one at
    // 400 shows the default 1, and both are highlighted. A creature type without a server record
    // does not count as hovered at all.
    const struct {
        const char* name;
        std::uint32_t typeBits;
        std::uint8_t kind;
        engine::LTVector at;
        bool over;
        std::int32_t cursor;
    } rows[] = {
        {"creature", 4, 1, {0, 0, 50}, true, 20},    {"character", 4, 4, {0, 0, 50}, true, 23},
        {"no record", 4, 0, {0, 0, 50}, false, 1},   {"near object", 16, 0, {0, 0, 100}, true, 21},
        {"far object", 16, 0, {0, 0, 400}, true, 1}, {"other player", 2, 0, {0, 0, 50}, true, 1},
    };
    for (const auto& row : rows) {
        targetHit = WorldObject(row.typeBits, row.kind, row.at);
        Window().SendMessage(engine::kWmMouseMove, 0, engine::MakePointParam(300, 200));
        EXPECT_EQ(IsHoverOverObject(), row.over) << row.name;
        EXPECT_EQ(CursorMgr_Instance().GetCurrent(), row.cursor) << row.name;
        EXPECT_EQ(engine_->Object(targetHit)->highlighted, row.over) << row.name;
        // World geometry: the default cursor and no highlight left anywhere.
        const engine::HOBJECT hovered = targetHit;
        // The ground is a spawned object too, but it is not listed in the world object manager,
        // which is why it passes for geometry.
        targetHit = ground;
        Window().SendMessage(engine::kWmMouseMove, 0, engine::MakePointParam(300, 200));
        EXPECT_FALSE(IsHoverOverObject());
        EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1) << row.name;
        EXPECT_FALSE(engine_->Object(hovered)->highlighted) << row.name;
        EXPECT_EQ(GetHighlightedObject(), engine::kNullObject);
    }
}

TEST_F(MouseInputTest, RichTextLinksShowTheLinkCursor) {
    auto* dialog = new CHUDDialog(nullptr, 77, HUD_RECT(100, 100, 200, 100));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* doc = new RichDocument(dialog, 5, HUD_RECT(0, 0, 200, 100));
    ASSERT_EQ(doc->AppendMarkup("<Content><Paragraph><String>a</String><Link id=\"1\">b</Link></Paragraph></Content>"),
              1);
    RichParagraph* p = doc->GetParagraphs()[0];
    // Fixed sizes make the layout independent of any font. The dialog starts at x 100, so the
    // plain text covers 100 to 120 and the link 120 to 140; the moves to 105 and 125 hit one each,
    // and (150, 150) lies in the dialog but on neither.
    p->GetElements()[0]->SetSize(HUD_SIZE(20, 20));
    p->GetElements()[1]->GetPart(0)->SetSize(HUD_SIZE(20, 20));
    // The sizes were set after the markup was laid out, so the positions have to be worked out
    // again.
    doc->Relayout();

    g_hudCursorRequest = 1; // a stale request is cleared before the HUD sees the move
    Window().SendMessage(engine::kWmMouseMove, 0, engine::MakePointParam(105, 105));
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
    Window().SendMessage(engine::kWmMouseMove, 0, engine::MakePointParam(125, 105));
    EXPECT_EQ(g_hudCursorRequest, 1);
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 4);
    Window().SendMessage(engine::kWmMouseMove, 0, engine::MakePointParam(150, 150));
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
}

TEST_F(MouseInputTest, GroundClickStopsAutoBattleThenSendsTheMoveRequest) {
    DlgProperty property;
    CClientFXMgr effects;
    property.SetAutoBattle(true);
    targetHit = ground;
    const std::size_t loopedBefore = engine_->PendingToClient();
    Window().SendMessage(engine::kWmLButtonDown, 0, engine::MakePointParam(300, 200));
    EXPECT_FALSE(property.IsAutoBattleOn());
    EXPECT_EQ(engine_->PendingToClient(), loopedBefore + 1); // the prompt of error 17504
    EXPECT_STREQ(effects.GetLastCreatedName(), "SpecialPoint");
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].engineClass, 100u);
    // The sent bits are copied into a new message to get a reader for them. After 32 skipped bits
    // come a 32-bit 1 and then three floats in 96 bits, which hold the hit point.
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutData(sent[0].bytes.data(), sent[0].bits);
    engine::MessageReader* r = w->ToReader();
    r->TakeBits(32);
    EXPECT_EQ(r->TakeBits(32), 1u);
    float xyz[3];
    r->TakeData(xyz, 96);
    EXPECT_EQ(xyz[0], 10.0f);
    EXPECT_EQ(xyz[2], 20.0f);
    r->Release();
    w->Release();

    // Without auto-battle no prompt is looped back.
    Window().SendMessage(engine::kWmLButtonDown, 0, engine::MakePointParam(300, 200));
    // The total is still one above the start, so the second click added nothing.
    EXPECT_EQ(engine_->PendingToClient(), loopedBefore + 1);
}

TEST_F(MouseInputTest, NavMeshToolTakesClickedPointsOnlyWhileTheVariableIsOn) {
    NavMeshPathTool& tool = NavMeshPathTool_Instance();
    RegisterConsoleVariables(); // the engine here is never started
    targetHit = ground;
    Window().SendMessage(engine::kWmLButtonDown, 0, engine::MakePointParam(300, 200));
    EXPECT_FALSE(tool.IsActive());
    engine_->Console().Set("NavMesh", "1");
    // A right click alone must not start a path; only a left click with the variable on does that.
    Window().SendMessage(engine::kWmRButtonDown, 0, engine::MakePointParam(300, 200));
    Window().SendMessage(engine::kWmRButtonUp, 0, engine::MakePointParam(300, 200));
    EXPECT_FALSE(tool.IsActive()); // no debug point before a path starts
    Window().SendMessage(engine::kWmLButtonDown, 0, engine::MakePointParam(300, 200));
    ASSERT_TRUE(tool.IsActive());
    ASSERT_EQ(tool.Points().size(), 1u);
    hitPoint = {30, 0, 40};
    Window().SendMessage(engine::kWmLButtonDown, 0, engine::MakePointParam(300, 200));
    ASSERT_EQ(tool.Points().size(), 2u);
    EXPECT_EQ(tool.Points()[1].x, 30.0f);
    hitPoint = {50, 0, 60};
    // With a path started, the right button moves the debug point and leaves the two path points
    // alone.
    Window().SendMessage(engine::kWmRButtonDown, 0, engine::MakePointParam(300, 200));
    EXPECT_EQ(tool.DebugPoint().z, 60.0f);
    EXPECT_EQ(tool.Points().size(), 2u);
}

TEST_F(MouseInputTest, SelectTargetByTypeAndKind) {
    // The kind decides only for type 4: kind 3 can be selected, while 11, 14, 17, 19 and 20 are
    // refused. The other player, the object and the owned unit need no server record, but type 32
    // does.
    const struct {
        const char* name;
        std::uint32_t typeBits;
        std::uint8_t kind;
        int requests;
    } rows[] = {
        {"other player", 2, 0, 1}, {"creature", 4, 3, 1},
        {"partner", 4, 14, 0},     {"kind 11", 4, 11, 0},
        {"kind 19", 4, 19, 0},     {"kind 20", 4, 20, 0},
        {"building", 4, 17, 0},    {"object", 16, 0, 1},
        {"owned unit", 8, 0, 1},   {"npc without record", 32, 0, 0},
        {"unlisted", 0, 0, 0},
    };
    for (const auto& row : rows) {
        // Throws away what creating the previous rows' requests left behind, so the count belongs
        // to this row.
        TakeSent();
        SelectTarget(WorldObject(row.typeBits, row.kind));
        EXPECT_EQ(TargetRequests(), row.requests) << row.name;
    }
    SelectTarget(player);
    EXPECT_EQ(TargetRequests(), 1);
    // Clearing the target is itself a request to the server, so exactly one more message is
    // expected.
    ClearTarget();
    EXPECT_EQ(TargetRequests(), 1);
}

TEST_F(MouseInputTest, HeldRightButtonTurnsTheCameraOnlyStrictlyInsidePi) {
    held[2] = true;
    // The press position matters later: it is where the cursor is put back to while the button
    // stays held.
    Window().SendMessage(engine::kWmRButtonDown, 0, engine::MakePointParam(300, 200));
    auto* active = static_cast<RecordingCamera*>(CameraMgr_Instance().GetActiveCamera());
    // The literal 3.1415927f is pi itself as a float, so it is already outside the open range and
    // is ignored, while 3.14 still turns the camera by its full amount.
    const struct {
        float yaw, pitch;
        float turnedYaw, turnedPitch;
    } rows[] = {
        {0.5f, -0.25f, 0.5f, -0.25f},
        {3.1415927f, -3.1415927f, 0, 0},
        {-3.14f, 3.14f, -3.14f, 3.14f},
        {4.0f, 0, 0, 0},
    };
    for (const auto& row : rows) {
        const float yawBefore = active->yawTotal, pitchBefore = active->pitchTotal;
        Window().mouseYaw = row.yaw;
        Window().mousePitch = row.pitch;
        // The cursor is moved away first, so finding it at 300, 200 shows that it was put back,
        // also in the rows whose turn is ignored.
        Window().cursorX = Window().cursorY = 0;
        ProcessHeldInput();
        EXPECT_FLOAT_EQ(active->yawTotal - yawBefore, row.turnedYaw) << row.yaw;
        EXPECT_FLOAT_EQ(active->pitchTotal - pitchBefore, row.turnedPitch) << row.pitch;
        EXPECT_EQ(Window().cursorX, 300);
        EXPECT_EQ(Window().cursorY, 200);
    }
    EXPECT_EQ(GuideLabelSystem_Instance().GetLastEventType(), 22);
    EXPECT_EQ(GuideLabelSystem_Instance().GetLastEventArgument(), 4);
}

TEST_F(MouseInputTest, CursorClientPositionIsTheMainWindowsCursor) {
    // The module's start hands the HUD its engine; this fixture starts the input alone.
    CHUDManager_Instance().AttachEngine(&engine_->Interfaces().client);
    const struct {
        int x, y;
    } moves[] = {{321, 123}, {0, 0}, {2000, -5}}; // the last is beyond the screen and kept as it is
    for (const auto& m : moves) {
        engine_->Mouse(engine::kWmMouseMove, m.x, m.y);
        EXPECT_EQ(GetCursorClientPos(), HUD_POSITION(m.x, m.y)) << m.x << "," << m.y;
    }
    EXPECT_NE(HUDGetCursorPos(), HUD_POSITION(2000, -5)) << "the HUD's own cursor is clamped";
    // Moved by the shell (a held right button puts it back): the window's cursor is what counts.
    Window().SetCursorPos(40, 50);
    EXPECT_EQ(GetCursorClientPos(), HUD_POSITION(40, 50));
    // Detaching also keeps the shared HUD manager from holding on to the engine of this fixture.
    CHUDManager_Instance().AttachEngine(nullptr);
    EXPECT_EQ(GetCursorClientPos(), HUD_POSITION(0, 0)) << "no engine, no cursor";
}

TEST_F(MouseInputTest, WheelZoomsByFortyTwoEitherWay) {
    auto* active = static_cast<RecordingCamera*>(CameraMgr_Instance().GetActiveCamera());
    // Only the sign of the wheel counts, not its size: -1 zooms by a full -42, and 240 gives 42
    // rather than 84.
    const struct {
        std::int32_t wheel;
        float zoom;
    } rows[] = {{120, 42}, {-120, -42}, {-1, -42}, {240, 42}};
    for (const auto& row : rows) {
        const float before = active->zoomTotal;
        engine_->Mouse(engine::kWmMouseWheel, 300, 200, row.wheel);
        EXPECT_FLOAT_EQ(active->zoomTotal - before, row.zoom) << row.wheel;
    }
    // Outside the world the wheel must leave the camera alone, so the total stays as it was.
    g_pGameStatusSpec->SetGameStatus(CGameStatusManage::kCharacterSelection);
    const float before = active->zoomTotal;
    engine_->Mouse(engine::kWmMouseWheel, 300, 200, 120);
    EXPECT_FLOAT_EQ(active->zoomTotal, before);
}

} // namespace
