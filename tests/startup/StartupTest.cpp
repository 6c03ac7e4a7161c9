/*
 * Starts the client shell in a simulated engine and checks what the start leaves behind: log
 * lines, return codes, loaded templates and sent messages. A test attaches the shell, sets console
 * variables or engine answers where it needs them, and then starts it, because those settings have
 * to be in place before the start reads them. Tests that start more than once tear the fixture
 * down by hand and make a new client folder before the next attach, so that no case sees the
 * leavings of the one before.
 */
#include <cstring>

#include "common/ShellFixture.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "GuiInterfaces/maps/MapManager.h"

namespace shelltest {
namespace {

const char* const kDashes = "--------------------------------------------------------------";

using StartupTest = ShellFixture;

TEST_F(StartupTest, FullStartUpLogsEveryTimedStepInOrderAndRenders) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    const char* const steps[] = {
        "OnEngineInitialized",   "InitRender done in (",         "Load Data Template",   "LoadDataTemplate done in (",
        "Init HUD...",           "PreInitHUD done in (",         "InitHUD done in (",    "InitGuideSystem done in (",
        "StartGame...",          "InitSoundMisc done in (",      "InitSingle done in (", "PostInitHUD",
        "PostInitHUD done in (", "OnEngineInitialized done in ("};
    // Starting at -1 puts the first search at index 0. Each later search begins one line past the
    // last hit, so a step logged too early does not count, and a step that is not found leaves
    // found at -1, which can never be greater than previous.
    int previous = -1;
    for (const char* step : steps) {
        const auto& lines = engine_->LogLines();
        int found = -1;
        // The steps are prefixes, because the timing lines go on with a measured duration.
        // Matching from position 0 also keeps "InitHUD done in (" from being met by the
        // "PreInitHUD" line.
        for (std::size_t i = std::size_t(previous + 1); i < lines.size(); ++i)
            if (lines[i].compare(0, std::strlen(step), step) == 0) {
                found = int(i);
                break;
            }
        ASSERT_GT(found, previous) << step;
        if (std::strstr(step, "done in (")) {
            ASSERT_LT(std::size_t(found + 1), lines.size());
            EXPECT_EQ(lines[std::size_t(found + 1)], kDashes) << step;
        }
        previous = found;
    }

    engine_->RunFrame();
    EXPECT_EQ(engine_->frameCalls, (std::vector<std::string>{"ClearFrame", "Start3D", "Begin2D", "ClearFrame", "End2D",
                                                             "End3D", "FlipScreen"}));
    ASSERT_EQ(Client().startGameRequests.size(), 1u);
    const auto& request = Client().startGameRequests[0];
    ASSERT_EQ(request.size(), 4540u);
    EXPECT_EQ(request[0], 4);
    EXPECT_EQ(request[416], 1);
}

struct VersionCase {
    const char* name;
    std::uint32_t version;
    engine::LTRESULT infoResult;
};

TEST_F(StartupTest, FailedVersionCheckStopsWithTheFatalMessageAndTheTimingLines) {
    // Either condition alone refuses the start: the first case has a working call with an old
    // version, the second the right version with a failing call.
    const VersionCase cases[] = {
        {"older engine", 20090101, engine::LT_OK},
        {"info call fails", engine::kEngineVersion, engine::LT_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Attach();
        Client().engineVersion = c.version;
        Client().engineInfoResult = c.infoResult;
        EXPECT_EQ(engine_->Start(), 1);
        EXPECT_TRUE(engine_->QuitRequested());
        EXPECT_EQ(engine_->StopMessage(), "Program is out of date...");
        const int timing = LineIndex("OnEngineInitialized done in (");
        ASSERT_GE(timing, 0);
        EXPECT_EQ(engine_->LogLines()[std::size_t(timing + 1)], kDashes);
        EXPECT_LT(LineIndex("InitRender"), 0);
        TearDown();
        // The test framework runs TearDown once more after the body, so the fixture has to be
        // whole again even after the last case.
        MakeClientFolder();
    }
}

TEST_F(StartupTest, MissingInterfaceAnswers73AfterNamingIt) {
    Attach({"ILTPhysics.Client"});
    EXPECT_EQ(engine_->Start(), 73);
    EXPECT_TRUE(Logged("ILTPhysics interface not properly initialized."));
    EXPECT_GE(LineIndex("OnEngineInitialized done in ("), 0);
    EXPECT_LT(LineIndex("InitRender"), 0);
}

TEST_F(StartupTest, DataFileExtensionComesFromDataTypeOrIsXds) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    ASSERT_NE(g_pDataTemplate, nullptr);
    EXPECT_FALSE(g_pDataTemplate->GetMapTemplateList().empty()); // "Data\\Map.xds" was read
    TearDown();

    MakeClientFolder();
    Attach();
    // No data file is found under this extension, so the map list stays empty, yet the start
    // itself still succeeds.
    engine_->Console().Set("DataType", ".none");
    ASSERT_EQ(engine_->Start(), engine::LT_OK);
    ASSERT_NE(g_pDataTemplate, nullptr);
    EXPECT_TRUE(g_pDataTemplate->GetMapTemplateList().empty());
}

TEST_F(StartupTest, OfflineStartFindsTheMapByTheFileNamePartOfRunworld) {
    // Both kinds of slash separate folders, and the name is matched with its case: "luoxia.dat"
    // gives 102 where "LUOXIA.dat" gives no map.
    const struct {
        const char* runworld;
        std::uint32_t mapId; // 0: no map
    } cases[] = {
        {"Worlds\\luoxia\\luoxia.dat", 102}, {"worlds/x/qingshi.dat", 101}, {"qingshi.dat", 101},
        {"Worlds\\luoxia\\LUOXIA.dat", 0},   {"worlds/none.dat", 0},
        // The world map and the blank map have no world file: no name, or a folder alone, finds neither.
        {"", 0}, {"Worlds\\", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runworld);
        Attach();
        engine_->Console().Set("connect_to_server", "0");
        engine_->Console().Set("runworld", c.runworld);
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        ASSERT_NE(g_pGameStatusSpec, nullptr);
        EXPECT_EQ(SentCount(6, 378), c.mapId ? 1u : 0u);
        // The map found, or none: the shell before this one leaves none behind.
        EXPECT_EQ(MapManager::Instance().GetPlayerMapRecord().id, std::int32_t(c.mapId));
        if (c.mapId) {
            for (const auto& m : engine_->Sent())
                if (m.engineClass == 6 && m.gameId == 378) {
                    // The map id is read from bytes 8 to 11, so the message needs at least 12
                    // bytes.
                    ASSERT_GE(m.bytes.size(), 12u);
                    std::uint32_t id = 0;
                    std::memcpy(&id, &m.bytes[8], 4);
                    EXPECT_EQ(id, c.mapId);
                }
        }
        TearDown();
        MakeClientFolder();
    }
}

} // namespace
} // namespace shelltest
