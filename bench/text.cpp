// zor-bench-libs: zor_services zor_platform
// Text work a frame does for every label, chat line and log line: the printf-dialect formatter (narrow
// and wide, through FormatTextW/FormatTextA) and the GBK / UTF-8 / wide conversions.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Encoding.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"

namespace {

// A name plate / status line: texts, integers, a float and a percent sign.
void BM_FormatNarrow(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The arguments cover text, signed, fixed-point, 64-bit and zero-padded hex conversions.
        // The result reads "Wanderer [Lv.57] HP 12345/20000 (61.7%) gold 1234567890123 id
        // 0000BEEF"; its length is added up for the byte rate.
        std::string s = platform::FormatNarrow("%s [Lv.%d] HP %d/%d (%.1f%%) gold %I64u id %08X", "Wanderer", 57, 12345,
                                               20000, 61.7, 1234567890123ull, 0xBEEFu);
        bytes += s.size();
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_FormatNarrow);

void BM_FormatWide(benchmark::State& state) {
    const std::wstring name = L"\x6d41\x6d6a\x8005";
    std::size_t chars = 0;
    for (auto _ : state) {
        // The name goes in as a std::wstring object, not as a pointer, so the formatter's handling
        // of string objects is part of the timing.
        std::wstring s = platform::FormatWide(L"%s [Lv.%d] HP %d/%d (%.1f%%) gold %I64u id %08X", name, 57, 12345,
                                              20000, 61.7, 1234567890123ull, 0xBEEFu);
        chars += s.size();
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(chars * sizeof(wchar_t)));
}
BENCHMARK(BM_FormatWide);

// FormatTextW into a kept string; %S converts a GBK text through the system code page.
void BM_FormatTextW_GbkArgument(benchmark::State& state) {
    // Encoded once before the loop, so each pass times only the decoding that %S does. The string
    // must outlive the loop because c_str() points into it.
    const std::string gbk = platform::WideToGbk(L"\x4e1c\x6d77\x6e14\x6751");
    std::wstring out;
    for (auto _ : state) {
        FormatTextW(out, L"%S: %s (%d, %d)", gbk.c_str(), L"arrived", 512, -384);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTextW_GbkArgument);

void BM_FormatTextA(benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
        // The widths pad on opposite sides: %-12s puts six spaces after "combat", %5d puts two
        // before 777.
        FormatTextA(out, "[%02d:%02d:%02d] %-12s %5d %g", 12, 34, 56, "combat", 777, 0.125);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTextA);

// A mixed Chinese/ASCII text of about `chars` characters (a chat line at 16, a text file at 4096).
std::wstring MixedText(std::size_t chars) {
    // One piece is 20 wide characters, six of them Chinese. The space before 123 also ends the
    // last \x escape, which would otherwise take the digits in as hex.
    const std::wstring piece = L"\x4f60\x597d, world! \x4e2d\x6587\x6d4b\x8bd5 123 ";
    std::wstring text;
    while (text.size() < chars) text += piece;
    // The loop overshoots by up to a piece: for 4096 it appends 205 pieces, 4100 characters, and
    // the cut drops four.
    text.resize(chars);
    return text;
}

// Shared loop of the conversion benchmarks. fn returns a new string each pass, so creating and
// freeing the result is timed too. The callers' lambdas capture their input by reference, which
// holds because the loop ends before they return.
template <typename Fn>
void RunConversion(benchmark::State& state, std::size_t inputBytes, Fn fn) {
    for (auto _ : state) {
        auto out = fn();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    // The rate counts input bytes, not output. A 16-character text has six Chinese characters, so
    // it counts as 22 bytes in GBK and 28 in UTF-8.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
}

void BM_GbkToWide(benchmark::State& state) {
    const std::string gbk = platform::WideToGbk(MixedText(state.range(0)));
    RunConversion(state, gbk.size(), [&] { return platform::GbkToWide(gbk); });
}
void BM_WideToGbk(benchmark::State& state) {
    const std::wstring wide = MixedText(state.range(0));
    RunConversion(state, wide.size() * sizeof(wchar_t), [&] { return platform::WideToGbk(wide); });
}
void BM_Utf8ToWide(benchmark::State& state) {
    const std::string utf8 = platform::WideToUtf8(MixedText(state.range(0)));
    RunConversion(state, utf8.size(), [&] { return platform::Utf8ToWide(utf8); });
}
void BM_WideToUtf8(benchmark::State& state) {
    const std::wstring wide = MixedText(state.range(0));
    RunConversion(state, wide.size() * sizeof(wchar_t), [&] { return platform::WideToUtf8(wide); });
}
void BM_GbkToUtf8(benchmark::State& state) {
    const std::string gbk = platform::WideToGbk(MixedText(state.range(0)));
    RunConversion(state, gbk.size(), [&] { return platform::GbkToUtf8(gbk); });
}
BENCHMARK(BM_GbkToWide)->Arg(16)->Arg(4096);
BENCHMARK(BM_WideToGbk)->Arg(16)->Arg(4096);
BENCHMARK(BM_Utf8ToWide)->Arg(16)->Arg(4096);
BENCHMARK(BM_WideToUtf8)->Arg(16)->Arg(4096);
BENCHMARK(BM_GbkToUtf8)->Arg(16)->Arg(4096);

} // namespace
