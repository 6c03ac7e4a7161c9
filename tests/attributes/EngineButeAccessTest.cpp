/*
 * Drives CGameButeMgr through an EngineButeAccess built on a host client, with a temporary client
 * folder as the resource root. The test loads one attribute file by two entry points, then asks
 * twice for a missing one, first without and then with the console variable, comparing stop
 * message and log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ButeTestSupport.h"
#include "host/EngineHost.h"
#include "host/HostClient.h"
#include "services/attributes/CGameButeMgr.h"
#include "services/attributes/EngineButeAccess.h"

namespace {

bool Logged(const host::EngineHost& h, const std::string& text) {
    const auto& lines = h.LogLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// The managers on the host's client interface: resource files of the client folder, the console
// variable "DebugLevel" and the engine stop.
TEST(EngineButeAccess, LoadsResourcesAndStopsTheEngineOnAMissingFile) {
    TempClientFolder folder;
    folder.Write("Attributes/Surface.txt", "[Surface0]\nId = 4\n");
    host::HostOptions options;
    options.clientFolder = folder.Root().string();
    options.echo = false;
    host::EngineHost engineHost(options);
    host::HostClient client(engineHost);
    EngineButeAccess access(&client);
    SetButeEngineAccess(&access);

    CGameButeMgr mgr;
    EXPECT_TRUE(mgr.Init("Attributes\\Surface.txt"));
    EXPECT_EQ(mgr.GetInt("Surface0", "Id", 0), 4);
    CGameButeMgr fx;
    // Letter case differs from the name on disk and the slash from the first load, so the lookup
    // has to accept both spellings.
    EXPECT_TRUE(fx.InitFromResource("attributes/surface.TXT", nullptr, ".\\"));
    ASSERT_NE(fx.GetButeMgr(), nullptr);
    EXPECT_EQ(fx.GetButeMgr()->GetInt("Surface0", "Id"), 4);
    EXPECT_FALSE(engineHost.QuitRequested());

    const std::string text = "ERROR CGameButeMgr couldn't open file Attributes\\Missing.txt!";
    EXPECT_FALSE(mgr.Init("Attributes\\Missing.txt"));
    EXPECT_EQ(engineHost.StopMessage(), text);
    EXPECT_FALSE(Logged(engineHost, text)); // "DebugLevel" does not exist

    engineHost.Console().Set("DebugLevel", "5");
    EXPECT_FALSE(mgr.Init("Attributes\\Missing.txt"));
    EXPECT_TRUE(Logged(engineHost, text));

    // The access object is a local, so the global registration must end before it is destroyed.
    SetButeEngineAccess(nullptr);
}

} // namespace
