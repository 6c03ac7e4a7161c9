/*
 * Checks the debug log's file handling, the vector and rotation functions, the reading of engine
 * files into strings, and the yes-or-no tests on world objects and mission conditions. Most checks
 * run through tables of inputs and expected results. Tests that need engine objects or captured
 * log lines build on ShellCoreTest, while the others run without an engine. The log test points
 * the shared path resolver at a temporary folder and has to set it back, since later code resolves
 * its paths through the same instance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/ShellCoreFixture.h"
#include "datalayer/PlayerMissionRecord.h"
#include "datalayer/WorldObjectRecord.h"
#include "scene/WorldObjectMgr.h"
#include "shell/DebugLog.h"
#include "scene/Geometry.h"
#include "shell/ReadEngineFileToString.h"
#include "scene/WorldObjectTests.h"

namespace shellcore {
namespace {

// The number of live logs decides what opening does: with none alive the file is emptied,
// otherwise it is kept and added to. The inner block exists to end both logs, so that the last one
// opens with a count of zero again.
TEST(DebugLogTest, OnlyTheFirstLiveLogEmptiesTheFile) {
    TempFolder folder;
    platform::PathResolver::Instance().SetClientFolder(folder.Path());
    folder.Write("DebugMsg.log", "old\n");
    {
        DebugLog first;
        EXPECT_EQ(folder.Read("DebugMsg.log"), "");
        // Write fills in the format and ends the line itself, as the newline in the expected text
        // shows.
        first.Write("Load %s", "Data Template");
        DebugLog second; // a second live log keeps what is there
        second.WriteLine("Init HUD...");
        EXPECT_EQ(DebugLog::InstanceCount(), 2);
    }
    EXPECT_EQ(folder.Read("DebugMsg.log"), "Load Data Template\nInit HUD...\n");
    DebugLog again; // none alive: the next one empties it
    EXPECT_EQ(folder.Read("DebugMsg.log"), "");
    // The temporary folder goes away with this test, so the resolver must not keep pointing to it.
    platform::PathResolver::Instance().SetClientFolder(std::filesystem::current_path().string());
}

// The second rotation is flipped when the dot product is negative, so {0, 0, 0, -1} matches the
// identity.
void ExpectNear(const engine::LTRotation& a, const engine::LTRotation& b) {
    // q and -q are the same rotation.
    const float sign = (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, 1e-5);
    EXPECT_NEAR(a.y, sign * b.y, 1e-5);
    EXPECT_NEAR(a.z, sign * b.z, 1e-5);
    EXPECT_NEAR(a.w, sign * b.w, 1e-5);
}

TEST(GeometryTest, VectorsAndRotations) {
    EXPECT_FLOAT_EQ(Vec3Length({3, 4, 0}), 5);
    EXPECT_FLOAT_EQ(Vec3Distance({1, 1, 1}, {1, 4, 5}), 5);
    engine::LTVector v{0, 0, 2};
    Vec3Normalize(v);
    EXPECT_FLOAT_EQ(v.z, 1);
    engine::LTVector scaled;
    Vec3Scale(scaled, {1, 2, 3}, 2);
    EXPECT_FLOAT_EQ(scaled.z, 6);

    const float h = std::sqrt(0.5f);
    struct Case {
        engine::LTVector forward, up;
        engine::LTRotation expected;
    };
    // The third row has no usable up direction, since it is parallel to forward, and takes the
    // substitute instead of dividing by a zero-length cross product.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0, 1}},                // identity
        {{1, 0, 0}, {0, 1, 0}, {0, h, 0, h}},                // a quarter turn about y
        {{0, 1, 0}, {0, 1, 0}, {-0.5f, -0.5f, -0.5f, 0.5f}}, // up parallel to forward: up becomes {1, 0, 0}
    };
    for (const Case& c : cases) {
        const engine::LTRotation q = RotationFromForwardUp(c.forward, c.up);
        ExpectNear(q, c.expected);
        // Turning the rotation back into a forward vector checks both functions against each
        // other, apart from the expected quaternion.
        const engine::LTVector f = RotationForward(q);
        EXPECT_NEAR(f.x, c.forward.x, 1e-5);
        EXPECT_NEAR(f.y, c.forward.y, 1e-5);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    }
}

TEST_F(ShellCoreTest, YawRotationAndEngineFiles) {
    engine::ObjectCreateRecord record;
    const engine::HOBJECT object = g_pLTClient->SpawnClientObject(record);
    const float h = std::sqrt(0.5f);
    // Straight up has no horizontal part to take a yaw from; the result is then the identity.
    g_pLTClient->TurnObjectTo(object, engine::LTRotation{-h, 0, 0, h}); // looking straight up
    ExpectNear(YawRotationOfObject(object), engine::LTRotation{0, 0, 0, 1});
    // Looking along +x and pitched down: only the turn about y is kept.
    const engine::LTRotation yawed = RotationFromForwardUp({h, -h, 0}, {0, 1, 0});
    g_pLTClient->TurnObjectTo(object, yawed);
    ExpectNear(YawRotationOfObject(object), engine::LTRotation{0, h, 0, h});

    // The length 7 is given because the text holds a zero byte, which would otherwise end the
    // literal at "abc". The reader does stop there. The forward slash here and the backslash in
    // the read name the same file.
    folder.Write("Attributes/Text.txt", std::string("abc\0def", 7));
    EXPECT_EQ(ReadEngineFileToString("Attributes\\Text.txt"), "abc");
    EXPECT_EQ(ReadEngineFileToString("Attributes\\Missing.txt"), "");
    EXPECT_TRUE(Logged("Error, Find Not Failed Attributes\\Missing.txt"));
}

TEST(WorldObjectTestsTest, DigitConditions) {
    struct Case {
        std::int32_t code;
        std::vector<std::int32_t> states;
        bool met;
    };
    // The code is read as six decimal digits, the highest for condition 0. Digit 2 accepts state 1
    // and refuses 0, digit 1 accepts 0 and refuses 1, and 0 asks nothing: 210000 looks at the
    // first two states, while 1 and 2 look at the last.
    const Case cases[] = {
        {210000, {1, 0, 5, 5, 5, 5}, true}, {210000, {0, 0, 0, 0, 0, 0}, false}, {210000, {1, 1, 0, 0, 0, 0}, false},
        {0, {9, 9, 9, 9, 9, 9}, true},      {345678, {9, 9, 9, 9, 9, 9}, true},  {1, {0, 0, 0, 0, 0, 1}, false},
        {2, {0, 0, 0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        PlayerMissionRecord mission;
        for (int i = 0; i < 6; ++i) mission.conditions[i].state = c.states[i];
        EXPECT_EQ(CheckDigitConditions(c.code, mission), c.met) << c.code;
    }

    WorldObjectRecord record;
    // One record is changed step by step. Kind 3 is refused until the id has a bit above the low
    // 32, and state 5 then refuses it in spite of that id.
    record.kind = 1;
    EXPECT_TRUE(IsSelectableKind(record));
    record.kind = 3;
    EXPECT_FALSE(IsSelectableKind(record));
    record.id = std::uint64_t(1) << 32;
    EXPECT_TRUE(IsSelectableKind(record));
    record.state = 5;
    EXPECT_FALSE(IsSelectableKind(record));
}

TEST_F(ShellCoreTest, ObjectFlagsAndTypes) {
    engine::ObjectCreateRecord record;
    const engine::HOBJECT object = g_pLTClient->SpawnClientObject(record);
    g_pLTCommon->ChangeObjectFlags(object, 0, 1 | 0x2000, 0xFFFFFFFF);
    EXPECT_TRUE(IsObjectVisible(object));
    EXPECT_TRUE(FlagBit13Filter(object));
    // The last argument is a mask: value 0 with mask 1 clears the visible bit and leaves 0x2000 as
    // it was.
    g_pLTCommon->ChangeObjectFlags(object, 0, 0, 1);
    EXPECT_FALSE(IsObjectVisible(object));
    EXPECT_FALSE(IsObjectVisible(engine::kNullObject));
    EXPECT_FALSE(IsLocalPlayerObject(object));

    WorldObjectMgr worldObjects;
    // The type is a set of bits, so 8 | 2 answers yes to both of those tests and no to 4.
    worldObjects.Add(55, object, 8 | 2);
    EXPECT_TRUE(IsWorldObjectType8(object));
    EXPECT_TRUE(IsWorldObjectType2(object));
    EXPECT_FALSE(IsWorldObjectType4(object));
    EXPECT_FALSE(IsServerObjectCharacter(object)); // no server record
}

} // namespace
} // namespace shellcore
