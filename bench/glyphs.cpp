// zor-bench-libs: zor_hudlib zor_services zor_platform
// The HUD glyph cache on an in-memory texture device: rendering new characters into glyph pages,
// serving cached ones to text drawing, reusing purged cells, and the texture memory the pages take.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontFace.h"
#include "hudlib/CHUDFontManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

namespace {

const char kMicroHei[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The HUD's textures go to memory, its log and reports to a scratch folder; the face stays open so
// each font made below shares it instead of reopening the file.
struct GlyphEnvironment {
    HUDMemoryTextureDevice device;
    CHUDFontFace* face = nullptr;
    GlyphEnvironment() {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zor-bench-client";
        std::filesystem::create_directories(folder);
        platform::PathResolver::Instance().SetClientFolder(folder.string());
        HUDTextureService::SetDevice(&device);
        face = CHUDFontManager_Instance().AcquireFace(kMicroHei);
    }
};

GlyphEnvironment& Env() {
    static GlyphEnvironment env;
    return env;
}

std::size_t PageBytes(const CHUDFont& font) {
    std::size_t bytes = 0;
    for (const HUDTexture page : font.GetPages()) {
        if (const std::vector<std::uint8_t>* texels = Env().device.Texels(page)) bytes += texels->size();
    }
    return bytes;
}

// Characters seen in a chat line: ASCII and common CJK ideographs.
std::vector<std::uint16_t> Codes(std::size_t count, std::uint16_t firstCjk = 0x4E00) {
    std::vector<std::uint16_t> codes;
    for (std::uint16_t c = 0x21; c <= 0x7E && codes.size() < count; ++c) codes.push_back(c);
    for (std::uint16_t c = firstCjk; codes.size() < count; ++c) codes.push_back(c);
    return codes;
}

// Renders `range(0)` new characters into a fresh font (size 14, grey or mono by `range(1)`).
void BM_RenderNewGlyphs(benchmark::State& state) {
    if (!Env().face) {
        state.SkipWithError("font face not found");
        return;
    }
    const std::vector<std::uint16_t> codes = Codes(static_cast<std::size_t>(state.range(0)));
    const auto mode = static_cast<std::uint8_t>(state.range(1));
    for (auto _ : state) {
        CHUDFont font(kMicroHei, 14, false, false, mode);
        for (std::uint16_t c : codes) benchmark::DoNotOptimize(font.GetGlyph(c));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
    state.SetLabel(mode == 2 ? "mono" : "grey");
}
BENCHMARK(BM_RenderNewGlyphs)->Args({256, 0})->Args({256, 2})->Unit(benchmark::kMillisecond);

// Text drawing of characters already cached: take and give back each glyph of a 64-character line.
void BM_CachedGlyphLookup(benchmark::State& state) {
    if (!Env().face) {
        state.SkipWithError("font face not found");
        return;
    }
    CHUDFont font(kMicroHei, 14, false, false, 0);
    const std::vector<std::uint16_t> cached = Codes(400);
    for (std::uint16_t c : cached) font.GetGlyph(c);
    std::vector<std::uint16_t> line;
    for (std::size_t i = 0; i < 64; ++i) line.push_back(cached[(i * 97) % cached.size()]);
    for (auto _ : state) {
        for (std::uint16_t c : line) benchmark::DoNotOptimize(font.GetGlyph(c));
        for (std::uint16_t c : line) font.ReleaseGlyph(c);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_CachedGlyphLookup);

// A chat that keeps showing new characters: each round releases the last batch, purges, and renders
// 64 characters never seen before into the freed cells.
void BM_RecycleCells(benchmark::State& state) {
    if (!Env().face) {
        state.SkipWithError("font face not found");
        return;
    }
    CHUDFont font(kMicroHei, 14, false, false, 0);
    std::vector<std::uint16_t> batch = Codes(64, 0x4E00);
    for (std::uint16_t c : batch) font.GetGlyph(c);
    std::uint16_t next = 0x4E00 + 64;
    for (auto _ : state) {
        for (std::uint16_t c : batch) font.ReleaseGlyph(c);
        font.Purge();
        for (std::uint16_t& c : batch) {
            c = next++;
            if (next >= 0x9FA0) next = 0x4E00;
            benchmark::DoNotOptimize(font.GetGlyph(c));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
    state.counters["pages"] = font.GetPageCount();
}
BENCHMARK(BM_RecycleCells)->Unit(benchmark::kMicrosecond);

// Texture memory of a font's pages after `range(0)` distinct characters at size `range(1)`.
void BM_GlyphPageMemory(benchmark::State& state) {
    if (!Env().face) {
        state.SkipWithError("font face not found");
        return;
    }
    const std::vector<std::uint16_t> codes = Codes(static_cast<std::size_t>(state.range(0)));
    const int size = static_cast<int>(state.range(1));
    std::size_t bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        CHUDFont font(kMicroHei, size, false, false, 0);
        for (std::uint16_t c : codes) font.GetGlyph(c);
        bytes = PageBytes(font);
        pages = font.GetPageCount();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(codes.size()));
    state.counters["pages"] = pages;
    state.counters["page_bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["bytes_per_glyph"] = static_cast<double>(bytes) / static_cast<double>(codes.size());
}
BENCHMARK(BM_GlyphPageMemory)->Args({500, 12})->Args({500, 20})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
