#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using platform::FormatNarrow;
using platform::FormatWide;

struct NarrowCase {
    std::string got, expected;
};
struct WideCase {
    std::wstring got, expected;
};

const std::string kName = "Zoe";
const std::wstring kWideName = L"\u4E2D\u6587";

TEST(Format, NarrowDialect) {
    const std::int64_t big = -1234567890123LL;
    const NarrowCase cases[] = {
        {FormatNarrow("%d|%i|%u", -5, 7, 3u), "-5|7|3"},
        {FormatNarrow("%u", -1), "4294967295"},
        {FormatNarrow("%d", 0xFFFFFFFFu), "-1"},
        {FormatNarrow("%ld", 5000000000LL), "705032704"}, // %ld is 32-bit
        {FormatNarrow("%I64d|%I64u", big, 18446744073709551615ULL), "-1234567890123|18446744073709551615"},
        {FormatNarrow("%lld|%llu", -3, 3u), "-3|3"},
        {FormatNarrow("%I64d", -7), "-7"}, // a 32-bit argument widens
        {FormatNarrow("%I32d", 12), "12"},
        {FormatNarrow("%hd|%hu|%hhu", 70000, 70000, 300), "4464|4464|44"},
        {FormatNarrow("%x|%X|%#x|%o|%#o", 255, 255, 255, 8, 8), "ff|FF|0xff|10|010"},
        {FormatNarrow("[%5d|%-5d|%05d|%+d|% d]", 42, 42, 42, 42, 42), "[   42|42   |00042|+42| 42]"},
        {FormatNarrow("[%.3d|%8.3d|%.0d]", 7, 7, 0), "[007|     007|]"},
        {FormatNarrow("[%*d|%-*d|%*d]", 4, 1, 3, 2, -3, 5), "[   1|2  |5  ]"},
        {FormatNarrow("[%.*s|%*.*f]", 2, "abcdef", 7, 2, 3.14159), "[ab|   3.14]"},
        {FormatNarrow("%f|%.1f|%e|%g|%E", 1.5, 2.25f, 12345.678, 0.0001, 1.0),
         "1.500000|2.2|1.234568e+04|0.0001|1.000000E+00"},
        {FormatNarrow("%s|%hs|%10s|%-4s|%.2s", kName, "x", "right", "ab", "abcdef"), "Zoe|x|     right|ab  |ab"},
        {FormatNarrow("%S|%ls", kWideName, L"ab"), "\xD6\xD0\xCE\xC4|ab"},
        {FormatNarrow("%c%c|%C|%3c", 'h', 'i', L'\u4E2D', 'z'), "hi|\xD6\xD0|  z"},
        {FormatNarrow("%s", static_cast<const char*>(nullptr)), "(null)"},
        {FormatNarrow("%p", reinterpret_cast<const void*>(0xABC)), "0000000000000ABC"},
        {FormatNarrow("100%% %d%%", 5), "100% 5%"},
        {FormatNarrow("%d", true), "1"},
        {FormatNarrow("%s", std::string("a\0b", 3)), "a"}, // text ends at its terminator
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Format, WideDialect) {
    const WideCase cases[] = {
        {FormatWide(L"%s|%ls|%S|%hs", kWideName, L"w", "n", "\xD6\xD0"), kWideName + L"|w|n|\u4E2D"},
        {FormatWide(L"%c|%lc|%C|%hc", L'\u6587', L'x', 'y', 'z'), L"\u6587|x|y|z"},
        {FormatWide(L"%5s|%-3s|", L"ab", L"c"), L"   ab|c  |"},
        {FormatWide(L"%d/%I64u %.2f", 3, 5000000000ULL, 0.125), L"3/5000000000 0.12"},
        {FormatWide(L"\u7B49\u7EA7%d", 60), L"\u7B49\u7EA760"},
        {FormatWide(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {FormatWide(L"%08.3f", -1.5), L"-001.500"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Formats come from data: a conversion without a matching argument prints nothing for itself, and
// nothing reads past the arguments or writes through %n.
TEST(Format, MismatchedFormatsPrintNothingForTheConversion) {
    int written = 99;
    const NarrowCase narrow[] = {
        {FormatNarrow("a%db"), "ab"}, // missing argument
        {FormatNarrow("%d %d %d", 1), "1  "},
        {FormatNarrow("[%s]", 5), "[]"},       // integer for text
        {FormatNarrow("[%d]", "text"), "[]"},  // text for integer
        {FormatNarrow("[%d]", 1.5), "[]"},     // floating for integer
        {FormatNarrow("[%f]", 3), "[]"},       // integer for floating
        {FormatNarrow("[%s]", L"wide"), "[]"}, // wide text in a narrow %s
        {FormatNarrow("[%c]", "c"), "[]"},
        {FormatNarrow("[%*d]", "x", 5), "[]"},        // width argument of the wrong kind
        {FormatNarrow("[%s|%d]", 7, 8), "[|8]"},      // a mismatch still uses its argument
        {FormatNarrow("[%n]%d", &written, 4), "[]4"}, // %n uses its argument, writes nothing
        {FormatNarrow("%", 1), "%"},
        {FormatNarrow("50%", 1), "50%"},
        {FormatNarrow("[%y|%5k]", 1), "[%y|%5k]"}, // not conversions: kept as written
        {FormatNarrow("%I64", 1), "%I64"},
        {FormatNarrow("%99999999999d", 1).size() < 11000 ? "ok" : "huge", "ok"},
        {FormatNarrow("%.99999999999f", 1.0).size() < 11000 ? "ok" : "huge", "ok"},
        {FormatNarrow("%d%s", 1, "a", "extra", 9), "1a"}, // surplus arguments are ignored
    };
    for (const auto& c : narrow) EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(written, 99);

    const WideCase wide[] = {
        {FormatWide(L"[%s]", "narrow"), L"[]"}, // narrow text in a wide %s
        {FormatWide(L"[%S]", L"wide"), L"[]"},
        {FormatWide(L"%s%d%s", L"a"), L"a"},
        {FormatWide(L"[%\u4E2D]"), L"[%\u4E2D]"},
        {FormatWide(L"[%hs]", "\xD6"), L"[]"}, // narrow text that does not convert
    };
    for (const auto& c : wide) EXPECT_EQ(c.got, c.expected);
}

} // namespace
