/*
 * Checks the conversions between narrow and wide text, where a flag picks UTF-8 or the system code
 * page for the narrow side. The same four characters are held as GBK bytes, UTF-8 bytes and wide
 * text, so each direction can be compared with a fixed value. The GBK checks need the system code
 * page to be one that reads those bytes, which is why the test that changes this shared setting
 * puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Encoding.h"
#include "services/text/TextConversion.h"

namespace {

// "中文测试" in GBK and in UTF-8.
const char kGbk[] = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";
const char kUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95";
const wchar_t kWide[] = L"\u4E2D\u6587\u6D4B\u8BD5";

TEST(TextConversionTest, ChineseRoundTripsInBothCodePages) {
    struct Case {
        const char* narrow;
        bool utf8;
    };
    for (const Case& c : {Case{kGbk, false}, Case{kUtf8, true}}) {
        std::wstring wide;
        EXPECT_EQ(MultiByteToWide(c.narrow, wide, c.utf8), 1);
        EXPECT_EQ(wide, kWide);
        std::string back;
        EXPECT_EQ(WideToMultiByte(wide.c_str(), back, c.utf8), 1);
        EXPECT_EQ(back, c.narrow);

        std::wstring viaString;
        // The extra "a" shows that a single-byte character right after multi-byte ones is neither
        // swallowed nor shifted.
        StringToWide(std::string(c.narrow) + "a", viaString, c.utf8);
        EXPECT_EQ(viaString, std::wstring(kWide) + L"a");
        std::string narrowAgain;
        WideToString(viaString, narrowAgain, c.utf8);
        EXPECT_EQ(narrowAgain, std::string(c.narrow) + "a");
    }
}

TEST(TextConversionTest, EmptyTextsGiveEmptyResultsAndBadBytesAreReplaced) {
    // Stale content in the output must be gone even when there is nothing to convert, and the call
    // still returns 1.
    std::wstring wide = L"stale";
    EXPECT_EQ(MultiByteToWide("", wide, false), 1);
    EXPECT_TRUE(wide.empty());
    wide = L"stale";
    // Each bad byte becomes its own U+FFFD, so two bytes give two marks, and the return value is
    // still 1.
    EXPECT_EQ(MultiByteToWide("a\xFF\xFF", wide, true), 1); // not UTF-8
    EXPECT_EQ(wide, L"a\uFFFD\uFFFD");
    std::string narrow = "stale";
    EXPECT_EQ(WideToMultiByte(L"", narrow, true), 1);
    EXPECT_TRUE(narrow.empty());
    EXPECT_EQ(WideToMultiByte(L"a\U0001F600", narrow, false), 1); // not in the system code page
    EXPECT_EQ(narrow, "a?");
}

TEST(TextConversionTest, LongConversionThenShortLeavesNoStaleTail) {
    std::wstring wide;
    // The 5000-element result must not show through in the next one: the string has to shrink to
    // exactly two elements.
    MultiByteToWide(std::string(5000, 'x').c_str(), wide, true);
    EXPECT_EQ(wide.size(), 5000u);
    MultiByteToWide("ab", wide, true);
    EXPECT_EQ(wide, L"ab");
}

TEST(TextConversionTest, FirstCharToWideConvertsOneLeadAndTrailPair) {
    struct Case {
        const char* text;
        bool utf8;
        wchar_t expected;
    };
    const Case cases[] = {
        {kGbk, false, L'\u4E2D'},         // lead and trail byte of a GBK character
        {"\xC3\xA9xyz", true, L'\u00E9'}, // a two-byte UTF-8 character
        {"ab", false, 0},                 // two single-byte characters: two units
        {"a", false, 0},                  // the character and the terminator: two units
        {"", false, 0},
        {"\xE4\xB8\xAD", true, 0}, // the first two bytes of a three-byte character
    };
    // At most two bytes are looked at, and the answer is nonzero only if they make exactly one
    // wide unit. Zero therefore covers both "too many units" and "no whole character".
    for (const Case& c : cases) EXPECT_EQ(FirstCharToWide(c.text, c.utf8), c.expected) << c.text;
}

TEST(TextConversionTest, InPlaceConversionsReportTheByteCountWithTerminator) {
    std::string text = kGbk;
    // The four characters take 12 bytes in UTF-8 and 8 in GBK, so with the terminator the counts
    // are 13 and 9. Empty text gives 1 for the terminator alone.
    EXPECT_EQ(ConvertAnsiToUtf8(text), 13);
    EXPECT_EQ(text, kUtf8);
    EXPECT_EQ(ConvertUtf8ToAnsi(text), 9);
    EXPECT_EQ(text, kGbk);
    text.clear();
    EXPECT_EQ(ConvertAnsiToUtf8(text), 1);
    EXPECT_TRUE(text.empty());
}

TEST(TextConversionTest, AnsiTextToWideDropsALeadingByteOrderMark) {
    // The code page is shared by the whole process, so it is saved here and restored before the
    // GBK check below, which would fail under UTF-8.
    const unsigned saved = platform::SystemCodePage();
    platform::SetSystemCodePage(platform::kCodePageUtf8); // a code page in which the mark has bytes
    std::wstring wide;
    EXPECT_EQ(AnsiTextToWide(wide,
                             "\xEF\xBB\xBF"
                             "ab"),
              L"ab");
    EXPECT_EQ(AnsiTextToWide(wide, "a\xEF\xBB\xBF"), L"a\uFEFF"); // only a leading mark goes
    EXPECT_EQ(AnsiTextToWide(wide, "\xEF\xBB\xBF"), L"");
    platform::SetSystemCodePage(saved);

    EXPECT_EQ(AnsiTextToWide(wide, kGbk), kWide);
    // The length of 5 puts a zero byte inside the string; conversion ends there and "cd" is lost.
    EXPECT_EQ(AnsiTextToWide(wide, std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(AnsiTextToWide(wide, ""), L"");
}

} // namespace
