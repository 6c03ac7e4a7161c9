// zor-bench-libs: zor_services zor_datalayer_static zor_platform
// Building a formula whose expression names an attribute many times: the attribute marks are stripped
// and the expression compiled.
#include <benchmark/benchmark.h>

#include <string>

#include "services/formula/Formula.h"

namespace {

void BM_BuildManyMarks(benchmark::State& state) {
    const auto terms = static_cast<int>(state.range(0));
    std::string text = "X=";
    for (int i = 0; i < terms; ++i) text += i ? "+A:CYR" : "A:CYR";
    for (auto _ : state) {
        Formula formula(text);
        benchmark::DoNotOptimize(formula.Expression().data());
    }
    state.SetItemsProcessed(state.iterations() * terms);
}
BENCHMARK(BM_BuildManyMarks)->Arg(100)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
