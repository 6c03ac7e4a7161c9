/*
 * Builds raw engine messages bit by bit, hands them to the shell through Deliver, runs a Frame and
 * checks what changed. The first 32 bits of each message are its number, and the payload that
 * follows must match the layout read for that number. Results show in console history, in the
 * shell's stored state, or in shared objects such as the camera manager and the debug line set.
 * The last test goes the other way and checks what SendToServer records in the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/ShellCoreFixture.h"
#include "scene/ActionRules.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraMgr.h"
#include "scene/DebugLineSet.h"
#include "shell/ConsoleVariables.h"

namespace shellcore {
namespace {

// PutBits takes integers, so each float's bit pattern is copied over unchanged: 1.0f goes out as
// 0x3F800000, not as the integer 1.
void PutFloats(engine::MessageWriter& w, std::initializer_list<float> values) {
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        w.PutBits(bits, 32);
    }
}

// Returns copies of the lines added since an earlier size was noted. Clamping from to the current
// size gives an empty list, not an iterator past the end, should the history be shorter by then.
std::vector<std::string> HistoryFrom(host::EngineHost& engine, std::size_t from) {
    const auto& h = engine.Console().History();
    return std::vector<std::string>(h.begin() + std::min(from, h.size()), h.end());
}

// The 76-byte world-settings record.
std::vector<std::uint8_t> WorldSettingsBytes(bool fog, bool skyFog) {
    // Starts from zeros, so the bytes no line below sets (21 to 23, 36 to 43, 45 to 47 and 60 to
    // 75) go out as 0.
    std::vector<std::uint8_t> b(76, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto putF = [&](std::size_t at, float v) { std::memcpy(&b[at], &v, 4); };
    put32(0, 3);    // world type
    put32(4, 1234); // head-label distance
    // The three background colours probe the conversion to a byte: 255.9 loses its fraction and
    // gives 255, 256.0 is 0x100 and keeps only its low byte 0, and 17.0 passes as it is.
    putF(8, 255.9f), putF(12, 256.0f), putF(16, 17.0f);
    b[20] = fog;
    putF(24, 1.0f), putF(28, 2.0f), putF(32, 3.0f);
    b[44] = skyFog;
    put32(48, 100), put32(52, 200);
    putF(56, 1.5f);
    return b;
}

TEST_F(ShellCoreTest, WorldSettingsRunTheirConsoleLinesInOrder) {
    struct Case {
        bool fog, skyFog;
        std::vector<std::string> lines;
    };
    // The lists are compared whole, so order counts and so does absence: without fog there are no
    // FogR, FogG and FogB lines, and without sky fog SkyFogEnable 0 is still run but the near and
    // far lines are not.
    const Case cases[] = {
        {false, false, {"WorldType 3", "BackgroundColor 255 0 17", "SkyFogEnable 0", "SkyScale 1.500000"}},
        {true,
         true,
         {"WorldType 3", "BackgroundColor 255 0 17", "FogR 1", "FogG 2", "FogB 3", "SkyFogEnable 1", "SkyFogNearZ 100",
          "SkyFogFarZ 200", "SkyScale 1.500000"}},
    };
    for (const Case& c : cases) {
        // Both cases share one engine, so the size is noted before each message to leave the
        // earlier case's lines out of the comparison.
        const std::size_t before = engine->Console().History().size();
        const auto bytes = WorldSettingsBytes(c.fog, c.skyFog);
        Deliver([&](engine::MessageWriter& w) {
            w.PutBits(14, 32);
            // PutData counts bits, hence 76 bytes * 8 = 608.
            w.PutData(bytes.data(), bytes.size() * 8);
        });
        Frame();
        EXPECT_EQ(HistoryFrom(*engine, before), c.lines);
        // The head-label distance runs no console line, so it is checked in the stored settings.
        EXPECT_EQ(shell->GetWorldSettings().headLabelDistance, 1234u);
    }
}

TEST_F(ShellCoreTest, WorldSettingsColoursOutsideTheIntegerRangeGiveZero) {
    auto bytes = WorldSettingsBytes(false, false);
    // Only values no integer can hold become 0. -1 does fit, and its low byte is 255, so the
    // expected colour is 255 0 0.
    const float colours[3] = {-1.0f, 1e30f, std::nanf("")};
    // Overwrites the 12 bytes from offset 8, which are the three background colours.
    std::memcpy(&bytes[8], colours, sizeof colours);
    const std::size_t before = engine->Console().History().size();
    Deliver([&](engine::MessageWriter& w) {
        w.PutBits(14, 32);
        w.PutData(bytes.data(), bytes.size() * 8);
    });
    Frame();
    const auto lines = HistoryFrom(*engine, before);
    // Stops the test here if the second line is absent, as lines[1] would otherwise read past the
    // end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "BackgroundColor 255 0 0");
}

TEST_F(ShellCoreTest, FarZMessageSetsFarZOnlyInMode0) {
    RegisterConsoleVariables();
    // Mode 0 has to come last: it changes the variable to 2500, and a later pass in mode 1 or 2
    // would no longer find 11000.
    for (std::uint32_t mode : {1u, 2u, 0u}) {
        Deliver([&](engine::MessageWriter& w) {
            w.PutBits(264, 32);
            w.PutBits(mode, 8);
            PutFloats(w, {2500.0f});
        });
        Frame();
        EXPECT_FLOAT_EQ(g_cvFarZ.GetFloat(0), mode == 0 ? 2500.0f : 11000.0f) << mode;
    }
}

TEST_F(ShellCoreTest, EngineLevelClassesHaveTheirEffects) {
    CameraMgr& cameras = CameraMgr_Instance();
    // The camera manager, the debug lines and the rules are shared state, so they are emptied
    // first; the exact counts and lists checked below depend on it.
    cameras.Clear();
    engine::ObjectCreateRecord record;
    const engine::HOBJECT cameraObject = g_pLTClient->SpawnClientObject(record);
    cameras.AddCamera(cameraObject);
    cameras.SetActiveCamera(1, true);
    CClientFXMgr fx;
    DebugLineSet_Instance().Clear();
    ClearActiveRules();

    Deliver([](engine::MessageWriter& w) {
        w.PutBits(12, 32);
        // Two placements of seven floats each, a position (x, y, z) and then a rotation (x, y, z,
        // w). Placement 0 is at 1, 2, 3 with w 0.5, and placement 1 at 4, 5, 6 with the identity.
        PutFloats(w, {1, 2, 3, 0, 0, 0.5f, 0.5f, 4, 5, 6, 0, 0, 0, 1});
    });
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(13, 32);
        w.PutObject(77);
    });
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(17, 32);
        w.PutText("0123456789012345678901234567890123456789"); // longer than the 32-byte field
    });
    Deliver([](engine::MessageWriter& w) {
        // Message 20 adds a rule and 19 takes one away: 8 and 9 go in, 8 comes out, and {9} is
        // left.
        w.PutBits(20, 32);
        w.PutBits(8, 32);
    });
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(20, 32);
        w.PutBits(9, 32);
    });
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(19, 32);
        w.PutBits(8, 32);
    });
    Deliver([cameraObject](engine::MessageWriter& w) {
        w.PutBits(25, 32);
        w.PutObject(cameraObject);
        w.PutText("Glow"); // form 100: group, flags, no target
        w.PutBits(0, 32);
        w.PutBits(0, 8);
    });
    // Adds two lines so that message 261, which removes by id, can be seen to take 5 and leave 6.
    for (std::uint32_t id : {5u, 6u}) {
        Deliver([id](engine::MessageWriter& w) {
            w.PutBits(260, 32);
            PutFloats(w, {0, 0, 0, 1, 1, 1});
            // Red, green and blue only. The message carries no alpha, and the stored line is
            // expected to be opaque at 255.
            w.PutBits(10, 8), w.PutBits(20, 8), w.PutBits(30, 8);
            w.PutBits(id, 32);
        });
    }
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(261, 32);
        w.PutBits(5, 32);
    });
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(15, 32);
        w.PutBits(0, 8); // no layers: nothing more is read
    });
    Deliver([](engine::MessageWriter& w) { w.PutBits(999, 32); }); // unknown: ignored
    Frame();

    EXPECT_FLOAT_EQ(shell->GetCameraPlacement(0).position.z, 3);
    EXPECT_FLOAT_EQ(shell->GetCameraPlacement(0).rotation.w, 0.5f);
    EXPECT_FLOAT_EQ(shell->GetCameraPlacement(1).position.x, 4);
    engine::LTVector where;
    g_pLTClient->QueryObjectPosition(cameraObject, &where);
    // The camera object stands at y 2, so it was moved to placement 0 and not to placement 1,
    // whose y is 5.
    EXPECT_FLOAT_EQ(where.y, 2);
    EXPECT_EQ(shell->GetPreviewObject(), 77u);
    // The 40 characters are cut to 31, which leaves the last of the 32 bytes for the terminator.
    EXPECT_EQ(shell->GetWorldName(), "0123456789012345678901234567890");
    EXPECT_EQ(GetActiveRules(), (std::vector<std::int32_t>{9}));
    EXPECT_STREQ(fx.GetLastCreatedName(), "Glow");
    ASSERT_EQ(DebugLineSet_Instance().Lines().size(), 1u);
    EXPECT_EQ(DebugLineSet_Instance().Lines()[0].id, 6);
    EXPECT_EQ(DebugLineSet_Instance().Lines()[0].alpha, 255);
    EXPECT_EQ(DebugLineSet_Instance().Lines()[0].blue, 30);

    // Without an active camera both placements are still stored.
    cameras.SetActiveCamera(0, false);
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(12, 32);
        PutFloats(w, {7, 7, 7, 0, 0, 0, 1, 8, 8, 8, 0, 0, 0, 1});
    });
    Frame();
    EXPECT_FLOAT_EQ(shell->GetCameraPlacement(0).position.x, 7);
    EXPECT_FLOAT_EQ(shell->GetCameraPlacement(1).position.x, 8);
    g_pLTClient->QueryObjectPosition(cameraObject, &where);
    // Still the y of the first message, not 7: with no active camera the placements are stored but
    // the object stays put.
    EXPECT_FLOAT_EQ(where.y, 2);

    // Rotations missing from the message read as the identity.
    Deliver([](engine::MessageWriter& w) {
        w.PutBits(12, 32);
        // Ends after ten floats, so the first rotation is complete and only the second is missing.
        PutFloats(w, {9, 9, 9, 0.5f, 0.5f, 0.5f, 0.5f, 10, 10, 10});
    });
    Frame();
    EXPECT_FLOAT_EQ(shell->GetCameraPlacement(0).rotation.w, 0.5f);
    EXPECT_FLOAT_EQ(shell->GetCameraPlacement(1).position.x, 10);
    const engine::LTRotation identity = shell->GetCameraPlacement(1).rotation;
    EXPECT_EQ(std::vector<float>({identity.x, identity.y, identity.z, identity.w}), std::vector<float>({0, 0, 0, 1}));

    // A rotation cut part way is the identity as well, not a quaternion of zeros (nor of the bits it has).
    struct Cut {
        unsigned keepBits; // of the last rotation's 128
        const char* what;
    };
    for (const Cut& cut : {Cut{32, "one float"}, Cut{96, "three floats"}, Cut{100, "three floats and a part"}}) {
        Deliver([&](engine::MessageWriter& w) {
            w.PutBits(12, 32);
            PutFloats(w, {9, 9, 9, 0.5f, 0.5f, 0.5f, 0.5f, 11, 11, 11});
            // Whole floats first: 100 / 32 gives three.
            for (unsigned i = 0; i < cut.keepBits / 32; ++i) PutFloats(w, {0.5f});
            // Then the leading bits of one more 0.5f (0x3F000000): for 100 bits, 4 are left over
            // and the shift by 28 gives 3. The condition also keeps out a shift by 32, which is
            // undefined for a 32-bit value.
            if (cut.keepBits % 32) w.PutBits(0x3F000000u >> (32 - cut.keepBits % 32), cut.keepBits % 32);
        });
        Frame();
        const engine::LTRotation r = shell->GetCameraPlacement(1).rotation;
        EXPECT_FLOAT_EQ(shell->GetCameraPlacement(1).position.x, 11) << cut.what;
        EXPECT_EQ(std::vector<float>({r.x, r.y, r.z, r.w}), std::vector<float>({0, 0, 0, 1})) << cut.what;
    }
    cameras.Clear();
}

TEST_F(ShellCoreTest, SendingWritesTheEnvelope) {
    MessageWriterHolder w = NewGameMessage(6, 321);
    ASSERT_TRUE(w);
    w->PutBits(0xABCD, 16);
    EXPECT_EQ(SendToServer(w, 1), engine::LT_OK);
    ASSERT_EQ(engine->Sent().size(), 1u);
    EXPECT_EQ(engine->Sent()[0].engineClass, 6u);
    EXPECT_EQ(engine->Sent()[0].gameId, 321u);
    EXPECT_EQ(engine->Sent()[0].flags, 1u);
    // 32 bits of engine class, 32 of game id and the 16 written above.
    EXPECT_EQ(engine->Sent()[0].bits, 80u);
    MessageWriterHolder empty;
    // A holder made while the engine is present may already have a writer, so it is emptied
    // explicitly.
    empty.Reset();
    EXPECT_EQ(SendToServer(empty, 0), engine::LT_ERROR);
    EXPECT_EQ(engine->Sent().size(), 1u);
}

} // namespace
} // namespace shellcore
