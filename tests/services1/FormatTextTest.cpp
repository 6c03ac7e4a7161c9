/*
 * Checks FormatTextW and FormatTextA by their results: the cut at 10239 elements, the conversions
 * they accept, and where the text ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/text/FormatText.h"

namespace {

TEST(FormatTextTest, ResultIsCutAt10239Elements) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    // One below the limit, at it, one above and far above.
    const Case cases[] = {{10238, 10238}, {10239, 10239}, {10240, 10239}, {20000, 10239}};
    for (const Case& c : cases) {
        std::wstring wide;
        FormatTextW(wide, L"%s", std::wstring(c.length, L'w'));
        EXPECT_EQ(wide, std::wstring(c.kept, L'w')) << c.length;

        std::string narrow;
        FormatTextA(narrow, "%s", std::string(c.length, 'n'));
        EXPECT_EQ(narrow, std::string(c.kept, 'n')) << c.length;
    }
}

TEST(FormatTextTest, CutCountsTheWholeFormattedText) {
    // Text before and after the argument counts towards the 10239 elements.
    std::wstring wide;
    // 2 + 10236 + 1 = 10239 just fits, so the z stays.
    FormatTextW(wide, L"ab%sz", std::wstring(10236, L'x'));
    EXPECT_EQ(wide.size(), 10239u);
    EXPECT_EQ(wide.back(), L'z');
    // One more x makes 10240, and the z is cut off.
    FormatTextW(wide, L"ab%sz", std::wstring(10237, L'x'));
    EXPECT_EQ(wide.size(), 10239u);
    EXPECT_EQ(wide.back(), L'x');
}

TEST(FormatTextTest, FormatsWithTheSystemDialect) {
    std::wstring wide;
    // In a wide format %S takes a narrow string.
    EXPECT_EQ(FormatTextW(wide, L"%s=%d/%03d %S", L"hp", 7, 5, "gbk"), L"hp=7/005 gbk");
    std::string narrow;
    // 1 << 40 does not fit 32 bits, so %I64d must read all 64.
    EXPECT_EQ(FormatTextA(narrow, "Slot%d_%s %I64d", 3, "x", static_cast<long long>(1) << 40),
              "Slot3_x 1099511627776");
    // A format from data with no argument for its conversion prints nothing for it.
    EXPECT_EQ(FormatTextA(narrow, "[%s]"), "[]");
}

TEST(FormatTextTest, TextEndsAtItsFirstTerminatorAndFormatMayBeTheOutString) {
    std::string narrow;
    // The zero character put in by %c ends the result, and "def" is lost.
    FormatTextA(narrow, "ab%cdef", '\0');
    EXPECT_EQ(narrow, "ab");

    std::wstring wide = L"<%d>";
    // Output and format are one object, so the format must be read before the result replaces it.
    FormatTextW(wide, wide, 42);
    EXPECT_EQ(wide, L"<42>");
}

}  // namespace
