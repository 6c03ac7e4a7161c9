// The walkability map tool: loading the bitmap and adjust file of "..\\Maps\\", drawing the lattice around
// the local player, saving both files, and the map manager's "RenderAStar" gate.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "datalayer/MapTemplate.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "host/HostClient.h"
#include "hudlib/HUDManager.h"
#include "scene/CAStarTools.h"
#include "scene/DebugLineSet.h"
#include "scene/PlayerMgr.h"
#include "shell/ConsoleVariables.h"

namespace shellcore {
namespace {

namespace fs = std::filesystem;

// Builds small bitmap and adjust files byte by byte, lets the map tool load them from a scratch
// folder, and checks the debug lines it draws and the files it writes back. A map name leads to a
// pair of files, the player's position picks the part of the grid that is drawn, and the lines end
// up in a shared line set that the tests count by colour. The tool saves on a timer while
// rendering and again when destroyed, so tests put it in an inner block or destroy it before
// looking at the saved files. One cell is 100 world units wide.
void PutU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
// Low byte first whatever the machine's byte order, as BMP headers require: 4 becomes the bytes 04
// 00.
void PutU16(std::string& b, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
// Copies the bits rather than converting the value, so that an offset survives exactly.
void PutF32(std::string& b, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(b, bits);
}

// A 4-bit BMP written byte by byte (rows stored bottom row first), grey palette; index(x, z) gives the
// pixel of column x, row z counted from the bottom.
template <typename Index>
std::string Bitmap4(int width, int height, Index index, int bitsPerPixel = 4) {
    // BMP rows are padded to a multiple of four bytes: 20 pixels of 4 bits are 80 bits, (80 + 31)
    // / 32 gives 3 words, so 12 bytes.
    const int stride = ((width * bitsPerPixel + 31) / 32) * 4;
    const int colours = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    // The two headers take 14 + 40 bytes and each palette entry 4, so a 4-bit file has its pixels
    // at 54 + 64 = 118.
    const std::uint32_t offset = 54 + 4 * colours;
    std::string b = "BM";
    PutU32(b, offset + stride * height);
    PutU32(b, 0);
    PutU32(b, offset);
    PutU32(b, 40);
    PutU32(b, width);
    PutU32(b, height);
    PutU16(b, 1);
    PutU16(b, static_cast<std::uint16_t>(bitsPerPixel));
    PutU32(b, 0);
    PutU32(b, stride * height);
    PutU32(b, 2835);
    PutU32(b, 2835);
    PutU32(b, colours);
    PutU32(b, 0);
    for (int i = 0; i < colours; ++i) {
        // Spreads the 16 indices over the full byte: 8 becomes 0x88 and 15 becomes 0xFF, the
        // values the grid is later expected to hold.
        const char grey = static_cast<char>(i * 0x11);
        b += {grey, grey, grey, 0};
    }
    // A positive height in the header means that the bottom row comes first, so z can be written
    // in rising order.
    for (int z = 0; z < height; ++z) {
        std::string row(stride, '\0');
        // Other depths keep zero pixels, which is enough for a file that is to be refused for its
        // depth.
        if (bitsPerPixel == 4)
            for (int x = 0; x < width; ++x) {
                const int v = index(x, z) & 15;
                // Two pixels share a byte, the even column in the high half: column 3 goes into
                // the low half of byte 1.
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? v << 4 : v));
            }
        b += row;
    }
    return b;
}

// The count is passed apart from the records so that a test can make the two disagree. A record
// takes 12 bytes, so a file with two of them has 4 + 24 = 28.
std::string Adjust(std::uint32_t count, const std::vector<AdjustPoint>& records) {
    std::string b;
    PutU32(b, count);
    for (const AdjustPoint& p : records) {
        PutU32(b, static_cast<std::uint32_t>(p.cellIndex));
        PutF32(b, p.offsetX);
        PutF32(b, p.offsetZ);
    }
    return b;
}

// Width and depth are in world units; the grid gets one cell more than the hundreds, so 300
// matches a bitmap of 4 columns.
MapTemplate Map(const std::string& name, float width, float depth) {
    MapTemplate t;
    t.id = 7;
    t.name = name;
    t.width = width;
    t.depth = depth;
    return t;
}

class WalkabilityTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        // "..\\Maps\\" lies beside the client folder: both inside the scratch folder.
        fs::create_directories(folder.File("client"));
        platform::PathResolver::Instance().SetClientFolder(folder.File("client"));
        // The line set is shared between tests, and leftover lines would upset the counts.
        DebugLineSet_Instance().Clear();
        player = Spawn({0, 0, 0});
        PlayerMgr_Instance().SetPlayerObject(player);
    }
    void TearDown() override {
        // Destroying the shared tool can write its files, so this comes first, while the scratch
        // folder and the engine are still there.
        CAStarTools_Destroy();
        PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
        DebugLineSet_Instance().Clear();
        ShellCoreTest::TearDown();
    }
    host::HostClient& Client() { return *static_cast<host::HostClient*>(g_pLTClient); }
    engine::HOBJECT Spawn(const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.position = at;
        return g_pLTClient->SpawnClientObject(record);
    }
    void MoveTo(float x, float z) { g_pLTClient->MoveObjectTo(player, {x, 0, z}, 0); }
    // The error-code overloads keep a missing folder from throwing; it simply counts as having no
    // files.
    bool MapsFolderHasFiles() const {
        std::error_code ec;
        return fs::exists(folder.File("Maps"), ec) && !fs::is_empty(folder.File("Maps"), ec);
    }
    // Lines of the tool by colour.
    std::map<std::string, int> LinesByColour() const {
        std::map<std::string, int> out;
        for (const DebugLine& l : DebugLineSet_Instance().Lines()) {
            // Ids below the tool's first one may belong to other users of the line set.
            if (l.id < CAStarTools::kFirstLineId) continue;
            out[std::to_string(l.red) + "," + std::to_string(l.green) + "," + std::to_string(l.blue)]++;
        }
        return out;
    }

    engine::HOBJECT player = engine::kNullObject;
};

