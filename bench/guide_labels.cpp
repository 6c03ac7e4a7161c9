// zor-bench-libs: zor_shelltop zor_datalayer_static zor_host
// The guide labels' frame pass and draw with 200 watched labels (100 text labels pointing at world
// objects by number, 60 at a control path of the world screen, 40 picture guides) and 300 world objects
// the server listed: the shell runs offline in process on a scratch copy of the sample client.
// Counters: `labels` (watched), `shown` (their dialogs on screen), `objects` (listed), `prims`
// (primitives handed to the engine per pass).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "bench/screen/CountingDrawPrim.h"
#include "bench/screen/InProcessWorld.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr int kLabels = 200;
constexpr int kObjects = 300;

// A guide label file of 200 labels written into the client copy before the shell starts.
void WriteGuideLabels(const std::filesystem::path& client) {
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
    // The character's profile, as character selection makes it from the default settings: guide prompts on.
    const std::filesystem::path profiles = client.parent_path() / "Profiles/Server00";
    std::filesystem::create_directories(profiles);
    std::filesystem::copy_file(std::filesystem::path(ZOR_SOURCE_DIR) / "sample/Profiles/DefUserSetting.xml",
                               profiles / "77.xml");
}

// The world with 300 listed objects and 200 watched labels.
struct GuideWorld : benchscreen::InProcessWorld {
    GuideWorld() : InProcessWorld("guides", &WriteGuideLabels) {
        PlayerRecord character; // logged in as character 77: its profile turns the labels on
        character.SetAttr(PlayerRecord::kCharacterId, 77);
        character.SetAttr(PlayerRecord::kLevel, 1);
        Game(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, character, 40); });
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
};

void BM_GuideLabelsUpdateAndRender(benchmark::State& state) {
    GuideWorld world;
    GuideLabelSystem& labels = GuideLabelSystem_Instance();
    // Drawn into a counting sink: the figure is the shell's work, not the host's software rasteriser filling
    // 200 label bodies (an engine draws them on the graphics card).
    benchscreen::CountingDrawPrim sink;
    CHUDManager_Instance().AttachDrawPrim(&sink);
    for (auto _ : state) {
        labels.Update();
        labels.Render();
    }
    CHUDManager_Instance().AttachDrawPrim(g_pLTDrawPrim);
    state.counters["prims"] = benchmark::Counter(static_cast<double>(sink.prims), benchmark::Counter::kAvgIterations);
    int shown = 0;
    for (const auto& [id, entry] : labels.GetWatched()) shown += entry.dialog && entry.dialog->IsVisible() ? 1 : 0;
    state.counters["labels"] = static_cast<double>(labels.GetWatched().size());
    state.counters["shown"] = shown;
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_GuideLabelsUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
