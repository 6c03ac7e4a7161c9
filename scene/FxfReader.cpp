/*
 * Reads typed values one after another from a stream that holds either text, with one labelled
 * line per value, or little-endian binary fields. The constructor picks the form and the value
 * reads branch on it: text goes through NextLine and a word parser, binary through ReadBytes. Both
 * work from the stream's current position, so values must be requested in file order. The first
 * failure sets failed_, after which neither NextLine nor ReadBytes touches the stream.
 */
#include "scene/FxfReader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/ILTClient.h"
#include "engine/LTTypes.h"

namespace {

constexpr std::size_t kLineBuffer = 2048; // a line is at most 2047 characters
constexpr std::size_t kMaxLabel = 63;

// Carriage return counts as blank, so lines ending in \r\n give the same words as lines ending in
// \n.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Parses a whole-or-leading number the way the line formats did: false when the word does not start
// with one; overflow sets *tooBig.
bool ParseUnsigned(const std::string& word, std::uint32_t& out, bool& tooBig) {
    const char* p = word.c_str();
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    std::uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + std::uint64_t(*p - '0');
        // Testing after each digit keeps the 64-bit value from wrapping, however long the word is:
        // 4294967295 passes and 4294967296 sets tooBig.
        if (value > 0xFFFFFFFFull) {
            tooBig = true;
            return false;
        }
    }
    // A minus sign wraps the value, so -1 becomes 4294967295. Characters after the digits are
    // ignored, so 12abc gives 12.
    out = negative ? std::uint32_t(0u - std::uint32_t(value)) : std::uint32_t(value);
    return true;
}

// Base 0 lets a prefix choose the base, so 0x10 is 16 and 010 is 8, whereas ParseUnsigned reads
// decimal digits only. The output is written only on success.
bool ParseSigned(const std::string& word, std::int32_t& out, bool& tooBig) {
    const char* start = word.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 0);
    if (end == start) return false;
    // strtoll sets ERANGE only for its own wider type, so the 32-bit bounds need their own test.
    if (errno == ERANGE || value > 0x7FFFFFFFll || value < -0x80000000ll) {
        tooBig = true;
        return false;
    }
    out = std::int32_t(value);
    return true;
}

bool ParseFloat(const std::string& word, float& out) {
    const char* start = word.c_str();
    char* end = nullptr;
    const float value = std::strtof(start, &end);
    if (end == start) return false;
    out = value;
    return true;
}

// Builds the value byte by byte, so the result does not depend on the machine: 01 02 00 00 gives
// 513.
std::uint32_t LittleEndian32(const unsigned char* b) {
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

} // namespace

FxfReader::FxfReader(engine::ILTStream* stream, engine::ILTClient* console) : stream_(stream), console_(console) {
    char head[8] = {};
    std::uint32_t length = 0;
    stream_->GetLen(&length);
    if (length >= 7 && stream_->Read(head, 7) == engine::LT_OK) {
        static const char kLabel[] = "groups:";
        text_ = true;
        for (int i = 0; i < 7; ++i) {
            char c = head[i];
            if (c >= 'A' && c <= 'Z') c = char(c + 32);
            if (c != kLabel[i]) text_ = false;
        }
    }
    // The test above consumed seven bytes; without going back, the first read would start inside
    // the first line.
    stream_->SeekTo(0);
}

// Gives 0 at or past the end, where a plain subtraction would wrap to a huge count and defeat the
// bounds checks in ReadBytes and Skip.
std::uint32_t FxfReader::Remaining() {
    std::uint32_t position = 0, length = 0;
    stream_->GetPos(&position);
    stream_->GetLen(&length);
    return length > position ? length - position : 0;
}

// The result is false in every case, so callers can return it directly. Only the first reason is
// printed, and the console may be null.
bool FxfReader::Fail(const char* reason) {
    if (!failed_ && console_) {
        std::string line = "ClientFX: ";
        line += reason;
        line += ", the rest of the *.fxf file is not read";
        console_->ConsolePrint(line.c_str());
    }
    failed_ = true;
    return false;
}

// Reads a block ahead, cuts one line out of it and seeks back to the break that ends the line. At
// "\nSize: 5\nName: x" start is 1 and cut is 8, values receives 5, and the stream is left on the
// second break, which the next call skips.
bool FxfReader::NextLine(std::vector<std::string>& values) {
    values.clear();
    if (failed_) return false;
    std::uint32_t position = 0, length = 0;
    stream_->GetPos(&position);
    stream_->GetLen(&length);
    const std::size_t remaining = length > position ? length - position : 0;
    if (remaining == 0) return Fail("the file ends early");
    const std::size_t want = remaining < kLineBuffer - 1 ? remaining : kLineBuffer - 1;
    char buffer[kLineBuffer] = {};
    if (stream_->Read(buffer, std::uint32_t(want)) != engine::LT_OK && console_)
        console_->ConsolePrint("A line in the *.fxf file is too long!!");
    // The line runs to the first line break after its first character that is not one.
    std::size_t start = 0;
    while (start < want && buffer[start] == '\n') ++start;
    if (start == want) return Fail("the file ends early");
    std::size_t cut = start;
    while (cut < want && buffer[cut] != '\n') ++cut;
    // A block without a break is an error only if the file goes on after it; the last line of a
    // file needs no break.
    if (cut == want && want < remaining) {
        if (console_) console_->ConsolePrint("A line in the *.fxf file is too long!!");
        return Fail("a line is longer than 2047 characters");
    }
    if (stream_->SeekTo(position + std::uint32_t(cut)) != engine::LT_OK) {
        if (console_) console_->ConsolePrint("Couldn't set the file ptr position for *.fxf file");
        return Fail("the file position is lost");
    }
    // Words of the line up to its first NUL, as the line formats saw it.
    std::size_t end = start;
    while (end < cut && buffer[end] != 0) ++end;
    bool label = true;
    for (std::size_t i = start; i < end;) {
        while (i < end && IsBlank(buffer[i])) ++i;
        if (i >= end) break;
        std::size_t j = i;
        while (j < end && !IsBlank(buffer[j])) ++j;
        // The first word is dropped without being compared to anything, so values are matched by
        // their order in the file, not by label.
        if (label) {
            if (j - i > kMaxLabel) return Fail("a label is longer than 63 characters");
            label = false;
        } else {
            values.emplace_back(buffer + i, j - i);
        }
        i = j;
    }
    // A line made up only of blanks ends here, while bare line breaks were skipped above.
    if (label) return Fail("a line holds no label");
    return true;
}