// A forward slash takes precedence: "a/b\\c" is cut at the slash and keeps its backslash. Without
// any separator the name is empty, and LoadMap refuses such a map.
TEST_F(WalkabilityTest, MapNamesUseTheirLastComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"Worlds/Town/Harbour", "Harbour"},
        {"Worlds\\Town\\Harbour", "Harbour"},
        {"a/b\\c", "b\\c"},
        {"plain", ""},
        {"ends/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CAStarTools::MapFileName(c.first), c.second) << c.first;
    CAStarTools tools;
    const MapTemplate plain = Map("plain", 1000, 1000);
    EXPECT_FALSE(tools.LoadMap(&plain));
    EXPECT_FALSE(tools.IsLoaded());
}

TEST_F(WalkabilityTest, AMapWithoutBitmapIsAllRedCrossesAndIsWrittenOnlyWhenSaved) {
    {
        // The inner block ends the tool's life before the files are read, because its destruction
        // is what writes them here.
        CAStarTools tools;
        const MapTemplate map = Map("Worlds\\Big", 25000, 18000);
        ASSERT_TRUE(tools.LoadMap(&map));
        // 25000 / 100 + 1 = 251 columns, and 18000 / 100 + 1 = 181 rows.
        EXPECT_EQ(tools.Grid().Width(), 251);
        EXPECT_EQ(tools.Grid().Height(), 181);
        EXPECT_TRUE(Logged("Warring CAStarTools, Not Load Adjust File ..\\Maps\\Big_mono.adj"));
        EXPECT_FALSE(MapsFolderHasFiles());

        MoveTo(12345, 9050); // column 123, row 90
        tools.Render();
        // The lattice has 10 x 10 points, so 10 rows and 10 columns of 9 segments make 180 lines;
        // its 9 x 9 cells get a cross of two lines each.
        EXPECT_EQ(tools.LinesDrawn(), 180 + 2 * 81);
        EXPECT_EQ(LinesByColour(), (std::map<std::string, int>{{"136,136,136", 180}, {"255,0,0", 162}}));
        // The lattice's first point lies five cells before the player's cell.
        const DebugLine& first = DebugLineSet_Instance().Lines().front();
        EXPECT_FLOAT_EQ(first.start.x, 11800);
        EXPECT_FLOAT_EQ(first.start.z, 8500);
        EXPECT_FALSE(MapsFolderHasFiles()); // the first save comes after 30 s
        MoveTo(-50, 50);                    // truncated toward zero: cell (0, 0)
        tools.Render();
        // Rounding down would put the player in column -1 and start the lattice at -600.
        EXPECT_FLOAT_EQ(DebugLineSet_Instance().Lines().front().start.x, -500);
        EXPECT_EQ(LinesByColour()["255,0,0"], 162);
    }
    // Destroyed: the blank bitmap and an empty adjust file are written.
    EXPECT_EQ(folder.Read("Maps/Big_mono.adj"), std::string(4, '\0'));
    const std::string bmp = folder.Read("Maps/Big_mono.bmp");
    // Guards the header reads below, which reach up to byte 30.
    ASSERT_GT(bmp.size(), 54u);
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 0;
    // Width, height and depth stand at bytes 18, 22 and 28 of a BMP file.
    std::memcpy(&width, &bmp[18], 4);
    std::memcpy(&height, &bmp[22], 4);
    std::memcpy(&bits, &bmp[28], 2);
    EXPECT_EQ(width, 251u);
    EXPECT_EQ(height, 181u);
    EXPECT_EQ(bits, 4);
}

