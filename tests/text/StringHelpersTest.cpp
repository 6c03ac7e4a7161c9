/*
 * Checks the string helpers that split, replace and escape text, chiefly where they differ from
 * each other. The splitters disagree on whether empty pieces are kept and whether the output
 * vector is cleared first, so one can't be swapped for another without checking its callers.
 * Replacing and escaping work in place on the caller's string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/system/StringHelpers.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(StringHelpersTest, SplitStringKeepsEmptyPiecesAndAppends) {
    struct Case {
        const char* text;
        Pieces expected;
    };
    const Case cases[] = {
        {"a,,b,", {"a", "", "b", ""}},
        {"", {""}},
        {",", {"", ""}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) {
        Pieces out;
        EXPECT_EQ(SplitString(c.text, out, ','), c.expected.size()) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    // The returned number is the size of the whole vector, not the pieces added: one kept piece
    // plus x and y gives 3.
    Pieces out = {"kept"};
    EXPECT_EQ(SplitString("x,y", out, ','), 3u);
    EXPECT_EQ(out, (Pieces{"kept", "x", "y"}));
}

TEST(StringHelpersTest, SplitTextWDropsEmptyPiecesAndClears) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L"a,,b,", {L"a", L"b"}},
        {L",,", {}},
        {L"", {}},
        {L",x", {L"x"}},
    };
    for (const Case& c : cases) {
        // The old entry has to vanish even when the text yields no pieces, as with ",,".
        std::vector<std::wstring> out = {L"old"};
        SplitTextW(out, c.text, L',');
        EXPECT_EQ(out, c.expected);
    }
}

TEST(StringHelpersTest, SplitByDelimitersAndByPattern) {
    Pieces out = {"kept"};
    // Each character of " ;" is a delimiter by itself, and a run of them leaves no empty pieces. A
    // null text adds nothing.
    SplitByDelimiters(" a;;b ;c; ", " ;", out);
    EXPECT_EQ(out, (Pieces{"kept", "a", "b", "c"}));
    out.clear();
    SplitByDelimiters(nullptr, ";", out);
    EXPECT_TRUE(out.empty());

    struct Case {
        const char* text;
        const char* pattern;
        Pieces expected;
    };
    // The pattern is matched as a whole, so the four bars in "b||||c" are two separators with an
    // empty piece between them, and the closing "||" leaves one more at the end. A single bar does
    // not split.
    const Case cases[] = {
        {"a||b||||c||", "||", {"a", "b", "", "c", ""}},
        {"a|b", "||", {"a|b"}},
        {"abc", "", {"abc"}},
        {nullptr, "||", {}},
    };
    for (const Case& c : cases) {
        Pieces pieces;
        SplitByPattern(c.text, c.pattern, pieces);
        EXPECT_EQ(pieces, c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(StringHelpersTest, ReplaceAllResumesAfterTheReplacement) {
    struct Case {
        std::string text, pattern, replacement, expected;
    };
    // "aaaa" holds two separate matches of "aa", each turned into "a". The resulting "aa" is not
    // searched again, or it would shrink to "a".
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa"},
        {"abab", "b", "bb", "abbabb"}, // the replacement holds the pattern: not replaced again
        {"xyz", "", "q", "xyz"},       // an empty pattern changes nothing
        {"one two", "two", "", "one "},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.pattern, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(StringHelpersTest, EscapeXmlTextEscapesAmpersandFirst) {
    struct Case {
        std::string text, expected;
    };
    // Were "<" escaped before "&", the ampersand of the new "&lt;" would itself be escaped, giving
    // "&amp;lt;" for a plain "<".
    const Case cases[] = {
        {"a&lt;b", "a&amp;lt;b"},
        {"<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EscapeXmlText(text);
        EXPECT_EQ(text, c.expected);
    }
}

} // namespace
