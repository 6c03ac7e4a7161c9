/*
 * Strict parsers for the numbers and number lists in attribute values. Spaces around a value are
 * allowed, but the rest of the text must be used up, so "12abc" fails. Each parser writes its
 * output only on success and returns false on null text. The integer parsers share ParseMagnitude,
 * and the list parsers run the single-value ones on each piece between commas.
 */
#include "datalayer/XdsValue.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace datalayer {

namespace {

const char* SkipSpaces(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return p;
}

// Parses an unsigned magnitude (decimal or 0x hex) at p; advances p.
bool ParseMagnitude(const char*& p, std::uint64_t& out) {
    // Decimal unless 0x is written, so a leading zero does not mean octal: "012" is 12.
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    // strtoull would itself skip spaces and accept a sign; asking for a digit first refuses texts
    // such as "--5" and "- 5".
    if (!std::isxdigit(static_cast<unsigned char>(*p)) || (base == 10 && !std::isdigit(static_cast<unsigned char>(*p))))
        return false;
    // strtoull reports overflow only through errno and does not reset it on success, so an older
    // error has to be cleared first.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(p, &end, base);
    if (errno == ERANGE || end == p) return false;
    p = end;
    out = v;
    return true;
}

// Calls item for each piece between commas and stops at the first it refuses. Blank text is a
// valid empty list, but "1,,2" and "1," pass an empty piece, which the number parsers refuse.
template <class Fn>
bool ParseList(const char* text, Fn item) {
    std::string all(text);
    std::size_t start = 0;
    if (*SkipSpaces(text) == '\0') return true;
    while (true) {
        std::size_t comma = all.find(',', start);
        std::string piece = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item(piece.c_str())) return false;
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

} // namespace

bool XdsValue::ParseInt(const char* text, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (!text) return false;
    const char* p = SkipSpaces(text);
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mag = 0;
    if (!ParseMagnitude(p, mag)) return false;
    if (*SkipSpaces(p) != '\0') return false;
    std::int64_t v;
    if (negative) {
        // The negative side reaches one further than the positive. That one magnitude, 2 to the
        // power 63, is mapped to the minimum directly, as it does not fit in the signed type to be
        // negated.
        if (mag > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) return false;
        v = mag == static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
                ? std::numeric_limits<std::int64_t>::min()
                : -static_cast<std::int64_t>(mag);
    } else {
        if (mag > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        v = static_cast<std::int64_t>(mag);
    }
    if (v < min || v > max) return false;
    out = v;
    return true;
}

bool XdsValue::ParseUInt64(const char* text, std::uint64_t& out) {
    if (!text) return false;
    const char* p = SkipSpaces(text);
    // Only a plus sign is skipped; a minus then fails the digit check in ParseMagnitude.
    if (*p == '+') ++p;
    std::uint64_t mag = 0;
    if (!ParseMagnitude(p, mag)) return false;
    if (*SkipSpaces(p) != '\0') return false;
    out = mag;
    return true;
}

bool XdsValue::ParseFloat(const char* text, float& out) {
    if (!text) return false;
    const char* p = SkipSpaces(text);
    if (*p == '\0') return false;
    // Only plain decimal notation: no hexadecimal floats, infinities or NaN from data.
    for (const char* q = p; *q; ++q) {
        char c = *q;
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' ||
              c == ' ' || c == '\t' || c == '\r' || c == '\n'))
            return false;
    }
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p || errno == ERANGE || *SkipSpaces(end) != '\0') return false;
    // Checked while still a double, because narrowing a value beyond the float range is undefined;
    // "1e39" is refused here.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool XdsValue::ParseIntList(const char* text, std::vector<std::int32_t>& out) {
    if (!text) return false;
    std::vector<std::int32_t> values;
    bool ok = ParseList(text, [&](const char* piece) {
        std::int64_t v;
        if (!ParseInt(piece, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(), v))
            return false;
        // Entries take the same range as a single signed 32-bit field, so 0xFFFFFFFF is stored as
        // -1.
        values.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        return true;
    });
    if (ok) out = std::move(values);
    return ok;
}

bool XdsValue::ParseFloatList(const char* text, std::vector<float>& out) {
    if (!text) return false;
    std::vector<float> values;
    bool ok = ParseList(text, [&](const char* piece) {
        float v;
        if (!ParseFloat(piece, v)) return false;
        values.push_back(v);
        return true;
    });
    // The caller's list changes only once every piece has parsed.
    if (ok) out = std::move(values);
    return ok;
}

} // namespace datalayer
