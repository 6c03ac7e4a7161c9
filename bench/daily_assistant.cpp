// zor-bench-libs: zor_shelltop zor_datalayer_static zor_host
// The daily assistant's list: 100 activities of the player (each with its own template, all on the "all"
// tab, their start hours spread over the day) and 50 instances with progress, the shell running offline in
// process on a scratch copy of the sample client whose activity and instance tables are replaced. Each
// iteration of the fill delivers the activity list (522) and runs the frame that rebuilds, fills and sorts
// the rows (the activity tracker and the guide book's timetable take the same message); the sort alone
// re-selects the tab, which fills and sorts the same lists without a message. The tracker's rebuild alone
// gathers, sorts and lays out its rows again. Counters: `rows`, `tracked`.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "GuiInterfaces/activities/DlgActivityTrack.h"
#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "bench/screen/InProcessWorld.h"
#include "hudlib/HUDListView.h"

namespace {

constexpr int kActivities = 100;
constexpr int kInstances = 50;
constexpr std::uint32_t kNoon = 1700049600;

void WriteTables(const std::filesystem::path& client) {
    std::ofstream activities(client / "Data" / "Activity.xds");
    activities << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Activity\">\n";
    for (int i = 0; i < kActivities; ++i)
        activities << "  <row id=\"" << 3000 + i << "\" kind=\"1\" name=\"活动" << i << "\" timeText=\""
                   << (i % 24 < 10 ? "0" : "") << i % 24 << ":00\" experienceRating=\"" << i % 6
                   << "\" itemRating=\"" << (i / 6) % 6 << "\" iconStyle=\"3005\" moduleMask=\"1\"/>\n";
    for (int i = 1; i <= kInstances; ++i)
        activities << "  <row id=\"" << i << "\" kind=\"2\" name=\"副本" << i << "\" timeText=\"全天\" experienceRating=\""
                   << i % 4 << "\" itemRating=\"1\" iconStyle=\"3005\" moduleMask=\"1\"/>\n";
    activities << "</xds>\n";
    std::ofstream instances(client / "Data" / "Instance.xds");
    instances << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Instance\">\n";
    for (int i = 1; i <= kInstances; ++i)
        instances << "  <row id=\"" << i << "\" name=\"副本" << i << "\" locationId=\"5\" teamFlag=\"1\" minLevel=\"20\"/>\n";
    instances << "</xds>\n";
}

void ActivityList(engine::MessageWriter& w) {
    w.PutBits(kActivities, 16);
    for (int i = 0; i < kActivities; ++i) {
        w.PutBits(static_cast<std::uint32_t>(500 + i), 32);
        w.PutBits(1, 16);
        w.PutBits(static_cast<std::uint32_t>(i % 2), 32);
        w.PutBits(kNoon - 12 * 3600 + static_cast<std::uint32_t>(i % 24) * 3600, 32);
        for (std::uint32_t v : {0u, 3u, static_cast<std::uint32_t>(3000 + i), 3600u, 0u, 0u, 2u}) w.PutBits(v, 32);
        w.PutBits(1, 8);
    }
}

struct DailyWorld : benchscreen::InProcessWorld {
    DailyWorld() : InProcessWorld("daily_assistant", &WriteTables) {
        Game(3, [](engine::MessageWriter& w) {
            w.PutBits(0, 16);
            for (const char* text : {"李逍遥", "", "", ""}) w.PutText(text);
        });
        Game(344, [](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(kNoon, 32);
        });
        for (int i = 1; i <= kInstances; ++i)
            Game(529, [i](engine::MessageWriter& w) {
                for (std::uint32_t v : {static_cast<std::uint32_t>(i), 1u, 3u, 1u}) w.PutBits(v, 32);
            });
        Game(522, &ActivityList);
        engine->RunFrame();
    }
    static int Rows() {
        return g_pDlgDaylyAssistant && g_pDlgDaylyAssistant->GetList() ? g_pDlgDaylyAssistant->GetList()->GetRowCount() : 0;
    }
};

void BM_DailyFillOnActivityList(benchmark::State& state) {
    DailyWorld world;
    for (auto _ : state) {
        world.Game(522, &ActivityList);
        world.engine->RunFrame();
    }
    state.counters["rows"] = DailyWorld::Rows();
}
BENCHMARK(BM_DailyFillOnActivityList)->Unit(benchmark::kMillisecond);

void BM_DailyFillAndSortOnTabChange(benchmark::State& state) {
    DailyWorld world;
    for (auto _ : state)
        if (g_pDlgDaylyAssistant) g_pDlgDaylyAssistant->SelectModule(0);
    state.counters["rows"] = DailyWorld::Rows();
}
BENCHMARK(BM_DailyFillAndSortOnTabChange)->Unit(benchmark::kMillisecond);

void BM_TrackerRebuild(benchmark::State& state) {
    DailyWorld world;
    for (auto _ : state)
        if (g_pDlgActivityTrack) g_pDlgActivityTrack->Rebuild();
    state.counters["tracked"] = g_pDlgActivityTrack ? static_cast<double>(g_pDlgActivityTrack->GetRows().size()) : 0;
}
BENCHMARK(BM_TrackerRebuild)->Unit(benchmark::kMillisecond);

} // namespace
