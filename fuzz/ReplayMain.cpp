// Runs a fuzz target over files instead of under libFuzzer: every file of the folders (or the files) named
// on the command line, in name order, once each. Built with the table of targets (ZOR_REPLAY_TABLE), the
// first argument names the target. Replaying the seed corpora and the kept findings in the
// test build keeps a mended fault mended. Files ending in ".replay" (the command that replays a finding)
// are skipped.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef ZOR_REPLAY_TABLE
#include <cstring>

#include "ReplayTargets.h"
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
#endif

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
#ifdef ZOR_REPLAY_TABLE
    const ReplayTarget* target = kReplayTargets;
    while (target->name && (argc < 2 || std::strcmp(target->name, argv[1]) != 0)) ++target;
    if (!target->name) {
        std::fprintf(stderr, "usage: %s TARGET [FOLDER|FILE]...; targets:", argv[0]);
        for (const ReplayTarget* t = kReplayTargets; t->name; ++t) std::fprintf(stderr, " %s", t->name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The target sees its own name where a fuzz program's name would stand.
    ++argv;
    --argc;
    int (*const testOneInput)(const std::uint8_t*, std::size_t) = target->testOneInput;
    if (target->initialize) target->initialize(&argc, &argv);
#else
    int (*const testOneInput)(const std::uint8_t*, std::size_t) = &LLVMFuzzerTestOneInput;
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
#endif
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(argv[i], ec))
                if (entry.is_regular_file() && entry.path().extension() != ".replay") files.push_back(entry.path());
        } else if (fs::is_regular_file(argv[i], ec)) {
            files.push_back(argv[i]);
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An exact-size heap copy, so a read past the end is caught.
        std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
        std::printf("%s (%zu bytes)\n", file.string().c_str(), input.size());
        std::fflush(stdout);
        testOneInput(input.empty() ? nullptr : input.data(), input.size());
    }
    std::printf("%zu inputs replayed\n", files.size());
    return 0;
}
