// zor-bench-libs: zor_services zor_datalayer_static zor_platform
// The interval timer pass that opens every frame, over lists of many repeating timers on a stepped clock.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"

namespace {

struct Counter {
    std::uint64_t fired = 0;
    void OnTimer(IntervalTimer*) { ++fired; }
};

// `count` repeating timers with periods from 10 ms to 5 s; each iteration is one 16 ms frame.
void BM_TickAll(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::SteppedClock clock(100000);
    platform::ScopedClock scoped(clock);
    Counter counter;
    std::vector<std::unique_ptr<IntervalTimer>> timers;
    IntervalTimerList list;
    for (std::size_t i = 0; i < count; ++i) {
        auto t = std::make_unique<IntervalTimer>(MakeTimerCallback(&counter, &Counter::OnTimer),
                                                 static_cast<std::uint32_t>(10 + (i * 37) % 5000));
        t->oneShot = false;
        t->Start(true);
        list.Add(t.get());
        timers.push_back(std::move(t));
    }
    for (auto _ : state) {
        clock.Advance(16);
        list.TickAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["fired_per_frame"] =
        benchmark::Counter(static_cast<double>(counter.fired) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickAll)->Arg(16)->Arg(256)->Arg(4096);

// A one-shot timer re-armed from its own callback each time it fires, among `count` idle timers, with
// a timer added and removed around every pass (what dialogs opening and closing do).
struct Rearm {
    void OnTimer(IntervalTimer* t) { t->Start(true); }
};

void BM_TickWithChurn(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::SteppedClock clock(100000);
    platform::ScopedClock scoped(clock);
    Counter counter;
    Rearm rearm;
    std::vector<std::unique_ptr<IntervalTimer>> timers;
    IntervalTimerList list;
    for (std::size_t i = 0; i < count; ++i) {
        auto t = std::make_unique<IntervalTimer>(MakeTimerCallback(&counter, &Counter::OnTimer), 60000);
        t->oneShot = false;
        t->Start(true);
        list.Add(t.get());
        timers.push_back(std::move(t));
    }
    IntervalTimer shot(MakeTimerCallback(&rearm, &Rearm::OnTimer), 10);
    shot.Start(true);
    list.Add(&shot);
    IntervalTimer transient(MakeTimerCallback(&counter, &Counter::OnTimer), 1000);
    for (auto _ : state) {
        list.Add(&transient);
        clock.Advance(16);
        list.TickAll();
        list.Remove(&transient);
    }
    state.SetItemsProcessed(state.iterations() * (count + 2));
}
BENCHMARK(BM_TickWithChurn)->Arg(256);

} // namespace
