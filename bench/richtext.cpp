// zor-bench-libs: zor_game zor_GuiInterfaces zor_scene zor_shell zor_hudlib zor_services zor_datalayer_static zor_platform
// Rich text: a chat view's document taking 100 lines of 60 characters (read, one element per character,
// laid out at 400 units; the HUD resources are not loaded, so glyphs measure nothing), and the item-link
// signature check of a 236-byte record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDManager.h"

namespace {

std::vector<std::string> ChatLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) {
        std::string text;
        for (int c = 0; c < 60; ++c) text += static_cast<char>('a' + (i + c) % 26);
        std::string element;
        RichMarkup_String(element, 0, text, 0xFFFFFFFF, 10000);
        lines.push_back(RichMarkup_Open(3) + element + RichMarkup_Close(3));
    }
    return lines;
}

void BM_ChatLines(benchmark::State& state) {
    CHUDManager_Instance().Init(1024, 768, "");
    const std::vector<std::string> lines = ChatLines();
    for (auto _ : state) {
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 400, 300));
        doc.SetMaxParagraphs(100);
        for (const std::string& line : lines) doc.AppendMarkup(line);
        benchmark::DoNotOptimize(doc.GetContentSize());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ChatLines)->Unit(benchmark::kMillisecond);

void BM_ItemLinkCheck(benchmark::State& state) {
    std::vector<std::uint8_t> record(236, 7);
    std::string data;
    ItemLinkData::Encode(1, record.data(), data);
    std::uint8_t out[ItemLinkData::kRecordCapacity];
    for (auto _ : state) benchmark::DoNotOptimize(ItemLinkData::Decode(1, data, out));
}
BENCHMARK(BM_ItemLinkCheck);

} // namespace
