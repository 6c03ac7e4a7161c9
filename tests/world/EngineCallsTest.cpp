// Engine calls the turning model views, the maps, the guide labels, the audio options and the requests
// carrying texts rely on, answered by the host: rotations, camera fields of view, sound class volumes and
// engine strings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "GuiInterfaces/common/EngineStringSet.h"
#include "common/ShellCoreFixture.h"
#include "engine/ILTClientSoundMgr.h"
#include "engine/ILTCommon.h"
#include "host/EngineStringTable.h"
#include "scene/QuatMath.h"
#include "shell/ShellMessages.h"

namespace shellcore {
namespace {

constexpr float kHalf = 0.70710678f; // sin 45 degrees
constexpr float kRight = 1.5707964f; // 90 degrees
constexpr float kEps = 1e-5f;

struct EulerRow {
    const char* name;
    float pitch, yaw, roll;
    engine::LTRotation q;                  // the rotation expected
    engine::LTVector right, up, forward;   // its axes: the columns of its matrix
};

// The world's frame: x right, y up, z forward. A left turn adds yaw, a right turn takes it away.
const EulerRow kEulerRows[] = {
    {"identity", 0, 0, 0, {0, 0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"yaw +90 looks along +x", 0, kRight, 0, {0, kHalf, 0, kHalf}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    {"yaw -90 looks along -x", 0, -kRight, 0, {0, -kHalf, 0, kHalf}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    {"yaw 30", 0, 0.52359878f, 0, {0, 0.25881905f, 0, 0.96592583f}, {0.8660254f, 0, -0.5f}, {0, 1, 0},
     {0.5f, 0, 0.8660254f}},
    {"pitch +90 looks down", kRight, 0, 0, {kHalf, 0, 0, kHalf}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {"pitch -90 looks up", -kRight, 0, 0, {-kHalf, 0, 0, kHalf}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {"roll +90 turns right up", 0, 0, kRight, {0, 0, kHalf, kHalf}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    // Order: roll, then pitch, then yaw (pitch first, then yaw, would look along +x here).
    {"pitch +90 then yaw +90", kRight, kRight, 0, {0.5f, 0.5f, -0.5f, 0.5f}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    {"roll +90 then yaw +90", 0, kRight, kRight, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
};

void ExpectVector(const engine::LTVector& v, const engine::LTVector& want, const std::string& what) {
    EXPECT_NEAR(v.x, want.x, kEps) << what;
    EXPECT_NEAR(v.y, want.y, kEps) << what;
    EXPECT_NEAR(v.z, want.z, kEps) << what;
}

void ExpectRotation(const engine::LTRotation& q, const engine::LTRotation& want, const std::string& what) {
    EXPECT_NEAR(q.x, want.x, kEps) << what;
    EXPECT_NEAR(q.y, want.y, kEps) << what;
    EXPECT_NEAR(q.z, want.z, kEps) << what;
    EXPECT_NEAR(q.w, want.w, kEps) << what;
}

using EngineCallsTest = ShellCoreTest;

TEST_F(EngineCallsTest, EulerAnglesGiveKnownRotationsAndAxesAndTheShellsOwnRotationAgrees) {
    ASSERT_NE(g_pLTCommon, nullptr);
    for (const EulerRow& row : kEulerRows) {
        // Whatever the rotation held before is replaced, not turned further.
        engine::LTRotation q{0.1f, 0.2f, 0.3f, 0.9f};
        ASSERT_EQ(g_pLTCommon->RotationFromEuler(q, row.pitch, row.yaw, row.roll), engine::LT_OK);
        ExpectRotation(q, row.q, row.name);

        engine::LTVector up, right, forward;
        ASSERT_EQ(g_pLTCommon->RotationAxes(row.q, up, right, forward), engine::LT_OK);
        ExpectVector(right, row.right, std::string(row.name) + ": right");
        ExpectVector(up, row.up, std::string(row.name) + ": up");
        ExpectVector(forward, row.forward, std::string(row.name) + ": forward");

        // The shell's own rotation functions see the same rotation: its Euler builder and the matrix,
        // whose columns (used with column vectors) are right, up and forward.
        ExpectRotation(QuatFromEuler(row.pitch, row.yaw, row.roll), row.q, std::string(row.name) + ": shell");
        float m[4][4];
        QuatToMatrix(row.q, m);
        ExpectVector({m[0][0], m[1][0], m[2][0]}, row.right, std::string(row.name) + ": matrix column 0");
        ExpectVector({m[0][1], m[1][1], m[2][1]}, row.up, std::string(row.name) + ": matrix column 1");
        ExpectVector({m[0][2], m[1][2], m[2][2]}, row.forward, std::string(row.name) + ": matrix column 2");
    }
}

TEST_F(EngineCallsTest, TheAxesOfAnObjectTurnedByTheEngineFollowItsRotation) {
    // A model view turns its model by Euler angles; what the engine then reports for the object is that
    // rotation, whose forward axis has turned by the yaw.
    engine::ObjectCreateRecord record;
    record.objectType = 1;
    const engine::HOBJECT model = g_pLTClient->SpawnClientObject(record);
    ASSERT_NE(model, engine::kNullObject);
    engine::LTRotation turned;
    g_pLTCommon->RotationFromEuler(turned, 0, -kRight, 0);
    ASSERT_EQ(g_pLTClient->TurnObjectTo(model, turned), engine::LT_OK);
    engine::LTRotation reported;
    ASSERT_EQ(g_pLTClient->QueryObjectRotation(model, &reported), engine::LT_OK);
    engine::LTVector up, right, forward;
    g_pLTCommon->RotationAxes(reported, up, right, forward);
    ExpectVector(forward, {-1, 0, 0}, "forward");
    ExpectVector(right, {0, 0, 1}, "right");
}

TEST_F(EngineCallsTest, CamerasReportTheirFieldOfViewAndOtherObjectsHaveNone) {
    engine::ObjectCreateRecord record;
    record.objectType = 5;
    const engine::HOBJECT camera = g_pLTClient->SpawnClientObject(record);
    record.objectType = 1;
    const engine::HOBJECT model = g_pLTClient->SpawnClientObject(record);
    ASSERT_NE(camera, engine::kNullObject);
    ASSERT_NE(model, engine::kNullObject);

    struct Row {
        const char* name;
        engine::HOBJECT object;
        bool change;
        float setX, setY;
        engine::LTRESULT result;
        float fovX, fovY;
    };
    const Row rows[] = {
        {"a new camera: 90 degrees both ways", camera, false, 0, 0, engine::LT_OK, kRight, kRight},
        {"after a change", camera, true, 1.2f, 0.9f, engine::LT_OK, 1.2f, 0.9f},
        {"the next change replaces it", camera, true, 0.1573087f, 0.2f, engine::LT_OK, 0.1573087f, 0.2f},
        {"a model is no camera", model, false, 0, 0, engine::LT_INVALIDPARAMS, -1, -1},
        {"no object", engine::kNullObject, false, 0, 0, engine::LT_INVALIDPARAMS, -1, -1},
    };
    for (const Row& row : rows) {
        if (row.change) { ASSERT_EQ(g_pLTClient->ChangeCameraFov(row.object, row.setX, row.setY), engine::LT_OK); }
        float fovX = -1, fovY = -1;
        EXPECT_EQ(g_pLTClient->QueryCameraFov(row.object, &fovX, &fovY), row.result) << row.name;
        EXPECT_FLOAT_EQ(fovX, row.fovX) << row.name;
        EXPECT_FLOAT_EQ(fovY, row.fovY) << row.name;
    }
}

TEST_F(EngineCallsTest, TheSoundManagerKeepsAVolumePerClass) {
    auto* sound = static_cast<engine::ILTClientSoundMgr*>(engine->Master().Find("ILTClientSoundMgr.Default"));
    ASSERT_NE(sound, nullptr);
    float volume = -1;
    EXPECT_EQ(sound->GetClassVolume(1, &volume), engine::LT_NOTFOUND); // never set

    const std::pair<std::uint32_t, float> settings[] = {
        {1, 1.0f}, {2, 0.25f}, {1, 0.5f}, // a second setting replaces the first
        {3, 1.5f}, {4, -0.5f},            // taken into 0..1
    };
    for (const auto& [soundClass, set] : settings) ASSERT_EQ(sound->SetClassVolume(soundClass, set, 0), engine::LT_OK);
    const std::pair<std::uint32_t, float> expected[] = {{1, 0.5f}, {2, 0.25f}, {3, 1.0f}, {4, 0.0f}};
    for (const auto& [soundClass, kept] : expected) {
        ASSERT_EQ(sound->GetClassVolume(soundClass, &volume), engine::LT_OK) << soundClass;
        EXPECT_FLOAT_EQ(volume, kept) << soundClass;
    }
    EXPECT_EQ(sound->GetClassVolume(5, &volume), engine::LT_NOTFOUND);
}

TEST_F(EngineCallsTest, EngineStringsMadeOnTheClientTravelWithTheMessageAndAreReleasedAfterTheSend) {
    // A request carrying texts (an NPC talk choice, a character name) makes its engine strings through the
    // engine, writes them into the message and releases them once the message is sent.
    const struct {
        const char* name;
        std::string text;
    } rows[] = {
        {"plain text", "farewell"},
        {"code-page bytes", "\xc4\xe3\xba\xc3"},
        {"empty text", ""},
    };
    host::EngineStringTable& table = host::EngineStringTable::Instance();
    for (const auto& row : rows) {
        const std::size_t live = table.LiveCount();
        {
            EngineStringSet strings;
            MessageWriterHolder message = NewGameMessage(6, 47);
            ASSERT_TRUE(message.Get());
            strings.Put(message.Get(), row.text);
            strings.Put(message.Get(), row.text + "!");
            ASSERT_EQ(SendToServer(message, 0), engine::LT_OK);
            EXPECT_EQ(table.LiveCount(), live + 2) << row.name; // held until the set goes
        }
        EXPECT_EQ(table.LiveCount(), live) << row.name;

        ASSERT_FALSE(engine->Sent().empty());
        const host::SentMessage& sent = engine->Sent().back();
        EXPECT_EQ(sent.engineClass, 6u);
        EXPECT_EQ(sent.gameId, 47u);
        engine::MessageReader* reader = host::NewMessageReader(sent.bytes.data(), sent.bits);
        reader->TakeBits(32);
        reader->TakeBits(32);
        for (const std::string& want : {row.text, row.text + "!"}) {
            const engine::HSTRING str = reader->TakeEngineString();
            EXPECT_EQ(std::string(g_pLTClient->EngineStringText(str)), want) << row.name;
            g_pLTClient->ReleaseEngineString(str);
        }
        reader->Release();
        EXPECT_EQ(table.LiveCount(), live) << row.name;
    }
}

} // namespace
} // namespace shellcore
