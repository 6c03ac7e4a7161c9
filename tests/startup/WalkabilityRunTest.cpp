// The walkability tool in a started shell: with "RenderAStar" on, entering the practice ground loads its
// walkability map, the frames draw the lattice around the local player and the engine's shut-down writes
// the map beside the client folder; with it off no file there is touched.
#include <filesystem>

#include "common/ShellFixture.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "scene/DebugLineSet.h"

namespace shelltest {
namespace {

using WalkabilityRunTest = ShellFixture;

TEST_F(WalkabilityRunTest, TheMapIsDrawnAndWrittenAtShutDownOnlyWithRenderAStarOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "RenderAStar 1" : "RenderAStar 0");
        MapManager::Instance().Reset();
        DebugLineSet_Instance().Clear();
        Attach();
        engine_->Console().Set("connect_to_server", "0");
        engine_->Console().Set("runworld", "Worlds\\walkdemo\\walkdemo.dat");
        if (on) engine_->Console().Set("RenderAStar", "1");
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        ASSERT_EQ(MapManager::Instance().GetPlayerMapRecord().id, 103);
        engine::ObjectCreateRecord record;
        record.position = {1050, 0, 1050};
        engine_->localPlayer = engine_->CreateObject(record);
        engine_->RunFrame();
        engine_->RunFrame();
        // No walkability files beside this client: a blank map, every cell a red cross.
        EXPECT_EQ(DebugLineSet_Instance().Lines().size(), on ? 180u + 162u : 0u);
        EXPECT_FALSE(std::filesystem::exists(root_.File("Maps")));
        engine_->Shutdown();
        EXPECT_EQ(std::filesystem::exists(root_.File("Maps/walkdemo_mono.bmp")), on);
        EXPECT_EQ(root_.Read("Maps/walkdemo_mono.adj"), on ? std::string(4, '\0') : std::string());
        TearDown();
        MakeClientFolder();
    }
}

} // namespace
} // namespace shelltest