TEST_F(WalkabilityTest, CellsTakeTheirColourFromThePaletteAndOnlyACellChangeRedraws) {
    // 20 x 20 cells: row 0 (the bottom row) holds index 15 from column 3 on, row 1 index 8, the rest 0.
    folder.Write("Maps/Town_mono.bmp", Bitmap4(20, 20, [](int x, int z) {
                     return z == 0 && x >= 3 ? 15 : z == 1 ? 8 : 0;
                 }));
    // Cell 7 twice (the first stays), cell 25 (column 5, row 1), and a count beyond the records.
    folder.Write("Maps/Town_mono.adj", Adjust(9, {{7, 10.0f, -5.0f}, {7, 99.0f, 99.0f}, {25, 0.0f, 0.0f}}));
    CAStarTools tools;
    const MapTemplate map = Map("Worlds/Town", 1900, 1900);
    ASSERT_TRUE(tools.LoadMap(&map));
    EXPECT_EQ(tools.Grid().Value(3, 0), 255);
    EXPECT_EQ(tools.Grid().Value(2, 0), 0);
    EXPECT_EQ(tools.Grid().Value(0, 1), 0x88);
    ASSERT_EQ(tools.AdjustPoints().size(), 2u);
    EXPECT_FLOAT_EQ(tools.AdjustPoints().at(7).offsetX, 10.0f);

    // Ground 30 units below the player everywhere but at x = 200.
    Client().traceHandler = [](const engine::RayQuery& q, engine::RayHit* hit) {
        if (q.from.x == 200.0f) return false;
        hit->point = {q.from.x, q.from.y - 130.0f, q.from.z};
        return true;
    };
    MoveTo(450, 50); // cell (4, 0): the lattice covers columns -1..8 and rows -5..4
    tools.Render();
    // Row 0, columns 3..7 green (value 255); row 1, columns -1..7: column -1 lies outside the bitmap and is
    // a red cross, the others purple (0x88); markers of cells 7 and 25; the rest red crosses.
    EXPECT_EQ(LinesByColour(), (std::map<std::string, int>{{"136,136,136", 180},
                                                           {"0,255,0", 2 * 5},
                                                           {"136,0,255", 2 * 8},
                                                           {"255,0,0", 2 * (81 - 13)},
                                                           {"255,255,0", 2}}));
    EXPECT_EQ(tools.LinesDrawn(), 180 + 162 + 2);
    for (const DebugLine& l : DebugLineSet_Instance().Lines()) {
        // Picks the marker of cell 7 by its x, 750 + 10; the marker of cell 25 has no offset and
        // stands at 550.
        if (l.red != 255 || l.green != 255 || l.blue != 0 || l.start.x != 760.0f) continue;
        EXPECT_FLOAT_EQ(l.start.z, 45.0f);  // cell 7: corner (700, 0), centre + (10, -5)
        EXPECT_FLOAT_EQ(l.start.y, -20.0f); // hit at -30, lifted 10
        EXPECT_FLOAT_EQ(l.end.y, 80.0f);
    }
    // The missed ray at x = 200 takes the height of the last hit.
    for (const DebugLine& l : DebugLineSet_Instance().Lines()) {
        if (l.start.x == 200.0f && l.end.x == 200.0f) { EXPECT_FLOAT_EQ(l.start.y, -20.0f); }
    }

    // Standing still (or moving inside the cell) draws nothing new.
    const std::vector<DebugLine> before = DebugLineSet_Instance().Lines();
    // (499, 99) is the far corner of the same cell (4, 0), so the drawing must stay as it is.
    MoveTo(499, 99);
    tools.Render();
    EXPECT_EQ(DebugLineSet_Instance().Lines().size(), before.size());
    // Into the next cell: every line is replaced.
    MoveTo(550, 50);
    tools.Render();
    EXPECT_EQ(tools.LinesDrawn(), 180 + 162 + 2);
    // Equal numbers show that the old lines were removed and not merely added to.
    EXPECT_EQ(static_cast<int>(DebugLineSet_Instance().Lines().size()), tools.LinesDrawn());
    // The lattice moves one column to the right and its cells now cover 0 to 8, so green spans
    // columns 3 to 8, six crosses instead of five.
    EXPECT_EQ(LinesByColour()["0,255,0"], 2 * 6);
    MoveTo(1350, 50); // columns 8..17: no marker left
    tools.Render();
    EXPECT_EQ(tools.LinesDrawn(), 180 + 162);
    EXPECT_EQ(DebugLineSet_Instance().Lines().size(), 180u + 162u);
}

