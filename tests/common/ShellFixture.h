// A client folder in a temporary directory (the sample client's data and a HUD resource tree), the
// engine host on a stepped clock, and the shell module attached in process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/LocalWebServer.h"
#include "common/PristineCopy.h"
#include "common/TempFolder.h"
#include "host/EngineHost.h"
#include "host/HostClient.h"
#include "host/HostMinorInterfaces.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "platform/SystemSinks.h"
#include "services/web/WebQueryService.h"
#include "shell/InterfaceRegistry.h"
#include "shelltop/ModuleGlobals.h"
#include "shelltop/UpdaterLauncher.h"

namespace shelltest {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Every frame the HUD would not walk is walked and compared with the last one.
        CHUDChangeStamp::SetVerify(true);
        CHUDChangeStamp::ResetMissedMarks();
        MakeClientFolder();
    }

    void TearDown() override {
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0)
            << "HUD frame changed without a change mark: " << CHUDChangeStamp::GetLastMiss();
        if (engine_) {
            engine_->Shutdown();
            shell::ModuleGlobals::Term();
            engine_.reset();
        }
        UpdaterLauncher::SetStarter({});
        UpdaterLauncher::SetProgramPath("");
        platform::SetMessageBoxSink({});
        // A test may set up a fresh client again after tearing down (MakeClientFolder).
        std::error_code ec;
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(root_.Path(), ec)) entries.push_back(entry.path());
        for (const auto& entry : entries) std::filesystem::remove_all(entry, ec);
        const std::vector<std::string> writtenThrough = Sample().TakeWrittenThrough();
        EXPECT_TRUE(writtenThrough.empty())
            << "the case wrote " << testcopy::PristineCopy::Names(writtenThrough) << " of its client folder in place, "
            << "through the links it shares with the other cases' folders: write a file anew (remove it first), or "
            << "name it in ShellFixture::WrittenInPlace";
    }

    // The program's pristine copy of the sample client, which each case's client folder links to.
    static testcopy::PristineCopy& Sample() {
        return testcopy::PristineCopy::Of(std::string(ZOR_SOURCE_DIR) + "/sample/client");
    }
    // The files of the sample client that cases open and write over (a changed layout, data table or string
    // table): each case's client folder gets copies of its own of them.
    static const std::set<std::string>& WrittenInPlace() {
        static const std::set<std::string> files = {
            "Data/Emote.xds",   "Data/Guide.xds",        "Data/GuideLabel.xds",     "Data/NobleSlot.xds",
            "Data/Spell.xds",   "HUD/DlgChar_Head.xml",  "HUD/DlgLevelLoading.xml", "HUD/DlgMessageBox.xml",
            "HUD/DlgRank.xml",  "HUD/DlgServerList.xml", "HUD/Layout.lua",          "HUD/StringTable.xml",
            "HUD/TreeHelp.xml",
        };
        return files;
    }

    void MakeClientFolder() {
        // The server list of the login screen comes from the sample's web pages.
        testweb::SampleWeb().ClearAnswers();
        client_ = root_.File("client");
        const std::string source = ZOR_SOURCE_DIR;
        std::string error;
        ASSERT_TRUE(Sample().LayOut(client_, WrittenInPlace(), &error)) << error;
        if (!std::filesystem::exists(client_ + "/HUD"))
            std::filesystem::copy(source + "/tests/hudres/fixture/HUD", client_ + "/HUD",
                                  std::filesystem::copy_options::recursive);
        platform::SetMessageBoxSink([this](const std::string& text, const std::string&, unsigned) {
            messageBoxes_.push_back(text);
            return 1;
        });
    }

    // Builds the host and attaches the module; options may be changed first.
    void Attach(std::set<std::string> omit = {}, int width = 1024, int height = 768) {
        host::HostOptions options;
        options.clientFolder = client_;
        options.fixedClock = true;
        options.echo = false;
        options.width = width;
        options.height = height;
        options.omitInterfaces = std::move(omit);
        if (adjustOptions_) adjustOptions_(options);
        engine_ = std::make_unique<host::EngineHost>(options);
        shell::ModuleGlobals::Init();
        // The host's web waits end as soon as none of the shell's queries is fetching, as with the module.
        const engine::WebQueriesFetchingFn fetching = [](std::uint32_t* started) {
            WebQueryService& service = WebQueryService::Instance();
            if (started) *started = service.StartedCount();
            return service.FetchingCount();
        };
        ASSERT_TRUE(engine_->AttachInProcess(&SetMasterDatabase, fetching));
    }

    engine::LTRESULT AttachAndStart() {
        Attach();
        return engine_->Start();
    }

    // The world screen's dialogs, which start-up at the login screen leaves until they are needed.
    static void MakeWorldDialogs() {
        if (CHUDDesktop* world = CHUDInput_Instance().FindScreen(2)) world->EnsureDialogs();
    }

    host::HostClient& Client() { return *static_cast<host::HostClient*>(engine_->Master().Find("ILTClient.Default")); }
    host::HostVideoMgr& Video() {
        return *static_cast<host::HostVideoMgr*>(engine_->Master().Find("ILTVideoMgr.Default"));
    }

    bool Logged(const std::string& line) const {
        const auto& lines = engine_->LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Index of the first log line starting with prefix, or -1.
    int LineIndex(const std::string& prefix) const {
        const auto& lines = engine_->LogLines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].compare(0, prefix.size(), prefix) == 0) return int(i);
        return -1;
    }
    std::size_t SentCount(std::uint32_t engineClass, std::uint32_t gameId = 0) const {
        std::size_t n = 0;
        for (const auto& m : engine_->Sent())
            if (m.engineClass == engineClass && (gameId == 0 || m.gameId == gameId)) ++n;
        return n;
    }

    TempFolder root_;
    std::string client_;
    std::unique_ptr<host::EngineHost> engine_;
    std::vector<std::string> messageBoxes_;
    // Changes the host's options before Attach builds the host (a device's shader versions, say).
    std::function<void(host::HostOptions&)> adjustOptions_;
};

} // namespace shelltest
