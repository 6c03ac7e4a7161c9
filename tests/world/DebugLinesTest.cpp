// Debug lines: replaced by id, and drawn only near the camera and in front of it.
#include "common/ShellCoreFixture.h"
#include "host/HostDrawPrim.h"
#include "scene/CameraMgr.h"
#include "scene/DebugLineSet.h"

namespace shellcore {
namespace {

// The line set and the camera manager are shared instances and g_pLTDrawPrim is a global, so the
// test empties the first two at both ends and puts the saved pointer back last.
TEST_F(ShellCoreTest, DebugLinesNearAndInFrontOfTheCameraAreDrawn) {
    auto* drawPrim = static_cast<host::HostDrawPrim*>(engine->Master().Find("ILTDrawPrim.Default"));
    ASSERT_NE(drawPrim, nullptr);
    engine::ILTDrawPrim* saved = g_pLTDrawPrim;
    g_pLTDrawPrim = drawPrim;
    DebugLineSet& set = DebugLineSet_Instance();
    set.Clear();
    CameraMgr_Instance().Clear();

    DebugLine line;
    line.id = 5;
    line.start = {0, 0, 10};
    line.end = {0, 0, 20};
    set.AddOrReplace(line);
    // The same id 5 again: the stored line takes the new end and colour, and the count stays 1.
    // Removing an unknown id, as with 99 below, changes nothing.
    line.end = {5, 0, 30};
    line.red = 200;
    set.AddOrReplace(line);
    ASSERT_EQ(set.Lines().size(), 1u);
    EXPECT_EQ(set.Lines()[0].end.z, 30);
    EXPECT_EQ(set.Lines()[0].red, 200);
    set.Remove(99);
    EXPECT_EQ(set.Lines().size(), 1u);

    std::uint64_t before = drawPrim->submissions;
    set.DrawDebugLines(); // no camera: nothing
    EXPECT_EQ(drawPrim->submissions, before);

    engine::ObjectCreateRecord record;
    record.objectType = 5;
    const int number = CameraMgr_Instance().AddCamera(g_pLTClient->SpawnClientObject(record));
    CameraMgr_Instance().SetActiveCamera(number, true);
    // The camera stands at the origin looking along +z. A line is left out when either end fails:
    // the far end may be 4000 away but not 4000.5, and a start at {10, 0, 5.4} is about 61.6
    // degrees off.
    const struct {
        const char* name;
        engine::LTVector start, end;
        bool drawn;
    } rows[] = {
        {"in view", {0, 0, 10}, {0, 0, 4000}, true},
        {"end 4000.5 away", {0, 0, 10}, {0, 0, 4000.5f}, false},
        {"start behind", {0, 0, -10}, {0, 0, 100}, false},
        {"start 61 degrees off", {10, 0, 5.4f}, {0, 0, 100}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        set.Clear();
        line.start = row.start;
        line.end = row.end;
        set.AddOrReplace(line);
        // The counter keeps running across rows, so each row compares with its own reading.
        before = drawPrim->submissions;
        set.DrawDebugLines();
        EXPECT_EQ(drawPrim->submissions - before, row.drawn ? 1u : 0u);
    }
    set.Clear();
    CameraMgr_Instance().Clear();
    g_pLTDrawPrim = saved;
}

} // namespace
} // namespace shellcore