// Reading stops at the stated count or at the last whole record, whichever comes first. In the
// "cut record" case the file is one byte short, so its second record is dropped and only cell 7
// remains.
TEST_F(WalkabilityTest, AdjustFilesKeepTheFirstRecordOfACellAndReadOnlyWhatTheyHold) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::int32_t> cells;
    };
    // A negative cell index is kept as read; the map sorts by index, hence -3 before 7 in the
    // expected list.
    const std::string two = Adjust(2, {{7, 1, 1}, {-3, 2, 2}});
    const Case cases[] = {
        {"empty", "", {}},
        {"short count", "\x02\x00", {}},
        {"count only", Adjust(5, {}), {}},
        {"two", two, {-3, 7}},
        {"duplicate", Adjust(3, {{7, 1, 1}, {7, 9, 9}, {8, 0, 0}}), {7, 8}},
        {"count beyond records", Adjust(1000000, {{4, 0, 0}}), {4}},
        {"count below records", Adjust(1, {{4, 0, 0}, {5, 0, 0}}), {4}},
        {"cut record", two.substr(0, two.size() - 1), {7}},
    };
    for (const Case& c : cases) {
        std::map<std::int32_t, AdjustPoint> points;
        // An entry from before the call must be gone afterwards, even when the file is empty.
        points[99] = AdjustPoint();
        CAStarTools::ParseAdjust(std::vector<std::uint8_t>(c.file.begin(), c.file.end()), points);
        std::vector<std::int32_t> cells;
        for (const auto& p : points) cells.push_back(p.first);
        EXPECT_EQ(cells, c.cells) << c.what;
    }
    std::map<std::int32_t, AdjustPoint> points;
    const std::string dup = Adjust(2, {{7, 1.5f, -2.5f}, {7, 9, 9}});
    CAStarTools::ParseAdjust(std::vector<std::uint8_t>(dup.begin(), dup.end()), points);
    // Writing out what was read gives a count that matches the kept records: the 28 bytes with a
    // duplicate shrink to 16.
    const std::vector<std::uint8_t> saved = CAStarTools::FormatAdjust(points);
    const std::string one = Adjust(1, {{7, 1.5f, -2.5f}});
    EXPECT_EQ(std::string(saved.begin(), saved.end()), one);
}

TEST_F(WalkabilityTest, SavesEveryThirtySecondsAndOverwritesReadOnlyFiles) {
    folder.Write("Maps/Town_mono.bmp", Bitmap4(4, 4, [](int, int) { return 3; }));
    const std::string adj = folder.Write("Maps/Town_mono.adj", Adjust(2, {{1, 0, 0}, {1, 5, 5}}));
    ::chmod(adj.c_str(), 0444);
    CAStarTools tools;
    const MapTemplate map = Map("w/Town", 300, 300);
    ASSERT_TRUE(tools.LoadMap(&map));
    tools.Render();
    // The size is still that of the two original records, so the duplicate has not been written
    // out yet.
    EXPECT_EQ(folder.Read("Maps/Town_mono.adj").size(), 28u); // not yet saved
    // Just past the 30 second interval; the save itself happens inside the next Render.
    engine->StepClock(30500);
    tools.Render();
    EXPECT_EQ(folder.Read("Maps/Town_mono.adj"), Adjust(1, {{1, 0, 0}}));
    EXPECT_FALSE(Logged("Error, save file ..\\Maps\\Town_mono.adj failed, is that file read-only?"));
    // The next save waits another 30 seconds.
    fs::remove(folder.File("Maps/Town_mono.adj"));
    engine->StepClock(20000);
    tools.Render();
    EXPECT_FALSE(fs::exists(folder.File("Maps/Town_mono.adj")));
    // 20000 + 11000 ms since the last save is past the interval, while the 20000 before were not.
    engine->StepClock(11000);
    tools.Render();
    EXPECT_TRUE(fs::exists(folder.File("Maps/Town_mono.adj")));
    // The saved bitmap loads again with the same values.
    CAStarTools again;
    ASSERT_TRUE(again.LoadMap(&map));
    // Palette index 3 stands for 3 * 0x11 = 0x33, so both the pixels and the grey palette survived
    // saving.
    EXPECT_EQ(again.Grid().Value(2, 3), 0x33);

    // An adjust file that cannot be written (a folder stands in its place) is reported; the bitmap is saved.
    fs::remove(folder.File("Maps/Town_mono.adj"));
    // The inner folder keeps the outer one from being empty, so a plain file removal cannot clear
    // the way for the save.
    fs::create_directories(folder.File("Maps/Town_mono.adj/inside"));
    fs::remove(folder.File("Maps/Town_mono.bmp"));
    // The failure message goes through the HUD manager, which needs the engine attached for Logged
    // to see it.
    CHUDManager_Instance().AttachEngine(g_pLTClient);
    // Saves at once, without waiting for the timer. The adjust file's failure must not stop the
    // bitmap from being written.
    again.Save();
    CHUDManager_Instance().AttachEngine(nullptr);
    EXPECT_TRUE(Logged("Error, save file ..\\Maps\\Town_mono.adj failed, is that file read-only?"));
    EXPECT_TRUE(fs::exists(folder.File("Maps/Town_mono.bmp")));
}

