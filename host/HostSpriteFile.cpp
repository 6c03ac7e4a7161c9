/*
 * Turns the text of a sprite file into a frame list and a length. Parse walks the text line by
 * line, first insisting on the header and then taking length and frame lines in either order. It
 * fills a local object that reaches the caller after the last check, so a failure cannot leave
 * half a sprite behind.
 */
#include "host/HostSpriteFile.h"

#include <cctype>

#include "host/LineWords.h"

namespace host {

namespace {

bool ParseLength(const std::string& word, std::uint32_t& out) {
    // Ten digits at most keep the sum far from overflowing 64 bits; leading zeros count, so
    // "0000000004" is 4 but one more zero is refused.
    if (word.empty() || word.size() > 10) return false;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > HostSpriteFile::kMaxLength) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

} // namespace

bool HostSpriteFile::Parse(const std::string& text, HostSpriteFile& out, std::string& error) {
    out = HostSpriteFile();
    HostSpriteFile file;
    const auto fail = [&](std::size_t lineNo, const std::string& reason) {
        error = "line " + std::to_string(lineNo) + ": " + reason;
        return false;
    };
    if (text.size() > kMaxBytes) {
        error = "file larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    bool header = false;
    bool length = false;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char c : line) {
            if (c == '\0' || (static_cast<unsigned char>(c) < 0x20 && c != '\t'))
                return fail(lineNo, "control character");
        }
        const std::vector<std::string> words = SplitWords(line);
        // SplitWords has taken the blanks out, so an indented '#' starts a comment too.
        if (words.empty() || words[0][0] == '#') continue;
        if (!header) {
            if (words.size() != 2 || words[0] != "ZORSPRITE" || words[1] != "1")
                return fail(lineNo, "expected \"ZORSPRITE 1\"");
            header = true;
            continue;
        }
        if (words[0] == "length") {
            if (length) return fail(lineNo, "second length");
            if (words.size() != 2 || !ParseLength(words[1], file.length))
                return fail(lineNo, "length must be 0 to " + std::to_string(kMaxLength) +
                                           " (a pass of n frames lasts n * n / length seconds)");
            length = true;
        } else if (words[0] == "frame") {
            if (words.size() != 2 || words[1].size() > kMaxNameLength)
                return fail(lineNo, "frame takes one image name of at most 127 bytes");
            // Checked before the push: the 256th frame is taken, the 257th refused.
            if (file.frames.size() == kMaxFrames) return fail(lineNo, "more than 256 frames");
            file.frames.push_back(words[1]);
        } else {
            return fail(lineNo, "unknown word \"" + words[0].substr(0, 32) + "\"");
        }
    }
    if (!header) return fail(lineNo, "expected \"ZORSPRITE 1\"");
    if (!length) return fail(lineNo, "no length");
    out = std::move(file);
    return true;
}

} // namespace host
