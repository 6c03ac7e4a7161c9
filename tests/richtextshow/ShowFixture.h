// The in-process set-up the rich-text pictures share: a scratch copy of the sample client's HUD, data
// and effect folders, a host for the drawing primitives and textures, the HUD resources and the data
// layer on the scratch folder. Pictures land in <build>/richtextshow.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/TempFolder.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEngineTextureDevice.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

class ShowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ASSERT_FALSE(temp.Path().empty());
        const fs::path client = fs::path(temp.Path()) / "client";
        fs::create_directories(client);
        for (const char* dir : {"HUD", "Data", "fx"})
            fs::copy(fs::path(ZOR_SOURCE_DIR) / "sample/client" / dir, client / dir, fs::copy_options::recursive);
        out = fs::path(ZOR_BINARY_DIR) / "richtextshow";
        fs::create_directories(out);
        platform::PathResolver::Instance().SetClientFolder(client.string());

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
        }
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             client.string(), [] { return host::NewMessageWriter(); }));
    }
    void TearDown() override {
        CHUDInput_Instance().DeleteScreens();
        FreeDataTemplate();
        CHUDManager& manager = CHUDManager_Instance();
        manager.AttachDrawPrim(nullptr);
        manager.AttachEngine(nullptr);
        // The fonts stay for the next test, their glyph pages go with this test's texture device.
        CHUDRes_Instance().ReleaseFontPages();
        HUDTextureService::SetDevice(nullptr);
        device.reset();
        engine.reset();
    }

    // Hands the data layer one message of the id, as the server would send it.
    void Apply(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill) {
        engine::MessageWriter* w = host::NewMessageWriter();
        fill(*w);
        engine::MessageReader* r = w->ToReader();
        DataLayerApply(id, r);
        r->Release();
        w->Release();
    }

    TempFolder temp;
    std::filesystem::path out;
    std::unique_ptr<host::EngineHost> engine;
    std::unique_ptr<HUDEngineTextureDevice> device;
};
