// zor-bench-libs: zor_host
// Engine message bit streams: writing a typical game message field by field, and reading it back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/BitMessage.h"

namespace {

// One update record of an object: id, flags, position, angles, health and a short text.
void WriteRecord(engine::MessageWriter& w, std::uint32_t i) {
    // ReadRecord repeats these widths by hand in this same order, so a field added, resized or
    // moved here must change there too.
    w.PutBits(i & 0xFFu, 8);
    w.PutObject(1000 + i);
    // Only the low three bits are kept to fit the width: record 9 writes 1.
    w.PutBits(i & 7u, 3);
    w.PutBits(0x3F800000u + i, 32);
    w.PutBits(0x40000000u + i, 32);
    w.PutBits(0x40400000u + i, 32);
    w.PutBits(i & 0xFFFFu, 16);
    w.PutBits(1, 1);
    w.PutBits64(0x0123456789ABCDEFull + i, 64);
    w.PutText("stand");
}

// Takes the fields back in WriteRecord's order and adds each result to `sink`, which the callers
// hand to DoNotOptimize so that the reads count as used. The sum may wrap; its value is not
// checked.
void ReadRecord(engine::MessageReader& r, std::uint64_t& sink) {
    char text[32];
    sink += r.TakeBits(8);
    sink += r.TakeObject();
    sink += r.TakeBits(3);
    sink += r.TakeBits(32);
    sink += r.TakeBits(32);
    sink += r.TakeBits(32);
    sink += r.TakeBits(16);
    sink += r.TakeBits(1);
    sink += r.TakeBits64(64);
    sink += r.TakeText(text, sizeof(text));
}

// A message of `records` records, written into a fresh writer as the game builds each one.
void BM_WriteMessage(benchmark::State& state) {
    const auto records = static_cast<std::uint32_t>(state.range(0));
    std::size_t bits = 0;
    for (auto _ : state) {
        engine::MessageWriter* w = host::NewMessageWriter();
        for (std::uint32_t i = 0; i < records; ++i) WriteRecord(*w, i);
        // Taken before Release, after which `w` must not be touched.
        bits += w->BitCount();
        benchmark::DoNotOptimize(w);
        w->Release();
    }
    state.SetItemsProcessed(state.iterations() * records);
    // `bits` already sums over all iterations, so it is not multiplied again. Dividing once at the
    // end keeps part bytes: two messages of 13 bits give 3 bytes, not 2.
    state.SetBytesProcessed(static_cast<std::int64_t>(bits / 8));
}
BENCHMARK(BM_WriteMessage)->Arg(1)->Arg(64);

void BM_ReadMessage(benchmark::State& state) {
    const auto records = static_cast<std::uint32_t>(state.range(0));
    engine::MessageWriter* w = host::NewMessageWriter();
    for (std::uint32_t i = 0; i < records; ++i) WriteRecord(*w, i);
    engine::MessageReader* r = w->ToReader();
    // The reader is used long after this, so the benchmark relies on it outliving its writer.
    w->Release();
    std::uint64_t sink = 0;
    for (auto _ : state) {
        // One reader serves all iterations; without the rewind the second pass would start past
        // the last record.
        r->Seek(0);
        for (std::uint32_t i = 0; i < records; ++i) ReadRecord(*r, sink);
    }
    benchmark::DoNotOptimize(sink);
    // Checked once after the loop, which keeps the test out of the timing.
    if (r->Overrun()) state.SkipWithError("reader overran");
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * r->BitSize() / 8));
    r->Release();
}
BENCHMARK(BM_ReadMessage)->Arg(1)->Arg(64);

// The whole trip: write, turn into a reader, read everything.
void BM_WriteThenRead(benchmark::State& state) {
    const auto records = static_cast<std::uint32_t>(state.range(0));
    std::uint64_t sink = 0;
    std::size_t bits = 0;
    for (auto _ : state) {
        engine::MessageWriter* w = host::NewMessageWriter();
        for (std::uint32_t i = 0; i < records; ++i) WriteRecord(*w, i);
        engine::MessageReader* r = w->ToReader();
        w->Release();
        for (std::uint32_t i = 0; i < records; ++i) ReadRecord(*r, sink);
        // The size must be read while the reader is still held.
        bits += r->BitSize();
        r->Release();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(static_cast<std::int64_t>(bits / 8));
}
BENCHMARK(BM_WriteThenRead)->Arg(1)->Arg(64);

// Unaligned bulk data (a 1 KiB blob after a 3-bit header) in and out.
void BM_UnalignedData(benchmark::State& state) {
    std::vector<std::uint8_t> blob(1024);
    // The cast wraps at 256: index 9 gives 279, stored as 23.
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(i * 31);
    std::vector<std::uint8_t> back(blob.size());
    for (auto _ : state) {
        engine::MessageWriter* w = host::NewMessageWriter();
        // Three bits push the blob off the byte boundary, so each of its bytes straddles two in
        // the stream.
        w->PutBits(5, 3);
        // The length is in bits: 1024 bytes pass as 8192.
        w->PutData(blob.data(), blob.size() * 8);
        engine::MessageReader* r = w->ToReader();
        w->Release();
        // The header has to come off first, or the blob would be read three bits early.
        r->TakeBits(3);
        r->TakeData(back.data(), back.size() * 8);
        r->Release();
        benchmark::DoNotOptimize(back.data());
    }
    // Compares the last iteration's copy only, outside the timing.
    if (back != blob) state.SkipWithError("data changed on the way");
    // Doubled because the blob goes in and out: 2048 bytes an iteration, header not counted.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * blob.size() * 2));
}
BENCHMARK(BM_UnalignedData);

} // namespace
