// zor-bench-libs: zor_shelltop zor_datalayer_static zor_host
// One auto-battle step in a crowded spot: 300 creatures and 300 drops around the player, a path test that
// must walk 500 marked unreachable points for every answer, the shell running offline in process on a
// scratch copy of the sample client. Each iteration runs the controller's step with no living target, so
// both searches run in full. Counters: `enemies` and `drops` (objects listed).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "bench/screen/InProcessWorld.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CNpcSpec.h"
#include "datalayer/GameData.h"
#include "scene/PlayerMgr.h"
#include "scene/WorldObjectMgr.h"

namespace {

constexpr int kEnemies = 300;
constexpr int kDrops = 300;
constexpr int kUnreachable = 500;

struct CrowdedWorld : benchscreen::InProcessWorld {
    CrowdedWorld() : InProcessWorld("autobattle") {
        engine::ObjectCreateRecord me;
        PlayerMgr_Instance().SetPlayerObject(engine->CreateObject(me));
        for (int i = 0; i < kEnemies + kDrops; ++i) {
            const bool enemy = i < kEnemies;
            engine::ObjectCreateRecord record;
            record.position = {static_cast<float>((i * 37) % 2000 - 1000), 0, static_cast<float>((i * 53) % 2000 - 1000)};
            const engine::HOBJECT object = engine->CreateObject(record);
            const std::uint64_t id = 10000 + i;
            Game(675, [&](engine::MessageWriter& w) {
                w.PutBits64(id, 64);
                w.PutObject(object);
                w.PutBits(enemy ? 4 : 16, 32);
                if (enemy) {
                    w.PutBits(1, 8);
                    for (std::uint32_t v : {5001u}) w.PutBits(v, 32);
                    w.PutBits(3, 8);
                    w.PutBits(0, 32);
                    w.PutBits(0, 8);
                    for (std::uint32_t v : {10u, 100u, 100u}) w.PutBits(v, 32);
                    w.PutBits64(0, 64);
                    w.PutText("狼");
                    w.PutText("");
                } else {
                    w.PutBits(4, 8);
                    for (std::uint32_t v : {74330u, 1u, 0u}) w.PutBits(v, 32);
                    w.PutBits64(id, 64);
                }
            });
            if (enemy) g_pNpcSpec->SetNpcFunction(id, 0);
        }
        engine->RunFrame();
        for (int i = 0; i < kUnreachable; ++i) g_pMiscSpec->MarkUnreachable(5000.0f + i, 0, 0);
        controller().Settings() = BattleSettings::Defaults(1);
        controller().Settings().radius = 4000;
    }
    static AssistController& controller() { return g_pDlgProperty->GetAssistantPage()->GetController(); }
};

void BM_BattleStepCrowded(benchmark::State& state) {
    CrowdedWorld world;
    AssistController& c = CrowdedWorld::controller();
    float now = 100.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.FindPickUpItem(now));
        benchmark::DoNotOptimize(c.FindNearestEnemy(now));
        now += 5.0f; // past the three-second caches
    }
    state.counters["enemies"] = kEnemies;
    state.counters["drops"] = kDrops;
}
BENCHMARK(BM_BattleStepCrowded)->Unit(benchmark::kMicrosecond);

} // namespace
