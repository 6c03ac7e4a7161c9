/*
 * Splices command files into the text first and splits the finished text afterwards. Each splice
 * builds a new buffer and starts scanning again from the front, so a file's own "-cmdfile" words
 * are found as well. Both passes use ReadWord and so agree on where words end. The target is
 * filled only when no splice is left to do.
 */
#include "services/cmdline/ParseCommandLine.h"

#include <sys/stat.h>

#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/PathResolver.h"
#include "platform/SystemSinks.h"
#include "services/cmdline/CommandLine.h"
#include "services/text/FormatText.h"

namespace {

// Only the first 260 characters of a word count when it is checked for "-cmdfile" or used as a file name.
constexpr std::size_t kWordScratchChars = 260;
constexpr unsigned kMessageBoxOk = 0;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipSpace(const char*& cursor) {
    while (IsSpace(*cursor)) ++cursor;
}

// Reads one word at the cursor, leaving the cursor on the white space or terminator that ends it. Keeps at
// most `keep` characters in `out`; returns the word's full length.
std::size_t ReadWord(const char*& cursor, std::string& out, std::size_t keep) {
    std::size_t length = 0;
    // Counts each character but stores only the first `keep`, so a long word is still consumed
    // whole.
    auto emit = [&](char c) {
        if (out.size() < keep) out.push_back(c);
        ++length;
    };
    bool inQuotes = false;
    for (;;) {
        std::size_t backslashes = 0;
        // A run of backslashes is counted first because its meaning depends on whether a quote
        // follows.
        while (*cursor == '\\') {
            ++backslashes;
            ++cursor;
        }
        if (*cursor == '"') {
            // Before a quote, each pair of backslashes yields one. Two and a quote give one
            // backslash and switch the quoting; three and a quote give one backslash, and the
            // quote itself is emitted as text below.
            for (std::size_t i = 0; i < backslashes / 2; ++i) emit('\\');
            if (backslashes % 2 == 0) {
                ++cursor;
                inQuotes = !inQuotes;
                continue;
            }
        } else {
            for (std::size_t i = 0; i < backslashes; ++i) emit('\\');
        }
        const char c = *cursor;
        // White space inside quotes belongs to the word, but the terminator ends it even when a
        // quote is still open.
        if (c == '\0' || (IsSpace(c) && !inQuotes)) return length;
        emit(c);
        ++cursor;
    }
}

bool IsCmdFileWord(const std::string& word) {
    return platform::EqualsIgnoringAsciiCase(word, "-cmdfile");
}

// Identifies a file by device and inode, so different spellings of a path or links to the file
// count as the same one.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator<(const FileIdentity& other) const {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

// The whole file, unless it cannot be read or is already part of the text.
bool ReadCommandFile(const std::string& name, std::set<FileIdentity>& spliced, std::string& contents) {
    const std::string path = platform::PathResolver::Instance().Resolve(name);
    struct stat info {};
    // Directories, pipes and devices are refused; only a regular file is read.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // insert reports false for a file already in the set, which ends a chain of files that name
    // each other. It also refuses a file that is simply named twice.
    if (!spliced.insert(FileIdentity{info.st_dev, info.st_ino}).second) return false;
    return platform::ReadWholeFile(path, contents);
}

void ReportUnreadableFile(const std::string& name) {
    std::string text;
    FormatTextA(text, "Error opening the command file %s for reading", name);
    platform::ShowMessageBox(text, "Error", kMessageBoxOk);
}

bool Parse(const char* text, CommandLine& target) {
    std::string buffer(text);
    // Lives outside the loop so that it remembers the files across all restarts.
    std::set<FileIdentity> spliced;

    bool restart = true;
    while (restart) {
        restart = false;
        const char* const base = buffer.c_str();
        // The cursor and base point into buffer, which a splice replaces, so both are taken anew
        // in each round.
        const char* cursor = base;
        for (;;) {
            SkipSpace(cursor);
            if (*cursor == '\0') break;
            const std::size_t wordStart = static_cast<std::size_t>(cursor - base);
            std::string word;
            ReadWord(cursor, word, kWordScratchChars);
            if (!IsCmdFileWord(word)) continue;

            // A second cursor reads the file name, so that cursor stays behind the "-cmdfile"
            // word.
            const char* next = cursor;
            SkipSpace(next);
            if (*next == '\0') break; // a trailing "-cmdfile" stays an ordinary word
            std::string fileName;
            ReadWord(next, fileName, kWordScratchChars);
            std::string contents;
            if (!ReadCommandFile(fileName, spliced, contents)) {
                ReportUnreadableFile(fileName);
                return false;
            }
            // Cuts the text before the "-cmdfile" word. With a file f holding "x y", the text "a
            // -cmdfile f b" becomes "a x y b"; the rest starts with its own white space, so no
            // separator is needed.
            std::string spliceResult = buffer.substr(0, wordStart);
            spliceResult += contents;
            spliceResult += next; // the rest after the file name, up to its terminator
            buffer = std::move(spliceResult);
            restart = true;
            break;
        }
    }

    std::vector<std::string> words;
    const char* cursor = buffer.c_str();
    for (;;) {
        SkipSpace(cursor);
        // The test looks at the cursor and not at the word, so a pair of quotes with nothing
        // between them still adds an empty word.
        if (*cursor == '\0') break;
        std::string word;
        ReadWord(cursor, word, std::string::npos);
        words.push_back(std::move(word));
    }
    // Collected only after words is complete, since a growing vector can move its strings and
    // leave earlier pointers dangling.
    std::vector<const char*> pointers;
    pointers.reserve(words.size());
    for (const std::string& word : words) pointers.push_back(word.c_str());
    target.SetWords(static_cast<int>(pointers.size()), pointers.data());
    return true;
}

} // namespace

bool ParseCommandLine(const char* text, CommandLine& target) {
    if (text == nullptr) return false;
    // Running out of memory gives false without a message box.
    try {
        return Parse(text, target);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ParseCommandLine(const char* text) {
    return ParseCommandLine(text, CommandLine::Instance());
}
