/*
 * Reads and edits ini files in the manner of the Windows profile functions. SplitLines and
 * Classify do the line parsing for both directions. Reads pass through IniFile, which Parse fills
 * with sections and entries, and every profile read loads the file again, so no state is kept
 * between calls. Writes bypass IniFile and edit the list of lines instead, so comments, blank
 * lines and unknown text survive, and the result goes out through WriteFileAtomic.
 */
#include "platform/IniFile.h"

#include "platform/AsciiCase.h"
#include "platform/PathResolver.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The views point into the caller's text, which must outlive them. A final line break adds no
// empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    // A UTF-8 byte order mark would otherwise stick to the first line, and a header there would
    // not start with '['.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Steps over the '\n'. At the last line without one, this is size + 1, which also ends the
        // loop.
        start = end + 1;
    }
    return lines;
}

// What one line of an ini file is.
struct LineInfo {
    enum class Kind { Other, Section, Entry } kind = Kind::Other;
    std::string_view name;  // section name or key
    std::string_view value; // entry value, trimmed and unquoted
};

// Sorts a line by its first non-blank character, then by the presence of '='. The returned name
// and value are views into the line, so they are valid only while it is unchanged.
LineInfo Classify(std::string_view line) {
    LineInfo info;
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';') return info;
    if (t.front() == '[') {
        std::string_view name = t.substr(1);
        // The first ']' ends the name and whatever follows it is ignored. Without one, the rest of
        // the line is the name, so "[Main" still opens section "Main".
        const std::size_t close = name.find(']');
        if (close != std::string_view::npos) name = name.substr(0, close);
        info.kind = LineInfo::Kind::Section;
        info.name = Trim(name);
        return info;
    }
    // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c".
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return info;
    info.kind = LineInfo::Kind::Entry;
    info.name = Trim(t.substr(0, eq));
    std::string_view value = Trim(t.substr(eq + 1));
    // Trimming comes first, so blanks inside the quotes are kept: = " x " yields " x " with its
    // blanks. The size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    info.value = value;
    return info;
}

// Needs outSize of at least 1, since outSize - 1 would wrap at 0. "abcdef" into 4 bytes writes
// "abc" plus the terminator and returns 3.
std::size_t CopyOut(std::string_view text, char* out, std::size_t outSize) {
    const std::size_t n = text.size() < outSize - 1 ? text.size() : outSize - 1;
    if (n) std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return n;
}

// A list of names, each terminated, the list terminated once more. Cut to the buffer, it keeps the
// double terminator and answers size - 2.
std::size_t CopyList(const std::vector<std::string>& names, char* out, std::size_t outSize) {
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    // The extra 1 is the closing terminator. Names "a" and "bc" make 5 bytes, so 6 are needed and
    // 5 is returned; with outSize 5, "a", a terminator and "b" are copied, two terminators follow
    // and 3 is returned.
    if (list.size() + 1 <= outSize) {
        if (!list.empty()) std::memcpy(out, list.data(), list.size());
        out[list.size()] = '\0';
        // An empty list has no name terminator of its own, so the second one is written here when
        // there is room.
        if (list.empty() && outSize > 1) out[1] = '\0';
        return list.size();
    }
    if (outSize < 2) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, list.data(), outSize - 2);
    out[outSize - 2] = '\0';
    out[outSize - 1] = '\0';
    return outSize - 2;
}

// Integer text as the profile reader takes it: blanks, a sign, an optional 0x / 0o / 0b base prefix,
// digits up to the first other character; 32-bit result.
int ParseProfileInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    unsigned base = 10;
    // The prefix is looked for after the sign, so "-0x10" gives -16. A plain leading zero does not
    // mean octal: "010" is 10.
    if (i + 1 < s.size() && s[i] == '0') {
        const char p = LowerAscii(s[i + 1]);
        if (p == 'x')
            base = 16;
        else if (p == 'o')
            base = 8;
        else if (p == 'b')
            base = 2;
        if (base != 10) i += 2;
    }
    std::uint32_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = LowerAscii(s[i]);
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            break;
        // A letter or a digit too large for the base ends the number like other text: "12abc"
        // gives 12 and "0o18" gives 1.
        if (digit >= base) break;
        // Unsigned arithmetic wraps modulo 2^32 instead of overflowing, so "4294967295" comes out
        // as -1.
        value = value * base + digit;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

// Null counts as having no line break, because a null key or value is a valid request to remove
// something.
bool HasLineBreak(const char* s) {
    return s && std::strpbrk(s, "\r\n") != nullptr;
}

} // namespace

bool IniFile::Load(const std::string& path) {
    std::string text;
    // Cleared before the read, so a failed load leaves an empty object and not the previous file's
    // contents.
    sections_.clear();
    if (!ReadWholeFile(path, text)) return false;
    return Parse(text);
}

