// Damaged attribute files: the sample attribute files mutated, parsed, queried with every type and
// written back. A damaged file fails with an error line; nothing crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "Mutator.h"
#include "services/attributes/ButeMgr.h"

namespace {

namespace fs = std::filesystem;

// Feeds damaged text to the attribute parser, then queries whatever it kept, with most results
// thrown away because surviving the calls is the point. One test mutates whole sample files and
// also saves over them in a scratch folder; the other puts random bytes behind an intact tag and
// key. Both draw from a mutator seeded with a plain counter, so a failing case can be repeated.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Asks for each type whatever the value really is, so type mismatches and absent keys are
// exercised too. Tag and key may be null.
void QueryEveryType(ButeMgr& mgr, const char* tag, const char* key) {
    (void)mgr.GetInt(tag, key);
    (void)mgr.GetInt(tag, key, 3);
    (void)mgr.GetDword(tag, key);
    (void)mgr.GetByte(tag, key);
    (void)mgr.GetBool(tag, key);
    (void)mgr.GetFloat(tag, key);
    (void)mgr.GetDouble(tag, key, 1.0);
    (void)mgr.GetString(tag, key);
    (void)mgr.GetString(tag, key, nullptr);
    // Shorter than "default text", so the default cannot fit; the calls after it shrink the room
    // to one byte and then to no buffer at all.
    char small[4];
    (void)mgr.GetString(tag, key, "default text", small, sizeof small);
    (void)mgr.GetString(tag, key, nullptr, small, 1);
    (void)mgr.GetString(tag, key, "x", nullptr, 0);
    (void)mgr.GetRect(tag, key);
    (void)mgr.GetPoint(tag, key);
    (void)mgr.GetVector(tag, key);
    (void)mgr.GetRange(tag, key);
    (void)mgr.Exist(tag, key);
}

// Word-like pieces of the text, to query the tags and keys the damaged file may still have.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        // Plain range checks take any byte of damaged text, while the C library's character tests
        // are undefined for negative char values.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
        // Bounds the work per round: 24 words as tags, each with every third word as key, make at
        // most 24 * 8 = 192 query rounds.
        if (out.size() >= 24) break;
    }
    return out;
}

TEST(ButeFuzz, MutatedAttributeFilesParseOrFailWithAnError) {
    // The write-back goes here, so the sample folder is only read.
    TempFolder scratch;
    const fs::path folder = scratch.Path();
    std::uint32_t seed = 1;
    for (const auto& entry : fs::directory_iterator(fs::path(ZOR_SOURCE_DIR) / "sample/client/Attributes")) {
        const std::string original = ReadAll(entry.path());
        for (int round = 0; round < 40; ++round, ++seed) {
            // The order in which a folder is listed is not fixed, so a seed may meet another file
            // elsewhere; the trace names both.
            SCOPED_TRACE(entry.path().filename().string() + " seed " + std::to_string(seed));
            // A new mutator each round makes the case depend on the file and seed alone, not on
            // the rounds before.
            robustness::Mutator m(seed);
            std::string text = m.Mutate(original, 6);
            if (m.Chance(10)) text = "Rar!Bute" + text; // the marker of an enciphered file, with plain text behind it
            ButeMgr mgr;
            int errors = 0;
            mgr.SetErrorCallback([&](const char* e) {
                ASSERT_NE(e, nullptr);
                ++errors;
            });
            const std::vector<char> exact(text.begin(), text.end()); // no terminator behind the bytes
            (void)mgr.Parse(exact.data(), exact.size(), "fuzz.txt");
            // Checked one way only, since a mutated file may still parse without an error.
            if (errors > 0) {
                EXPECT_FALSE(mgr.LastError().empty());
            }
            const std::vector<std::string> words = Words(text);
            for (const std::string& tag : words)
                for (std::size_t k = 0; k < words.size(); k += 3) QueryEveryType(mgr, tag.c_str(), words[k].c_str());
            QueryEveryType(mgr, nullptr, nullptr);
            mgr.EnumerateTags([](const char* name, void*) { return name != nullptr; }, nullptr);

            // Written back over a file holding the damaged text: refused or rewritten, never worse.
            const fs::path file = folder / "fuzz.txt";
            { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
            (void)mgr.Save(file.string().c_str());
        }
    }
}

TEST(ButeFuzz, RandomBytesAfterATagNeverCrashTheScanner) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        robustness::Mutator m(seed);
        const auto junk = m.Bytes(static_cast<std::size_t>(m.Int(0, 64)));
        // Built from a range, so zero bytes in the junk stay in the text. The prefix is 8
        // characters, so 5 junk bytes give 13 in all.
        const std::string text = "[T]\nK = " + std::string(junk.begin(), junk.end());
        const std::vector<char> exact(text.begin(), text.end());
        ButeMgr mgr;
        (void)mgr.Parse(exact.data(), exact.size(), "junk.txt");
        QueryEveryType(mgr, "T", "K");
        // A null buffer with a size of 10, and no name either, on a manager that has parsed
        // nothing.
        ButeMgr unsized;
        (void)unsized.Parse(nullptr, 10, nullptr);
    }
}

} // namespace
