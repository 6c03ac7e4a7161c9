// zor-bench-libs: zor_shelltop zor_datalayer_static zor_host
// The guide labels' frame pass and draw with 200 watched labels (100 text labels pointing at world
// objects by number, 60 at a control path of the world screen, 40 picture guides) and 300 world objects
// the server listed: the shell runs offline in process on a scratch copy of the sample client.
// Counters: `labels` (watched), `objects` (listed).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "game/guides/GuideLabelSystem.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "shell/InterfaceRegistry.h"
#include "shelltop/ModuleGlobals.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLabels = 200;
constexpr int kObjects = 300;

struct GuideWorld {
    fs::path root;
    std::unique_ptr<host::EngineHost> engine;

    GuideWorld() {
        root = fs::temp_directory_path() / ("zor_bench_guides_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path client = root / "client";
        fs::copy(fs::path(ZOR_SOURCE_DIR) / "sample/client", client, fs::copy_options::recursive);
        std::ofstream labels(client / "Data/GuideLabel.xds");
        labels << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"GuideLabel\">\n";
        for (int i = 0; i < kLabels; ++i) {
            labels << "<row id=\"" << 10000 + i << "\" showKind=\"3\" conditionKinds=\"21\" conditionText1=\"Q\" ";
            if (i < 100)
                labels << "form=\"1\" anchorKind=\"5\" anchorText=\"" << 7000 + i * 3 << "\"";
            else if (i < 160)
                labels << "form=\"1\" anchorKind=\"1\" anchorText=\"DlgShortcutBar&amp;DlgShortcutBar_BtnSocial\"";
            else
                labels << "form=\"2\"";
            labels << " text=\"&lt;Paragraph&gt;&lt;String color=&quot;0xffffffff&quot; fontstyle=&quot;10000&quot;&gt;"
                      "指引&lt;/String&gt;&lt;/Paragraph&gt;\"/>\n";
        }
        labels << "</xds>\n";
        labels.close();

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
        engine::ObjectCreateRecord me;
        me.objectType = 1;
        engine->localPlayer = engine->CreateObject(me);
        for (int i = 0; i < kObjects; ++i) {
            engine::ObjectCreateRecord create;
            create.objectType = 1;
            create.position = {static_cast<float>(i % 20 * 40 - 400), 0, static_cast<float>(300 + i / 20 * 60)};
            const engine::HOBJECT object = engine->CreateObject(create);
            Game(675, [&](engine::MessageWriter& w) {
                w.PutBits64(50000 + static_cast<std::uint64_t>(i), 64);
                w.PutObject(object);
                w.PutBits(32, 32);
                w.PutBits(3, 8); // scene object of an NPC template
                w.PutBits(static_cast<std::uint32_t>(7000 + i), 32);
                w.PutBits(0, 32);
                w.PutText("NPC");
                w.PutText("");
            });
        }
        for (int i = 0; i < kLabels; ++i)
            Game(357, [&](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(10000 + i), 32); });
        engine->RunFrame();
        engine->RunFrame();
    }
    ~GuideWorld() {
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

void BM_GuideLabelsUpdateAndRender(benchmark::State& state) {
    GuideWorld world;
    GuideLabelSystem& labels = GuideLabelSystem_Instance();
    for (auto _ : state) {
        labels.Update();
        labels.Render();
    }
    state.counters["labels"] = static_cast<double>(labels.GetWatched().size());
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_GuideLabelsUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