// Replaces the earlier contents. Entries ahead of the first header belong to no section and are
// dropped; malformed lines are skipped, so the result is true for any text.
bool IniFile::Parse(const std::string& text) {
    sections_.clear();
    Section* current = nullptr;
    for (std::string_view line : SplitLines(text)) {
        const LineInfo info = Classify(line);
        if (info.kind == LineInfo::Kind::Section) {
            // The pointer refers into sections_, which push_back may move, so it is found afresh
            // at each header and taken from back() after an insertion.
            current = nullptr;
            for (Section& s : sections_) // a repeated section adds to the first one
                if (EqualsIgnoringAsciiCase(s.name, info.name)) current = &s;
            if (!current) {
                sections_.push_back(Section{std::string(info.name), {}});
                current = &sections_.back();
            }
        } else if (info.kind == LineInfo::Kind::Entry && current) {
            bool seen = false; // the first of repeated keys wins
            for (const Entry& e : current->entries) seen = seen || EqualsIgnoringAsciiCase(e.key, info.name);
            if (!seen) current->entries.push_back(Entry{std::string(info.name), std::string(info.value)});
        }
    }
    return true;
}

// Lets a caller tell a key with an empty value from a missing one, which Get alone cannot do when
// the default is empty too.
bool IniFile::HasKey(const std::string& section, const std::string& key) const {
    for (const Section& s : sections_) {
        if (!EqualsIgnoringAsciiCase(s.name, section)) continue;
        for (const Entry& e : s.entries)
            if (EqualsIgnoringAsciiCase(e.key, key)) return true;
    }
    return false;
}

std::string IniFile::Get(const std::string& section, const std::string& key, const std::string& def) const {
    for (const Section& s : sections_) {
        if (!EqualsIgnoringAsciiCase(s.name, section)) continue;
        for (const Entry& e : s.entries)
            if (EqualsIgnoringAsciiCase(e.key, key)) return e.value;
    }
    return def;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
    std::vector<std::string> keys;
    for (const Section& s : sections_) {
        if (!EqualsIgnoringAsciiCase(s.name, section)) continue;
        for (const Entry& e : s.entries) keys.push_back(e.key);
    }
    return keys;
}

std::size_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* out,
                                     std::size_t outSize, const std::string& file) {
    // The copy helpers rely on this check, as they write at least one terminator.
    if (!out || outSize == 0) return 0;
    IniFile ini;
    ini.Load(file); // a missing file reads as empty
    if (!section) return CopyList(ini.Sections(), out, outSize);
    if (!key) return CopyList(ini.Keys(section), out, outSize);
    // A key that is present with an empty value yields the empty string, not the default.
    if (ini.HasKey(section, key)) return CopyOut(ini.Get(section, key), out, outSize);
    std::string_view def = defaultValue ? defaultValue : "";
    while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1); // the default loses trailing blanks
    return CopyOut(def, out, outSize);
}

int GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const std::string& file) {
    if (!section || !key) return defaultValue;
    char buffer[1024];
    // A length of 0 covers both a missing key and an empty value, so both give the default. Text
    // without leading digits, such as "abc", is not empty and parses to 0.
    if (GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file) == 0) return defaultValue;
    return ParseProfileInt(buffer);
}

// A null key removes the section, a null value removes the key, and otherwise the key is set.
// Removing something absent succeeds without writing the file.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const std::string& file) {
    if (!section || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
    // These names would not read back as written: Classify ends a section at the first ']' and a
    // key at the first '='.
    if (std::strchr(section, ']') || (key && (std::strchr(key, '=') || Trim(key).empty()))) return false;

    std::string text;
    ReadWholeFile(file, text); // a missing file starts empty
    // One CRLF anywhere selects CRLF for the whole output, since SplitLines has stripped the
    // original endings. A new file gets CRLF too.
    const std::string newline = (text.empty() || text.find("\r\n") != std::string::npos) ? "\r\n" : "\n";
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(text)) lines.emplace_back(l);

    // The first header of the section and the end of its lines.
    std::size_t header = lines.size(), end = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineInfo info = Classify(lines[i]);
        if (info.kind != LineInfo::Kind::Section) continue;
        if (header == lines.size() && EqualsIgnoringAsciiCase(info.name, Trim(section))) {
            header = i;
        } else if (header != lines.size()) {
            end = i;
            break;
        }
    }
    const bool found = header != lines.size();

    if (!key) { // remove the whole section
        if (!found) return true;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                    lines.begin() + static_cast<std::ptrdiff_t>(end));
    } else if (!found) {
        if (!value) return true;
        // Separates the new section from earlier text by one blank line, unless the last line is
        // already blank.
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::string(key) + "=" + value);
    } else {
        // Here end means that the key was not found. lastContent starts at the header, so an empty
        // section takes its first key directly below it.
        std::size_t keyLine = end, lastContent = header;
        for (std::size_t i = header + 1; i < end; ++i) {
            const LineInfo info = Classify(lines[i]);
            if (!Trim(lines[i]).empty()) lastContent = i;
            // The first match is the one changed, in step with Parse, where the first of repeated
            // keys wins.
            if (info.kind == LineInfo::Kind::Entry && keyLine == end && EqualsIgnoringAsciiCase(info.name, Trim(key)))
                keyLine = i;
        }
        if (keyLine != end) {
            if (value) {
                // Keeps the file's spelling of the key, whatever case the caller used.
                const std::string existingKey(Classify(lines[keyLine]).name);
                lines[keyLine] = existingKey + "=" + value;
            } else {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(keyLine));
            }
        } else {
            if (!value) return true;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastContent + 1), std::string(key) + "=" + value);
        }
    }

    std::string output;
    // Each line gets an ending, so a file that lacked a final line break gains one.
    for (const std::string& l : lines) output += l + newline;
    return WriteFileAtomic(file, output);
}

} // namespace platform
