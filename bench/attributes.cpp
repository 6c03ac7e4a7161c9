// zor-bench-libs: zor_services zor_platform
// The attribute-file parser on a generated file of many tags, and the typed lookups the game makes
// against the parsed tables.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "services/attributes/ButeMgr.h"

namespace {

constexpr int kKeysPerTag = 12;

// `tags` tags of twelve keys each, one of every value type, with comments in between.
std::string GenerateFile(int tags) {
    std::string text = "// generated attribute file\n";
    for (int t = 0; t < tags; ++t) {
        const std::string n = std::to_string(t);
        text += "\n[Weapon" + n + "]\n";
        text += "/* block comment\n   over two lines */\n";
        text += "Name = \"Blade of the \xB0\xA1 river " + n + "\"\n";
        text += "Icon = \"Interface\\\\Icons\\\\W" + n + ".dds\"\n";
        text += "Damage = " + std::to_string(10 + t % 90) + "\n";
        text += "Flags = (DWORD)" + std::to_string(4000000000u - t) + "\n";
        text += "Slot = (BYTE)" + std::to_string(t % 12) + "\n";
        text += "Speed = " + std::to_string(1 + t % 5) + ".25f\n";
        text += "Range = " + std::to_string(t % 30) + ".5\n";
        text += "TwoHanded = " + std::string(t % 2 ? "TRUE" : "FALSE") + "   // a trailing comment\n";
        text += "Rect = (0, 0, " + std::to_string(32 + t % 32) + ", 64)\n";
        text += "Hotspot = (16, 16)\n";
        text += "Offset = <1.5, -2, " + std::to_string(t % 7) + ">\n";
        text += "Spread = [0.5, " + std::to_string(2 + t % 3) + "]\n";
    }
    return text;
}

void BM_Parse(benchmark::State& state) {
    const std::string text = GenerateFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ButeMgr mgr;
        if (!mgr.Parse(text.data(), text.size(), "generated.txt")) {
            state.SkipWithError(mgr.LastError().c_str());
            break;
        }
        benchmark::DoNotOptimize(mgr.TagCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kKeysPerTag); // keys
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Lookups with the mixed letter case callers use: an int, a float, a string and a rect per tag.
void BM_Lookups(benchmark::State& state) {
    const int tags = static_cast<int>(state.range(0));
    const std::string text = GenerateFile(tags);
    ButeMgr mgr;
    if (!mgr.Parse(text.data(), text.size(), "generated.txt")) {
        state.SkipWithError(mgr.LastError().c_str());
        return;
    }
    std::vector<std::string> names;
    for (int t = 0; t < tags; ++t) names.push_back((t % 2 ? "WEAPON" : "weapon") + std::to_string(t));
    std::int64_t sink = 0;
    int t = 0;
    for (auto _ : state) {
        const char* tag = names[t].c_str();
        sink += mgr.GetInt(tag, "damage");
        sink += static_cast<std::int64_t>(mgr.GetFloat(tag, "Speed"));
        sink += mgr.GetString(tag, "NAME")[0];
        sink += mgr.GetRect(tag, "rect").right;
        if (++t == tags) t = 0;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_Lookups)->Arg(2000);

} // namespace
