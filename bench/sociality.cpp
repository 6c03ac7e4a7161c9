// zor-bench-libs: zor_shelltop zor_datalayer_static zor_host
// The friends page rebuilt on a status message (177, status 1): 200 friends, half of them online, the
// shell running offline in process on a scratch copy of the sample client. Each iteration delivers one
// message and runs the frame that hands it to the page. Counter: `friends` (rows listed).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/social/PanelSocialityFriends.h"
#include "datalayer/GameData.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "hudlib/HUDListView.h"
#include "shell/InterfaceRegistry.h"
#include "shelltop/ModuleGlobals.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFriends = 200;

struct SocialWorld {
    fs::path root;
    std::unique_ptr<host::EngineHost> engine;

    SocialWorld() {
        root = fs::temp_directory_path() / ("zor_bench_sociality_" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path client = root / "client";
        fs::copy(fs::path(ZOR_SOURCE_DIR) / "sample/client", client, fs::copy_options::recursive);
        host::HostOptions options;
        options.clientFolder = client.string();
        options.fixedClock = true;
        options.echo = false;
        engine = std::make_unique<host::EngineHost>(options);
        shell::ModuleGlobals::Init();
        engine->AttachInProcess(&SetMasterDatabase);
        engine->Console().Set("connect_to_server", "0");
        engine->Start();
        engine->Mouse(0x201, 512, 453);
        engine->Mouse(0x202, 512, 453);
        engine->RunFrame();
        Game(174, [](engine::MessageWriter& w) {
            w.PutBits(kFriends, 16);
            for (int i = 0; i < kFriends; ++i) {
                w.PutBits(static_cast<std::uint32_t>(20000 + i), 32);
                w.PutBits(i % 2, 8);
                for (std::uint32_t v : {1u + i % 2, 1u + i % 3, 1u + i % 3, 0u, 0u, 0u, 0u}) w.PutBits(v, 32);
                w.PutBits(static_cast<std::uint32_t>(10 + i % 60), 16);
                w.PutBits(0, 16);
                w.PutText(("好友" + std::to_string(kFriends - i)).c_str());
                w.PutText("");
                for (std::uint32_t v : {0u, i % 7 == 0 ? 303u : 0u, i % 11 == 0 ? 302u : 0u}) w.PutBits(v, 32);
                w.PutText("");
                w.PutBits(0, 32);
                w.PutBits(2, 32);
                w.PutBits(static_cast<std::uint32_t>(i * 3), 32);
            }
        });
        engine->RunFrame();
    }
    ~SocialWorld() {
        engine->Shutdown();
        shell::ModuleGlobals::Term();
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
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
};

void BM_FriendsRebuiltOnStatus(benchmark::State& state) {
    SocialWorld world;
    for (auto _ : state) {
        world.Game(177, [](engine::MessageWriter& w) {
            w.PutBits64(20000, 64);
            w.PutBits(1, 32);
            w.PutBits(1, 1);
        });
        world.engine->RunFrame();
    }
    const PanelSocialityFriends* page = g_pDlgSociality ? g_pDlgSociality->GetFriendsPage() : nullptr;
    state.counters["friends"] = page ? page->GetListView()->GetRowCount() : 0;
}
BENCHMARK(BM_FriendsRebuiltOnStatus)->Unit(benchmark::kMillisecond);

} // namespace