// The size is checked before reading, and a request past the end zeroes the output before failing.
// After an earlier failure the output is left alone. A size of 0 succeeds without a stream read.
bool FxfReader::ReadBytes(void* out, std::size_t bytes) {
    if (failed_) return false;
    if (bytes > Remaining()) {
        std::memset(out, 0, bytes);
        return Fail("the file ends early");
    }
    if (bytes && stream_->Read(out, std::uint32_t(bytes)) != engine::LT_OK) return Fail("the file cannot be read");
    return true;
}

bool FxfReader::ReadUnsigned(std::uint32_t& out) {
    if (!text_) {
        unsigned char b[4];
        if (!ReadBytes(b, 4)) return false;
        out = LittleEndian32(b);
        return true;
    }
    std::vector<std::string> values;
    if (!NextLine(values)) return false;
    bool tooBig = false;
    std::uint32_t value = 0;
    // A missing or non-numeric word leaves the output alone and still counts as success; only a
    // number that does not fit stops the reading.
    if (!values.empty() && ParseUnsigned(values[0], value, tooBig)) out = value;
    if (tooBig) return Fail("a number is beyond 32 bits");
    return true;
}

bool FxfReader::ReadSigned(std::int32_t& out) {
    if (!text_) {
        std::uint32_t value = 0;
        if (!ReadUnsigned(value)) return false;
        out = std::int32_t(value);
        return true;
    }
    std::vector<std::string> values;
    if (!NextLine(values)) return false;
    bool tooBig = false;
    std::int32_t value = 0;
    if (!values.empty() && ParseSigned(values[0], value, tooBig)) out = value;
    if (tooBig) return Fail("a number is beyond 32 bits");
    return true;
}

bool FxfReader::ReadFloat(float& out) {
    return ReadFloats(&out, 1);
}

bool FxfReader::ReadFloats(float* out, int count) {
    if (!text_) {
        for (int i = 0; i < count; ++i) {
            std::uint32_t bits = 0;
            if (!ReadUnsigned(bits)) return false;
            // The bit pattern is copied unchanged, so 0x3F800000 becomes 1.0. If a later value
            // fails, the earlier ones stay written.
            std::memcpy(&out[i], &bits, sizeof bits);
        }
        return true;
    }
    std::vector<std::string> values;
    if (!NextLine(values)) return false;
    // The numbers up to the first that is not one, as the line format read them.
    for (int i = 0; i < count && std::size_t(i) < values.size(); ++i)
        if (!ParseFloat(values[std::size_t(i)], out[i])) break;
    // A short line is not a failure: reading four floats from "1 2 x 4" sets the first two and
    // leaves the others as they were.
    return true;
}

bool FxfReader::ReadWord(std::string& out, std::size_t maxChars, std::size_t fieldBytes) {
    out.clear();
    if (!text_) {
        std::vector<char> field(fieldBytes + 1, 0);
        // The whole field is consumed even when its text is shorter, which keeps the next field
        // aligned. Text beyond maxChars is cut here, while the text form fails on it.
        if (!ReadBytes(field.data(), fieldBytes)) return false;
        const std::size_t length = strnlen(field.data(), fieldBytes);
        out.assign(field.data(), length < maxChars ? length : maxChars);
        return true;
    }
    std::vector<std::string> values;
    if (!NextLine(values)) return false;
    if (values.empty()) return true;
    if (values[0].size() > maxChars) return Fail("a text value is longer than its field");
    out = values[0];
    return true;
}

bool FxfReader::ReadShortName(std::string& out, std::size_t maxChars) {
    out.clear();
    unsigned char length = 0;
    if (!ReadBytes(&length, 1)) return false;
    if (length > maxChars) return Fail("a property name is longer than 127 characters");
    // A length byte is at most 255, so the name fits with a closing zero whatever maxChars is.
    char name[256] = {};
    if (!ReadBytes(name, length)) return false;
    out.assign(name, strnlen(name, length));
    return true;
}

bool FxfReader::Skip(std::size_t binaryBytes) {
    if (!text_) {
        if (failed_) return false;
        // Seeking reads nothing, so the bound is checked here; it also keeps the new position
        // within the file.
        if (binaryBytes > Remaining()) return Fail("the file ends early");
        std::uint32_t position = 0;
        stream_->GetPos(&position);
        return stream_->SeekTo(position + std::uint32_t(binaryBytes)) == engine::LT_OK ||
               Fail("the file cannot be read");
    }
    std::vector<std::string> values;
    // The skipped line is still parsed, so one that is too long or has no label stops the reading.
    return NextLine(values);
}
