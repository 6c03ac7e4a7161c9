// zor-bench-libs: zor_scene zor_shell zor_datalayer_static
// Snow vertices: one cell of 16383 flakes written through the vertex callback in engine-sized
// batches, unlit (colour in the vertices) and lit (a second-stream record per flake).
#include <benchmark/benchmark.h>

#include <vector>

#include "scene/sfx/SnowFX.h"

namespace {

void SnowVertices(benchmark::State& state) {
    SnowCreateStruct cs;
    cs.halfSize = {512, 256, 512};
    cs.lit = static_cast<std::uint8_t>(state.range(0));
    SnowFX fx;
    fx.InitFromStruct(&cs);
    SnowFX::Cell cell;
    cell.owner = &fx;
    cell.flakeCount = SnowFX::kMaxFlakes;
    cell.fade = 0.9f;
    cell.centre = {0, 0, 0};
    cell.halfSize = {256, 256, 256};
    cell.flakes = SnowFX::FlakePool();
    cell.floors.assign(cell.flakeCount, -128.0f);
    constexpr std::uint32_t kBatch = 3000;
    std::vector<engine::DrawVertex> vertices(kBatch);
    std::vector<engine::LitVertexRecord> second(kBatch / 3);
    std::int64_t time = 0;
    for (auto _ : state) {
        fx.SetDrawState(time += 330, 1.0f);
        std::uint32_t first = 0, written = 0;
        bool done = false;
        while (!done) {
            done = SnowFX::FillFlakes(&cell, vertices.data(), second.data(), kBatch, first, &written);
            first += written;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(second.data());
    }
    state.SetItemsProcessed(state.iterations() * cell.flakeCount);
}

} // namespace

BENCHMARK(SnowVertices)->Arg(0)->Arg(1)->ArgName("lit");
