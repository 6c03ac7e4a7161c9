/*
 * Turns key binding text into a map from key code to command number. Load checks the size, reads
 * the file and hands its text to Parse, which judges each line alone and adds what passes to the
 * bindings already held; CommandOf answers from that map. Refusals are appended to the caller's
 * list, so a true result can still come with refused lines.
 */
#include "host/KeyCommandTable.h"

#include <filesystem>

#include "host/LineWords.h"
#include "platform/PathResolver.h"
#include "platform/VirtualKeys.h"

namespace host {

namespace {

// A decimal number from 1 to max.
bool Command(const std::string& word, std::uint32_t max, std::uint32_t& out) {
    // Ten digits at most keep the 64-bit sum from overflowing, so the range test sees the true
    // value: "4294967297" is refused, not wrapped to 1.
    if (word.empty() || word.size() > 10) return false;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value < 1 || value > max) return false;
    out = std::uint32_t(value);
    return true;
}

} // namespace

bool KeyCommandTable::Parse(const std::string& text, const std::string& fileName, std::vector<std::string>& refusals) {
    if (text.size() > kMaxFileBytes) {
        refusals.push_back(fileName + ": larger than 64 KiB");
        return false;
    }
    std::size_t lineNo = 0, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline ends at the text's end; start then lies one past it and
        // the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string where = fileName + " line " + std::to_string(lineNo) + ": ";
        if (words.size() != 2) {
            refusals.push_back(where + "a binding is a key and a command");
            continue;
        }
        const unsigned key = platform::VirtualKeyFromName(words[0]);
        if (key == 0 || key > kMaxKey) {
            refusals.push_back(where + "no such key: " + words[0]);
            continue;
        }
        std::uint32_t command = 0;
        if (!Command(words[1], kMaxCommand, command)) {
            refusals.push_back(where + "the command must be a number from 1 to 1023, not " + words[1]);
            continue;
        }
        // The map outlives the call, so a key bound by an earlier Parse or Load is refused here
        // too.
        if (commands_.count(key)) {
            refusals.push_back(where + "key " + words[0] + " is bound already");
            continue;
        }
        commands_[key] = command;
    }
    return true;
}

bool KeyCommandTable::Load(const std::string& path, std::vector<std::string>& refusals) {
    std::error_code ec;
    // On an error the returned size is the largest possible value, so it counts only when ec is
    // clear; otherwise a missing file would be reported as too large.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxFileBytes) {
        refusals.push_back(path + ": larger than 64 KiB");
        return false;
    }
    std::string text;
    if (ec || !platform::ReadWholeFile(path, text)) {
        refusals.push_back(path + ": cannot be read");
        return false;
    }
    return Parse(text, path, refusals);
}

std::uint32_t KeyCommandTable::CommandOf(std::uint32_t key) const {
    const auto found = commands_.find(key);
    return found == commands_.end() ? 0 : found->second;
}

} // namespace host
