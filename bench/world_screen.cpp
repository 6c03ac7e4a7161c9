// zor-bench-libs: zor_shelltop zor_datalayer_static zor_host
// The shell's own world screen with its real message handlers: the shell runs offline in process on a
// scratch copy of the sample client with a logged-in character, and one whole frame (`EngineHost::RunFrame`:
// the messages of the frame delivered, the shell's update and the HUD drawn into a counting primitive sink
// that writes the vertices as the host does) is timed while the world is idle, while every frame brings an
// HP change of the local character (776), while every frame brings a chat line (299), and idle with every
// dialog of the world screen shown.
// Counters: `walked` (frames whose HUD was walked, not handed over again), `dialog_walks` (dialogs walked
// per frame), `submits` (primitive batches per frame), `prims` (primitives per frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/screen/CountingDrawPrim.h"
#include "bench/screen/InProcessWorld.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWindow.h"
#include "shell/EngineInterfaces.h"

namespace {

enum Mode { kIdle = 0, kHpChange = 1, kChatLine = 2, kEveryDialog = 3 };

struct World : benchscreen::InProcessWorld {
    World() : InProcessWorld("world_screen") {
        PlayerRecord character;
        character.SetAttr(PlayerRecord::kCharacterId, 77);
        character.SetAttr(PlayerRecord::kLevel, 35);
        character.SetAttr(PlayerRecord::kMaxHp, 10000);
        character.SetAttr(PlayerRecord::kHp, 8000);
        Game(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, character, 400); });
        for (int i = 0; i < 60; ++i) engine->RunFrame();
    }
    // One attribute of the local character (776: [u16 count][u16 attribute][u32 value]).
    void Attribute(int attribute, std::uint32_t value) {
        Game(776, [&](engine::MessageWriter& w) {
            w.PutBits(1, 16);
            w.PutBits(static_cast<std::uint32_t>(attribute), 16);
            w.PutBits(value, 32);
        });
    }
    // A chat line on the world channel (its text is the chat markup the views show): [u32 flags][u32 sender][u32 length][text][u32 x 4][sender][target].
    void ChatLine(const std::string& text) {
        Game(299, [&](engine::MessageWriter& w) {
            w.PutBits(0x2, 32);
            w.PutBits(78, 32);
            w.PutBits(static_cast<std::uint32_t>(text.size() + 1), 32);
            w.PutText(text.c_str());
            for (std::uint32_t v : {0u, 0u, 0u, 0u}) w.PutBits(v, 32);
            w.PutText("云中客");
            w.PutText("");
        });
    }
};

void BM_WorldScreenFrame(benchmark::State& state) {
    const Mode mode = static_cast<Mode>(state.range(0));
    World world;
    benchscreen::CountingDrawPrim sink;
    CHUDManager_Instance().AttachDrawPrim(&sink);
    std::uint32_t step = 0;
    auto message = [&] {
        if (mode == kHpChange)
            world.Attribute(PlayerRecord::kHp, 5000 + step % 3000);
        else if (mode == kChatLine)
            world.ChatLine("<Content><Paragraph><String>line " + std::to_string(step) +
                           " 组队刷副本</String></Paragraph></Content>");
        ++step;
    };
    if (mode == kEveryDialog)
        if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) {
            const std::vector<CHUDWindow*> dialogs = screen->GetDialogs(); // showing one may reorder them
            for (CHUDWindow* dialog : dialogs) dialog->Show(1);
        }
    for (int i = 0; i < 120; ++i) {
        message();
        world.engine->RunFrame();
    }
    const std::int64_t submits0 = sink.submits, prims0 = sink.prims;
    const std::uint32_t walks0 = CHUDChangeStamp::GetWalk(), units0 = CHUDChangeStamp::GetUnitWalks();
    for (auto _ : state) {
        message();
        world.engine->RunFrame();
    }
    CHUDManager_Instance().AttachDrawPrim(g_pLTDrawPrim);
    const double frames = static_cast<double>(state.iterations());
    state.counters["walked"] = static_cast<double>(CHUDChangeStamp::GetWalk() - walks0) / frames;
    state.counters["dialog_walks"] = static_cast<double>(CHUDChangeStamp::GetUnitWalks() - units0) / frames;
    state.counters["submits"] = static_cast<double>(sink.submits - submits0) / frames;
    state.counters["prims"] = static_cast<double>(sink.prims - prims0) / frames;
}
BENCHMARK(BM_WorldScreenFrame)
    ->ArgName("idle0_hp1_chat2_shown3")
    ->Arg(kIdle)
    ->Arg(kHpChange)
    ->Arg(kChatLine)
    ->Arg(kEveryDialog)
    ->Unit(benchmark::kMicrosecond);

} // namespace
