// zor-bench-libs: zor_scene zor_host zor_datalayer_static
// Water-surface heights: one frame of each wave mode (circular ripples, plasma, ripple simulation with four
// stirring sources) written into the engine's grid, for grids of 16 x 16 to 128 x 128 cells.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ILTCommon.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "scene/EffectShaderMgr.h"
#include "scene/SFXMgr.h"
#include "scene/sfx/WaterSurfaceCreateStruct.h"
#include "scene/sfx/WaterSurfaceFX.h"
#include "shell/EngineInterfaces.h"

namespace {

struct Scene {
    Scene() {
        host::HostOptions options;
        options.fixedClock = true;
        options.echo = false;
        options.width = 16;
        options.height = 8;
        engine = std::make_unique<host::EngineHost>(options);
        // The globals point into the engine just built and must be set before the manager, whose
        // constructor is given g_pLTClient.
        g_pLTClient = &engine->Interfaces().client;
        g_pLTCommon = &engine->Interfaces().common;
        EffectShaderMgr_Instance().QueryGraphicDevice();
        manager = std::make_unique<SFXMgr>(g_pLTClient);
    }
    // Declared before the manager so that it is destroyed after it: members go in reverse order.
    std::unique_ptr<host::EngineHost> engine;
    std::unique_ptr<SFXMgr> manager;
};

Scene& TheScene() {
    // Built on the first call and kept for every later run, so the engine starts up once, outside
    // the timed loops.
    static Scene scene;
    return scene;
}

// One frame's heights: mode 0 circular, 1 plasma, 2 ripple simulation.
void BM_WaterHeights(benchmark::State& state) {
    Scene& scene = TheScene();
    WaterSurfaceCreateStruct cs;
    cs.waveMode = static_cast<std::uint8_t>(state.range(0));
    cs.width = cs.height = static_cast<std::uint16_t>(state.range(1));
    cs.sourceMask = 0xF;
    // Runs after the size is set, since the last two values are the side less one: 15 for a
    // 16-cell grid.
    for (auto& s : cs.sources) s = {20.0f, 30, 1, 1, static_cast<std::uint16_t>(cs.width - 1),
                                     static_cast<std::uint16_t>(cs.height - 1)};
    engine::ObjectCreateRecord record;
    record.objectType = 1;
    record.flags = 1;
    cs.hServerObj = scene.engine->CreateObject(record);
    auto* water = static_cast<WaterSurfaceFX*>(scene.manager->CreateSFX(1, &cs, nullptr, cs.hServerObj));
    if (!water) {
        // The library needs the function to return without entering the loop after this call.
        state.SkipWithError("no water surface");
        return;
    }
    g_pLTCommon->ChangeObjectFlags(water->GetObject(), 0, 0x10, 0x10); // drawn
    for (auto _ : state) {
        // The ripple mode calls its simulation step directly with a fixed 16 ms; the other modes
        // go through the whole Update.
        if (cs.waveMode == 2)
            water->RippleStep(0.016f);
        else
            benchmark::DoNotOptimize(water->Update());
    }
    // An item is one grid cell, so a 16 x 16 grid counts 256 per pass and times compare across
    // sizes.
    state.SetItemsProcessed(state.iterations() * cs.width * cs.height);
    // The scene outlives this run, so without this the effects of earlier runs would stay in the
    // manager.
    scene.manager->RemoveAll();
}
BENCHMARK(BM_WaterHeights)->ArgsProduct({{0, 1, 2}, {16, 64, 128}})->ArgNames({"mode", "side"});

} // namespace
