// Cameras: the follow camera's input rules, zoom and collision, the front-end glide, the manager's
// messages and stored distance, and the rotation functions.
#include <cmath>

#include "common/ShellCoreFixture.h"
#include "host/HostClient.h"
#include "scene/Camera.h"
#include "scene/CameraControllerRegistry.h"
#include "scene/CameraMgr.h"
#include "scene/FollowCameraController.h"
#include "scene/PlayerMgr.h"
#include "scene/QuatMath.h"
#include "scene/SceneCameraController.h"
#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"

namespace shellcore {
namespace {

// The camera manager, the controller registry and the player manager are reached through shared
// instances, so state set by one test would be seen by the next. SetUp and TearDown bring them
// back to a known start around each test, and the helpers build a camera with the follow
// controller and count the messages the host has received.
class CameraTest : public ShellCoreTest {
protected:
    // The registry is filled before a test can ask for a controller, since SetController picks one
    // by its kind number. Clear() drops cameras that may remain from earlier tests.
    void SetUp() override {
        ShellCoreTest::SetUp();
        CameraControllerRegistry_Instance().Init();
        CameraMgr_Instance().Clear();
    }
    // Cameras and the player handle refer to objects of this test's engine, so they are dropped
    // while the base fixture is still up.
    void TearDown() override {
        CameraMgr_Instance().Clear();
        PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
        ShellCoreTest::TearDown();
    }
    // Fields other than type and position keep the record's defaults. The tests use type 1 for the
    // player, 2 for the post and 5 for the camera object.
    engine::HOBJECT Spawn(std::uint16_t type, const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.objectType = type;
        record.position = at;
        return g_pLTClient->SpawnClientObject(record);
    }
    // AddCamera hands out the number that the next calls need, so it comes first. Kind 3 is the
    // follow controller. The reference comes from the manager and must not be used after
    // CameraMgr's Clear().
    Camera& AddFollowCamera(engine::HOBJECT object) {
        const int number = CameraMgr_Instance().AddCamera(object);
        CameraMgr_Instance().SetActiveCamera(number, true);
        CameraMgr_Instance().SetController(number, 3);
        return *CameraMgr_Instance().GetCamera(number);
    }
    // Each comparison adds 0 or 1. The count covers all that Sent() still holds, so an expectation
    // is a total for the test so far, not for the last call.
    std::size_t SentOfClass(std::uint32_t engineClass) const {
        std::size_t n = 0;
        for (const auto& m : engine->Sent()) n += m.engineClass == engineClass;
        return n;
    }
};

TEST_F(CameraTest, RegistryHoldsKindsTwoFourThree) {
    CameraControllerRegistry& registry = CameraControllerRegistry_Instance();
    EXPECT_EQ(registry.FindController(1), nullptr);
    for (int kind : {2, 3, 4}) EXPECT_EQ(registry.FindController(kind)->GetKind(), kind);
}

// SetDistance limits the distance to 150..1500 but keeps the target as given: 2000 gives distance
// 1500 and target 2000. The next Zoom brings the target under the limit as well.
TEST_F(CameraTest, DistanceLimitsAndFollowInputRules) {
    Camera camera;
    FollowCameraController follow;
    camera.SetDistance(2000);
    EXPECT_FLOAT_EQ(camera.distance, 1500);
    EXPECT_FLOAT_EQ(camera.targetDistance, 2000);
    follow.Zoom(camera, -1);
    EXPECT_FLOAT_EQ(camera.targetDistance, 1500);
    camera.SetDistance(10);
    EXPECT_FLOAT_EQ(camera.distance, 150);

    // One unit of input turns 50 degrees, so 350 + 0.1 * 50 = 355. A yaw that reaches 360 either
    // way is set to 0 and not wrapped: 100 + 5.4 * 50 = 370 gives 0, not 10.
    const struct {
        float start, input, yaw;
    } yaws[] = {{350, 0.1f, 355}, {350, 0.2f, 0}, {-350, -0.2f, 0}, {100, 5.4f, 0}};
    for (const auto& row : yaws) {
        camera.yaw = row.start;
        follow.Yaw(camera, row.input);
        EXPECT_FLOAT_EQ(camera.yaw, row.yaw) << row.start << " " << row.input;
    }
    // One unit of input tilts 15 degrees and the result is held within -45..45: 40 + 15 = 55
    // becomes 45, while -2.5 * 15 = -37.5 passes unchanged.
    const struct {
        float start, input, pitch;
    } pitches[] = {{0, 1, 15}, {40, 1, 45}, {-40, -1, -45}, {0, -2.5f, -37.5f}};
    for (const auto& row : pitches) {
        camera.pitch = row.start;
        follow.Pitch(camera, row.input);
        EXPECT_FLOAT_EQ(camera.pitch, row.pitch) << row.start << " " << row.input;
    }
}

TEST_F(CameraTest, ZoomInByOneSettlesExactlyOnTheTarget) {
    Camera camera;
    FollowCameraController follow;
    // Zooming in lowers the target and gives a negative speed; the distance itself moves later, in
    // ZoomStep.
    follow.Zoom(camera, 1);
    EXPECT_FLOAT_EQ(camera.targetDistance, 298);
    EXPECT_LT(camera.zoomSpeed, 0);
    // A speed of 0 marks the end of the zoom. The limit of 600 steps, ten seconds at 60 per
    // second, ends the loop if that never comes, and the check inside catches a step that
    // overshoots the target.
    for (int frame = 0; frame < 600 && camera.zoomSpeed != 0; ++frame) {
        FollowCameraController::ZoomStep(camera, 1.0f / 60);
        EXPECT_GE(camera.distance, 298.0f);
    }
    // Compared exactly, because the last step must land on the target itself; a distance that
    // merely came close would keep the zoom from being finished.
    EXPECT_EQ(camera.distance, 298.0f);
    EXPECT_EQ(camera.zoomSpeed, 0.0f);
}

TEST_F(CameraTest, WallBehindThePlayerHoldsTheCameraOneUnitBeforeIt) {
    const engine::HOBJECT player = Spawn(1, {0, 0, 0});
    // The follow camera looks at this socket, 100 above the player's origin, so the sight line
    // runs along z at y = 100.
    engine->Object(player)->sockets.push_back({"controlcamera", {0, 100, 0}});
    // A post narrow enough that only the sight line meets it.
    const engine::HOBJECT wall = Spawn(2, {0, 100, -201});
    engine->Object(wall)->extent = {5, 5, 1};
    engine->Object(wall)->flags[0] = 0x2001; // visible, solid, and one the camera stops at
    Camera& camera = AddFollowCamera(Spawn(5, {0, 0, 0}));
    // The update runs inside the host's frame, once per RunFrame, so the camera moves by frame
    // time as it would in the client.
    relay.onFrame = [player] { CameraMgr_Instance().Update(player); };
    for (int frame = 0; frame < 120; ++frame) engine->RunFrame();
    relay.onFrame = nullptr;
    const engine::LTVector at = camera.GetPosition();
    // The post's centre is at z = -201 with extent 1, so its near face is at -200; one unit toward
    // the player is -199.
    EXPECT_NEAR(at.z, -199.0f, 0.01f);
    EXPECT_EQ(camera.collisionMode, 2);
    EXPECT_NEAR(camera.distance, camera.freeDistance, 0.01f);
    // One message per frame for 120 frames: the sending does not stop when the camera has settled.
    EXPECT_EQ(SentOfClass(257), 120u);

    // Without the socket the camera stays where it was.
    engine->Object(player)->sockets.clear();
    // The camera is put where following the player would not leave it, so x = 5 after the update
    // shows that nothing moved it.
    g_pLTClient->MoveObjectTo(camera.GetObject(), {5, 5, 5}, 1);
    CameraMgr_Instance().Update(player);
    EXPECT_FLOAT_EQ(camera.GetPosition().x, 5);
}

TEST_F(CameraTest, OnlySolidVisibleObjectsBehindThePlayerPushTheCameraIn) {
    // A post on the sight line behind the player; its flags decide whether the camera stops before it.
    // (The host's physics calls an object solid by the same bit that makes it visible.)
    const struct {
        std::uint32_t flags;
        const char* what;
        float z; // where the camera settles
    } rows[] = {
        {0x0000, "invisible and not solid", -300},
        {0x2000, "marked for the camera but invisible", -300},
        {0x0001, "visible and solid, not marked for the camera", -300},
        {0x2001, "visible, solid and marked", -199},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row adds its own camera, so the one from the row before has to go first.
        CameraMgr_Instance().Clear();
        const engine::HOBJECT player = Spawn(1, {0, 0, 0});
        engine->Object(player)->sockets.push_back({"controlcamera", {0, 100, 0}});
        const engine::HOBJECT wall = Spawn(2, {0, 100, -201});
        engine->Object(wall)->extent = {5, 5, 1};
        engine->Object(wall)->flags[0] = row.flags;
        Camera& camera = AddFollowCamera(Spawn(5, {0, 0, 0}));
        relay.onFrame = [player] { CameraMgr_Instance().Update(player); };
        for (int frame = 0; frame < 120; ++frame) engine->RunFrame();
        relay.onFrame = nullptr;
        EXPECT_NEAR(camera.GetPosition().z, row.z, 0.01f);
        // Left in place, the post would still stand on the sight line of the following row.
        g_pLTClient->DeleteClientObject(wall);
    }
}

TEST_F(CameraTest, YawSendsTheRotationAndNoActiveCameraRendersNothing) {
    // The render calls return 1 when there is no active camera and 0 once one has been drawn, as
    // checked further down. The distance then reads 0 and there is nothing to save.
    EXPECT_EQ(CameraMgr_Instance().RenderCamera(0), 1);
    EXPECT_EQ(CameraMgr_Instance().RenderToTarget(0, 3), 1);
    EXPECT_FLOAT_EQ(CameraMgr_Instance().GetDistance(), 0);
    int stored = -1;
    EXPECT_FALSE(CameraMgr_Instance().SaveLastDistance(stored));

    Camera& camera = AddFollowCamera(Spawn(5, {0, 0, 0}));
    // The manager passes the input to the active camera's controller, 0.5 * 50 = 25 degrees, and
    // one message of class 256 follows.
    CameraMgr_Instance().Yaw(0.5f);
    EXPECT_FLOAT_EQ(camera.yaw, 25);
    EXPECT_EQ(SentOfClass(256), 1u);
    EXPECT_EQ(CameraMgr_Instance().RenderCamera(0), 0);

    // The distance is stored as a whole number and cut, not rounded: 287.9 is saved as 287, and
    // restoring brings back 287 without the fraction.
    camera.distance = 287.9f;
    ASSERT_TRUE(CameraMgr_Instance().SaveLastDistance(stored));
    EXPECT_EQ(stored, 287);
    CameraMgr_Instance().RestoreLastDistance(stored);
    EXPECT_FLOAT_EQ(camera.distance, 287);
}

TEST_F(CameraTest, SceneCameraGlidesToTheRequestedDistance) {
    // The registry's controller for kind 4 is the same object that SetController attaches below,
    // so its progress can be read here while the manager drives it.
    auto* scene = static_cast<SceneCameraController*>(CameraControllerRegistry_Instance().FindController(4));
    const engine::HOBJECT object = Spawn(5, {0, 0, 0});
    const int number = CameraMgr_Instance().AddCamera(object);
    CameraMgr_Instance().SetActiveCamera(number, true);
    CameraMgr_Instance().SetController(number, 4);
    PlayerMgr_Instance().SetPlayerObject(Spawn(1, {0, 0, 0}));

    // Within 1 unit of the focus: done at once, the target is the focus.
    CameraMgr_Instance().SetPlacement(0.5f, 0, 0, 0, 0, 0, 1);
    // The camera is at the origin and the focus 0.5 away. The requested 100 is not applied at such
    // a short range, where it would push the target far behind the camera.
    scene->SetCameraDist(100);
    EXPECT_TRUE(scene->IsDone());
    EXPECT_FLOAT_EQ(scene->GetTarget().x, 0.5f);

    // Focus 300 ahead along z, distance 100: the target is 200 ahead.
    CameraMgr_Instance().SetPlacement(0, 0, 300, 0, 0, 0, 1);
    scene->SetCameraDist(100);
    EXPECT_FALSE(scene->IsDone());
    EXPECT_FLOAT_EQ(scene->GetTarget().z, 200);
    EXPECT_FLOAT_EQ(scene->GetRemaining(), 200);
    // No player object is passed: this controller glides by the target computed in SetCameraDist.
    relay.onFrame = [] { CameraMgr_Instance().Update(engine::kNullObject); };
    for (int frame = 0; frame < 10000 && !scene->IsDone(); ++frame) engine->RunFrame();
    relay.onFrame = nullptr;
    EXPECT_TRUE(scene->IsDone());
    // The glide may count as done up to one unit short of the target, hence the wide tolerance.
    EXPECT_NEAR(CameraMgr_Instance().GetActiveCameraPosition().z, 200, 1.01f);
}

TEST_F(CameraTest, SceneCameraTakesTheVendorDistancesByGameStatus) {
    InitDataTemplate(nullptr, g_pLTClient); // the game status is ready to be read
    SceneCameraController scene;
    // The third value is the distance for statuses 1 and 3, the second the one for 8, 9 and 12,
    // and the fourth the speed.
    scene.SetVendorParams(111, 320, 260, 55);
    EXPECT_EQ(scene.GetSpeed(), 55);
    const struct {
        int status;
        float requested;
    } cases[] = {{1, 260}, {3, 260}, {8, 320}, {9, 320}, {12, 320}}; // other statuses keep the last request
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The status must be set before OnAttach, which is where the distance is chosen from it.
        g_pGameStatusSpec->SetGameStatus(c.status);
        scene.OnAttach();
        EXPECT_FLOAT_EQ(scene.GetRequestedDistance(), c.requested);
    }
}

TEST_F(CameraTest, RotationFunctions) {
    const float half = std::sqrt(0.5f);
    const struct {
        const char* name;
        engine::LTRotation q;
    } rotations[] = {
        {"identity", {0, 0, 0, 1}},    {"90 about y", {0, half, 0, half}},
        {"180 about x", {1, 0, 0, 0}}, {"180 about y", {0, 1, 0, 0}},
        {"180 about z", {0, 0, 1, 0}}, {"mixed", {0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f}},
    };
    for (const auto& row : rotations) {
        SCOPED_TRACE(row.name);
        float m[4][4];
        QuatToMatrix(row.q, m);
        engine::LTRotation back;
        MatrixToQuat(back, m);
        // q and -q are the same rotation, so the result is flipped when the dot product shows the
        // opposite sign.
        const float sign = (back.w * row.q.w + back.x * row.q.x + back.y * row.q.y + back.z * row.q.z) < 0 ? -1 : 1;
        EXPECT_NEAR(back.x * sign, row.q.x, 1e-5f);
        EXPECT_NEAR(back.y * sign, row.q.y, 1e-5f);
        EXPECT_NEAR(back.z * sign, row.q.z, 1e-5f);
        EXPECT_NEAR(back.w * sign, row.q.w, 1e-5f);
        // The forward vector is the matrix's third column, which ties the two functions to one
        // convention.
        const engine::LTVector forward = QuatForward(row.q);
        EXPECT_NEAR(forward.x, m[0][2], 1e-5f);
        EXPECT_NEAR(forward.y, m[1][2], 1e-5f);
        EXPECT_NEAR(forward.z, m[2][2], 1e-5f);
    }
    // The trace branch holds down to -0.999: 3.1 radians about y stays on it.
    engine::LTRotation nearHalfTurn{0, 0, 0, 1};
    // The trace is 1 + 2 * cos(3.1), about -0.9983, just above the limit. There w is only about
    // 0.02 and the sum under the root nearly cancels, so the tolerance below is looser.
    RotateAboutAxis(nearHalfTurn, {0, 1, 0}, 3.1f);
    float m[4][4];
    QuatToMatrix(nearHalfTurn, m);
    ASSERT_GE(m[0][0] + m[1][1] + m[2][2], -0.999f);
    engine::LTRotation back;
    MatrixToQuat(back, m);
    EXPECT_NEAR(back.y, nearHalfTurn.y, 1e-3f);
    EXPECT_NEAR(back.w, nearHalfTurn.w, 1e-3f);
    // Multiplication composes: two quarter turns about z make a half turn.
    const engine::LTRotation quarter{0, 0, half, half};
    const engine::LTRotation product = QuatMultiply(quarter, quarter);
    EXPECT_NEAR(product.z, 1, 1e-6f);
    EXPECT_NEAR(product.w, 0, 1e-6f);
}

} // namespace
} // namespace shellcore