TEST_F(WalkabilityTest, RefusesBitmapsOfOtherDepthsAndUnreadableOnesAndKeepsThem) {
    const std::string deep = Bitmap4(
        4, 4, [](int, int) { return 0; }, 8);
    folder.Write("Maps/Deep_mono.bmp", deep);
    // 20 bytes end inside the 54 bytes of headers, so not even the image size can be read in full.
    folder.Write("Maps/Torn_mono.bmp", deep.substr(0, 20));
    {
        CAStarTools tools;
        for (const char* name : {"w/Deep", "w/Torn"}) {
            const MapTemplate map = Map(name, 300, 300);
            EXPECT_FALSE(tools.LoadMap(&map)) << name;
            EXPECT_FALSE(tools.IsLoaded());
        }
        // A tool without a map must neither draw nor save, or the refused files would be
        // overwritten with a blank grid.
        tools.Render();
        EXPECT_EQ(tools.LinesDrawn(), 0);
    }
    // Compared after the tool's destruction, which would have written the files had either map
    // been loaded.
    EXPECT_EQ(folder.Read("Maps/Deep_mono.bmp"), deep);
    EXPECT_EQ(folder.Read("Maps/Torn_mono.bmp"), deep.substr(0, 20));
    EXPECT_FALSE(fs::exists(folder.File("Maps/Torn_mono.adj")));
}

// The switch is read when a map is set: the same map touches nothing under "Maps" before it is
// turned on and is loaded afterwards.
TEST_F(WalkabilityTest, TheMapManagerLoadsWalkabilityMapsOnlyWhileRenderAStarIsOn) {
    RegisterConsoleVariables();
    CHUDManager_Instance().AttachEngine(g_pLTClient); // its debug output reaches the engine console
    MapManager& maps = MapManager::Instance();
    maps.Reset();
    const MapTemplate town = Map("w/Town", 300, 300);
    maps.SetMap(&town, 11);
    EXPECT_FALSE(MapsFolderHasFiles());
    // Also rules out a mere attempt to read the files, which the check of the folder alone would
    // miss.
    for (const std::string& opened : Client().openedResources) EXPECT_EQ(opened.find("Maps"), std::string::npos);

    g_pLTClient->ExecuteConsoleLine("RenderAStar 1");
    // A name without a separator gives no file name, so loading fails and the manager has to
    // report it.
    const MapTemplate plain = Map("plain", 300, 300);
    maps.SetMap(&plain, 12);
    EXPECT_TRUE(Logged("CAStarTools.SetMap Failed"));
    maps.SetMap(&town, 13);
    EXPECT_TRUE(CAStarTools_Instance().IsLoaded());
    EXPECT_EQ(CAStarTools_Instance().BitmapPath(), "..\\Maps\\Town_mono.bmp");
    // Destroying the tool saves without any rendering, so the bitmap is there although no time has
    // passed.
    CAStarTools_Destroy();
    EXPECT_TRUE(fs::exists(folder.File("Maps/Town_mono.bmp")));
    // Turned off before the reset, so that the manager leaves this test with the tool disabled.
    g_pLTClient->ExecuteConsoleLine("RenderAStar 0");
    maps.Reset();
    CHUDManager_Instance().AttachEngine(nullptr);
}

} // namespace
} // namespace shellcore
