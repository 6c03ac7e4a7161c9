// The shell running offline in process on a scratch copy of the sample client, past the start-up system
// menu, for the benchmarks that time a world-screen feature: made once per benchmark, removed with it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "shell/InterfaceRegistry.h"
#include "shelltop/ModuleGlobals.h"

namespace benchscreen {

class InProcessWorld {
public:
    // `name` tells the scratch folder apart; `prepare` may change the client copy before the shell starts.
    explicit InProcessWorld(const std::string& name,
                            const std::function<void(const std::filesystem::path& client)>& prepare = nullptr) {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("zor_bench_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const fs::path client = root_ / "client";
        fs::copy(fs::path(ZOR_SOURCE_DIR) / "sample/client", client, fs::copy_options::recursive);
        if (prepare) prepare(client);
        host::HostOptions options;
        options.clientFolder = client.string();
        options.fixedClock = true;
        options.echo = false;
        engine = std::make_unique<host::EngineHost>(options);
        shell::ModuleGlobals::Init();
        engine->AttachInProcess(&SetMasterDatabase);
        engine->Console().Set("connect_to_server", "0");
        engine->Start();
        engine->Mouse(0x201, 512, 453); // the offline start's system menu closes
        engine->Mouse(0x202, 512, 453);
        engine->RunFrame();
    }
    ~InProcessWorld() {
        engine->Shutdown();
        shell::ModuleGlobals::Term();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    InProcessWorld(const InProcessWorld&) = delete;
    InProcessWorld& operator=(const InProcessWorld&) = delete;

    // Queues a game-server message (id, then what `payload` writes) for the next frame.
    void Game(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine->QueueToClient(r);
        r->Release();
        w->Release();
    }

    std::unique_ptr<host::EngineHost> engine;

private:
    std::filesystem::path root_;
};

} // namespace benchscreen
