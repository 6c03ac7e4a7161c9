// The in-process set-up the picture tests share: a scratch client folder with copies of the sample
// client's folders (and a test area's own files laid over them), a host for the drawing primitives and
// textures the HUD draws through, and the HUD resources, loaded once a process. Pictures land in
// <build>/<area>.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEngineTextureDevice.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

class PictureFixture : public ::testing::Test {
protected:
    struct Folders {
        std::string area;                       // pictures land in <build>/<area>
        std::vector<std::string> sample;        // folders of sample/client copied into the client folder
        std::string overlay;                    // a folder below the source root laid over them, or none
    };
    explicit PictureFixture(Folders folders) : folders_(std::move(folders)) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        ASSERT_FALSE(temp.Path().empty());
        client = fs::path(temp.Path()) / "client";
        fs::create_directories(client);
        const fs::path source = ZOR_SOURCE_DIR;
        for (const std::string& dir : folders_.sample)
            fs::copy(source / "sample/client" / dir, client / dir, fs::copy_options::recursive);
        if (!folders_.overlay.empty())
            fs::copy(source / folders_.overlay, client,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        out = fs::path(ZOR_BINARY_DIR) / folders_.area;
        fs::create_directories(out);
        platform::PathResolver::Instance().SetClientFolder(client.string());
        // Every frame the HUD would not walk is walked and compared with the last one.
        CHUDChangeStamp::SetVerify(true);
        CHUDChangeStamp::ResetMissedMarks();

        host::HostOptions options;
        options.clientFolder = client.string();
        options.outFolder = out.string();
        options.fixedClock = true;
        options.echo = false;
        engine = std::make_unique<host::EngineHost>(options);
        device = std::make_unique<HUDEngineTextureDevice>(&engine->Interfaces().textures);
        HUDTextureService::SetDevice(device.get());
        CHUDManager& manager = CHUDManager_Instance();
        manager.Init(1024, 768, "");
        manager.SetHUDFolder("HUD\\");
        manager.AttachEngine(&engine->Interfaces().client);
        manager.AttachDrawPrim(&engine->Interfaces().drawPrim);
        if (!CHUDRes_Instance().IsInitialised()) {
            ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
            ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        } else {
            CHUDRes_Instance().AttachTextures(); // the styles' textures, again on this test's device
        }
    }
    void TearDown() override {
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0)
            << "HUD frame changed without a change mark: " << CHUDChangeStamp::GetLastMiss();
        CHUDInput_Instance().DeleteScreens();
        CHUDManager& manager = CHUDManager_Instance();
        manager.AttachDrawPrim(nullptr);
        manager.SetEngineHooks(CHUDEngineHooks());
        // The fonts and styles stay for the next test; their glyph pages and textures go with this test's
        // texture device.
        CHUDRes_Instance().ReleaseFontPages();
        CHUDRes_Instance().DetachTextures();
        HUDTextureService::SetDevice(nullptr);
        device.reset();
        engine.reset();
    }

    // The world screen (id 2), registered and active.
    void AddWorldScreen() {
        screen = new CHUDDesktop(2, "ScreenWorld");
        ASSERT_EQ(CHUDInput_Instance().AddScreen(screen), 1);
        CHUDInput_Instance().SetActiveScreen(2);
    }

    TempFolder temp;
    std::filesystem::path client, out;
    std::unique_ptr<host::EngineHost> engine;
    std::unique_ptr<HUDEngineTextureDevice> device;
    CHUDDesktop* screen = nullptr;

private:
    Folders folders_;
};
