// The shell's input tests run the shell in process under the host: the host's window carries the
// messages, its client records what is sent, and one HUD screen stands for the active screen.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "datalayer/FolderDataHost.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostClient.h"
#include "host/HostWindow.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "platform/PathResolver.h"
#include "shelltop/CZorClientShell.h"
#include "shell/EngineInterfaces.h"
#include "shell/InterfaceRegistry.h"
#include "shell/KeyStates.h"
#include "shelltop/MainWindowHook.h"
#include "shelltop/ModuleGlobals.h"

namespace inputtest {

// A dialog that records the keys and characters reaching it.
class RecordingDialog : public CHUDDialog {
public:
    RecordingDialog(int id, const std::string& name) : CHUDDialog(nullptr, id, HUD_RECT(10, 10, 200, 100)) {
        SetWindowName(name);
    }
    void OnKeyDown(CHUDKeyMsg& msg) override {
        keys.push_back(msg.virtualKey);
        CHUDDialog::OnKeyDown(msg);
    }
    void OnChar(CHUDKeyMsg& msg) override {
        chars.push_back(msg.character);
        CHUDDialog::OnChar(msg);
    }
    std::vector<int> keys;
    std::vector<std::uint16_t> chars;
};

// The test's HUD with the shell module attached in process; the client folder is "client" in the scratch
// folder, beside "update".
class ShellInputTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        std::filesystem::create_directories(folder_.File("client"));
        std::filesystem::create_directories(folder_.File("update"));
        host::HostOptions options;
        options.echo = false;
        options.fixedClock = true;
        options.clientFolder = folder_.File("client");
        engine_ = std::make_unique<host::EngineHost>(options);
        platform::PathResolver::Instance().SetClientFolder(options.clientFolder);
        shell::ModuleGlobals::Init();
        ASSERT_TRUE(engine_->AttachInProcess(&SetMasterDatabase));
        shell_ = g_pZorClientShell;
        ASSERT_NE(shell_, nullptr);
        InitDataTemplateWithHost(
            ".xds", std::make_shared<datalayer::FolderDataHost>(std::string(ZOR_SOURCE_DIR) + "/tests/input/fixture",
                                                                [] { return host::NewMessageWriter(); }));
        screen = AddScreen();
        CHUDInput_Instance().SetActiveScreen(2);
        ASSERT_EQ(InstallMainWindowHook(), 1);
        ClearKeyStates();
        g_hudTookInput = 0;
        g_hudTookChar = 0;
        g_keyDownThisFrame = 0;
    }

    void TearDown() override {
        RestoreMainWindowProc();
        ChatManager::Instance().SetInputWindow(nullptr);
        CHUDInput_Instance().DeleteScreens();
        FreeDataTemplate();
        shell::ModuleGlobals::Term();
        engine_.reset();
        HudFixture::TearDown();
        // Reports the HUD writes at process exit land in a shared folder, not in the removed scratch.
        const auto reports = std::filesystem::path(ZOR_BINARY_DIR) / "input-reports";
        std::error_code ec;
        std::filesystem::create_directories(reports, ec);
        platform::PathResolver::Instance().SetClientFolder(reports.string());
    }

    host::HostClient& Client() { return *static_cast<host::HostClient*>(g_pLTClient); }
    host::HostWindow& Window() { return static_cast<host::HostWindow&>(engine_->Window()); }

    void EnterWorld() {
        ASSERT_NE(g_pGameStatusSpec, nullptr);
        g_pGameStatusSpec->SetGameStatus(CGameStatusManage::kInWorld);
    }

    // Game message ids (class 6) the client sent since the last call.
    std::vector<std::uint32_t> TakeSentGameIds() {
        std::vector<std::uint32_t> ids;
        const auto& sent = engine_->Sent();
        for (; sentSeen_ < sent.size(); ++sentSeen_)
            if (sent[sentSeen_].engineClass == 6) ids.push_back(sent[sentSeen_].gameId);
        return ids;
    }
    // Engine classes of the messages sent since the last call.
    std::vector<host::SentMessage> TakeSent() {
        const auto& sent = engine_->Sent();
        std::vector<host::SentMessage> out(sent.begin() + sentSeen_, sent.end());
        sentSeen_ = sent.size();
        return out;
    }

    std::unique_ptr<host::EngineHost> engine_;
    CZorClientShell* shell_ = nullptr;
    CHUDDesktop* screen = nullptr;
    std::size_t sentSeen_ = 0;
};

} // namespace inputtest
