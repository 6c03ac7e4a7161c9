// zor-bench-libs: zor_widget_page
// The browser content module's page reader on pages at its size limit: one of nested tags (a tag every
// few characters, the names looked up for each) and one of running text.
#include <benchmark/benchmark.h>

#include <string>

#include "modules/widget/PageText.h"

namespace {

std::string NestedTags() {
    std::string html = "<html><body>";
    while (html.size() < PageText::kMaxBytes - 64)
        html += "<div><table><tr><td><span><b>活动</b></span></td><td><a href='#'>x</a></td></tr></table></div>";
    return html + "</body></html>";
}

std::string RunningText() {
    std::string html = "<html><body>";
    while (html.size() < PageText::kMaxBytes - 64)
        html += "<p>各位少侠：开服庆典活动时间为每日晚八点至十点，welcome to the game &amp; have fun.</p>\n";
    return html + "</body></html>";
}

void Read(benchmark::State& state, const std::string& html) {
    for (auto _ : state) {
        std::vector<PageText::Block> blocks = PageText::Read(html);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

void BM_PageText_NestedTags(benchmark::State& state) {
    static const std::string html = NestedTags();
    Read(state, html);
}
BENCHMARK(BM_PageText_NestedTags)->Unit(benchmark::kMillisecond);

void BM_PageText_RunningText(benchmark::State& state) {
    static const std::string html = RunningText();
    Read(state, html);
}
BENCHMARK(BM_PageText_RunningText)->Unit(benchmark::kMillisecond);

} // namespace
