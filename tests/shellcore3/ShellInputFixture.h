// The shell's input tests run the shell in process under the host: the host's window carries the
// messages, its client records what is sent, and one HUD screen stands for the active screen.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datalayer/FolderDataHost.h"
#include "game/chat/ChatManager.h"
#include "datalayer/GameData.h"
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

namespace sc3 {

// One scratch folder per test process: CTest runs test cases as parallel processes.
inline std::filesystem::path ScratchRoot() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zor-shellcore3-" + std::to_string(getpid()));
    return root;
}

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

class ShellInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(ScratchRoot() / "client");
        std::filesystem::create_directories(ScratchRoot() / "update");
        host::HostOptions options;
        options.echo = false;
        options.fixedClock = true;
        options.clientFolder = (ScratchRoot() / "client").string();
        engine_ = std::make_unique<host::EngineHost>(options);
        platform::PathResolver::Instance().SetClientFolder(options.clientFolder);
        shell::ModuleGlobals::Init();
        ASSERT_TRUE(engine_->AttachInProcess(&SetMasterDatabase));
        shell_ = g_pZorClientShell;
        ASSERT_NE(shell_, nullptr);
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             std::string(ZOR_SOURCE_DIR) + "/tests/shellcore3/fixture",
                                             [] { return host::NewMessageWriter(); }));
        CHUDManager_Instance().Init(1024, 768, "");
        CHUDEngineHooks hooks;
        hooks.isKeyDown = [this](int key) { return key >= 0 && key < 256 && held[key]; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        screen = new CHUDDesktop(2, "ScreenWorld");
        CHUDInput_Instance().AddScreen(screen);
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
        CHUDManager_Instance().SetEngineHooks(CHUDEngineHooks());
        for (int i = 0; i < kHUDKeyCount; ++i) HUDSwallowInput(i, 0, 0);
        FreeDataTemplate();
        shell::ModuleGlobals::Term();
        engine_.reset();
        // Reports the HUD writes at process exit land in a shared folder, not in the removed scratch.
        const auto reports = std::filesystem::path(ZOR_BINARY_DIR) / "shellcore3-reports";
        std::error_code ec;
        std::filesystem::create_directories(reports, ec);
        platform::PathResolver::Instance().SetClientFolder(reports.string());
        std::filesystem::remove_all(ScratchRoot(), ec);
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
    bool held[256] = {};
    std::size_t sentSeen_ = 0;
};

} // namespace sc3
