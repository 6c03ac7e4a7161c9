// A running host whose shell relays engine messages to a client shell object, with the module's
// engine-interface pointers set to the host's interfaces and a scratch client folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datalayer/EngineDataHost.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "common/NullClientShell.h"
#include "common/TempFolder.h"
#include "engine/InterfaceManager.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "hudlib/HUDChangeStamp.h"
#include "platform/PathResolver.h"
#include "shelltop/CZorClientShell.h"
#include "shell/ConsoleVariables.h"
#include "shell/EngineInterfaces.h"

namespace shellcore {

// The engine's view of the module in these tests: frames do nothing but run a hook, messages go to
// the client shell object under test.
class RelayShell : public testsupport::NullClientShell {
public:
    const char* GetClassName() override { return "RelayShell"; }
    void OnFrame() override {
        if (onFrame) onFrame();
    }
    void OnEngineMessage(engine::MessageReader* message) override {
        if (target) target->OnEngineMessage(message);
    }

    CZorClientShell* target = nullptr;
    std::function<void()> onFrame;

    inline static RelayShell* current = nullptr;
    static void Attach(engine::InterfaceManager* master) {
        master->AddImplementation(current, "IClientShell.Default", 4);
    }
};

class ShellCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every frame the HUD would not walk is walked and compared with the last one.
        CHUDChangeStamp::SetVerify(true);
        CHUDChangeStamp::ResetMissedMarks();
        platform::PathResolver::Instance().SetClientFolder(folder.Path());
        host::HostOptions options;
        options.fixedClock = true;
        options.echo = false;
        options.width = 16;
        options.height = 8;
        options.clientFolder = folder.Path();
        engine = std::make_unique<host::EngineHost>(options);
        RelayShell::current = &relay;
        ASSERT_TRUE(engine->AttachInProcess(&RelayShell::Attach));
        ASSERT_EQ(engine->Start(), engine::LT_OK);
        auto& master = engine->Master();
        g_pLTClient = static_cast<engine::ILTClient*>(master.Find("ILTClient.Default"));
        g_pLTServer = static_cast<engine::ILTServer*>(master.Find("ILTServer.Default"));
        g_pLTCommon = static_cast<engine::ILTCommon*>(master.Find("ILTCommon.Client"));
        g_pLTPhysics = static_cast<engine::ILTPhysics*>(master.Find("ILTPhysics.Client"));
        g_pLTModelClient = static_cast<engine::ILTModelClient*>(master.Find("ILTModelClient.Default"));
        shell = std::make_unique<CZorClientShell>();
        relay.target = shell.get();
    }

    void TearDown() override {
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0)
            << "HUD frame changed without a change mark: " << CHUDChangeStamp::GetLastMiss();
        relay.target = nullptr;
        shell.reset();
        // The console variables a test registered live in this engine: forgotten with it, as the module's end
        // forgets them, so that no later test reads them through a freed engine.
        ForgetConsoleVariables();
        FreeDataTemplate();
        engine->Shutdown();
        engine->Master().RemoveImplementation(&relay, "IClientShell.Default");
        g_pLTClient = nullptr;
        g_pLTServer = nullptr;
        g_pLTCommon = nullptr;
        g_pLTPhysics = nullptr;
        g_pLTModelClient = nullptr;
        platform::PathResolver::Instance().SetClientFolder(std::filesystem::current_path().string());
    }

    // Loads the data layer from Data/Error.xds of the scratch folder (other kinds stay empty).
    void LoadErrors(const std::string& rows) {
        folder.Write("Data/Error.xds",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Error\">\n" + rows + "</xds>\n");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
    }

    // Queues an engine message built by fill (the class included) as if the server had sent it.
    void Deliver(const std::function<void(engine::MessageWriter&)>& fill) {
        engine::MessageWriter* w = host::NewMessageWriter();
        fill(*w);
        engine::MessageReader* r = w->ToReader();
        g_pLTServer->LoopMessageToClient(r, 0, 0);
        r->Release();
        w->Release();
    }
    void DeliverGame(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload = {}) {
        Deliver([&](engine::MessageWriter& w) {
            w.PutBits(7, 32);
            w.PutBits(id, 32);
            if (payload) payload(w);
        });
    }
    void Frame() { engine->RunFrame(); }

    bool Logged(const std::string& line) const {
        for (const auto& l : engine->LogLines()) {
            if (l == line) return true;
        }
        return false;
    }

    TempFolder folder;
    RelayShell relay;
    std::unique_ptr<host::EngineHost> engine;
    std::unique_ptr<CZorClientShell> shell;
};

} // namespace shellcore
