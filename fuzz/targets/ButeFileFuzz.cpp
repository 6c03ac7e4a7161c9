// Attribute files: the input parsed as a text attribute file (bytes without a terminator behind them),
// queried with every value type under the tags and keys its words name, and saved over a file that holds
// the input.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzScratchFolder.h"
#include "services/attributes/ButeMgr.h"

namespace {

// Results are thrown away, so a bad read inside ButeMgr is what this can show. Both names may be
// null, as the fuzz entry's last call passes them.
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
    // Four bytes cannot hold "default text" (12 characters and a terminator), so the default has
    // to be cut. The next call states a size of 1, room for a terminator alone.
    char small[4];
    (void)mgr.GetString(tag, key, "default text", small, sizeof small);
    (void)mgr.GetString(tag, key, nullptr, small, 1);
    (void)mgr.GetRect(tag, key);
    (void)mgr.GetPoint(tag, key);
    (void)mgr.GetVector(tag, key);
    (void)mgr.GetRange(tag, key);
    (void)mgr.Exist(tag, key);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
        // The twelfth word has just been pushed and cleared here, so the push after the loop
        // cannot add a thirteenth.
        if (out.size() >= 12) break;
    }
    // A word that runs to the end of the text has no separator behind it to push it.
    if (!word.empty()) out.push_back(word);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A std::string keeps a terminator behind its text; this copy holds just the input's bytes, so
    // a parser that reads one further leaves the vector's elements.
    const std::vector<char> exact(text.begin(), text.end());
    ButeMgr mgr;
    mgr.SetErrorCallback([](const char*) {});
    (void)mgr.Parse(exact.data(), exact.size(), "fuzz.txt");
    const std::vector<std::string> words = Words(text);
    // Every word serves as a tag but only every second one as a key: 12 words give 12 x 6 = 72
    // rounds of queries.
    for (const std::string& tag : words)
        for (std::size_t k = 0; k < words.size(); k += 2) QueryEveryType(mgr, tag.c_str(), words[k].c_str());
    QueryEveryType(mgr, nullptr, nullptr);
    mgr.EnumerateTags([](const char* name, void*) { return name != nullptr; }, nullptr);
    const std::string file = folder.PathOf("fuzz.txt");
    folder.Write("fuzz.txt", text);
    (void)mgr.Save(file.c_str());
    return 0;
}
