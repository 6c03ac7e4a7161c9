/*
 * Converts text between GBK, UTF-8, UTF-16 and wide strings and compares the results with fixed
 * bytes or with what iconv produces. Wide text is the hub: the direct GBK to UTF-8 cases are
 * expected to show the same losses as two steps through it. The system code page is shared state
 * that the last test changes and puts back, and the earlier tests rely on it being GBK.
 */
#include "platform/Encoding.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {

using namespace platform;

// "中文测试" in its three encodings.
const std::string kGbk = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";
const std::string kUtf8 = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95";
const std::wstring kWide = L"\u4E2D\u6587\u6D4B\u8BD5";

TEST(Encoding, ChineseTextRoundTripsBetweenGbkUtf8AndWide) {
    struct Case {
        std::string gbk, utf8;
        std::wstring wide;
    };
    // Plain ASCII around the Chinese text checks that one-byte and multi-byte characters can
    // alternate, and the empty row that no conversion adds a terminator or a mark.
    const Case cases[] = {
        {kGbk, kUtf8, kWide},
        {"abc " + kGbk + " 123", "abc " + kUtf8 + " 123", L"abc " + kWide + L" 123"},
        {"\x80", "\xE2\x82\xAC", L"\u20AC"}, // the euro sign of code page 936
        {"", "", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkToWide(c.gbk), c.wide);
        EXPECT_EQ(WideToGbk(c.wide), c.gbk);
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide);
        EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
        // The system code page stands for GBK here, so this holds only while that setting is GBK.
        EXPECT_EQ(MultiByteToWideText(c.gbk, kCodePageSystem), c.wide);
        EXPECT_EQ(MultiByteToWideText(c.utf8, kCodePageUtf8), c.wide);
        EXPECT_EQ(WideToMultiByteText(c.wide, kCodePageGbk), c.gbk);
        EXPECT_EQ(Utf16ToWide(WideToUtf16(c.wide)), c.wide);
        EXPECT_EQ(Utf16LeBytesToWide(WideToUtf16LeBytes(c.wide)), c.wide);
    }
}

TEST(Encoding, ByteOrderMarkIsKeptAsACharacter) {
    const std::string bomUtf8 = "\xEF\xBB\xBF" + kUtf8;
    const std::wstring wide = Utf8ToWide(bomUtf8);
    ASSERT_EQ(wide.size(), kWide.size() + 1);
    EXPECT_EQ(wide[0], L'\uFEFF');
    EXPECT_EQ(wide.substr(1), kWide);
    EXPECT_EQ(WideToUtf8(wide), bomUtf8);
    // The literal is split because A is a hex digit and would be read into the \xFE escape. The
    // length of 4 is given because the last byte is zero and would otherwise end the string.
    EXPECT_EQ(WideToUtf16LeBytes(L"\uFEFFA"), std::string("\xFF\xFE"
                                                          "A\0",
                                                          4));
}

TEST(Encoding, InvalidInputBecomesReplacementCharactersAndTheRestIsKept) {
    const wchar_t kBad = 0xFFFD;
    const std::wstring bad(1, kBad);
    // Multi-byte to wide: every byte that starts no valid sequence is U+FFFD; a cut character is dropped.
    EXPECT_EQ(Utf8ToWide("ab\xC3"), L"ab");
    EXPECT_EQ(Utf8ToWide("ab\xFF"
                         "cd"),
              L"ab" + bad + L"cd");
    // ED A0 80 would decode to U+D800, so none of the three bytes is accepted and each becomes its
    // own U+FFFD.
    EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), bad + bad + bad); // an encoded surrogate
    EXPECT_EQ(GbkToWide("a\xD6"), L"a");                    // a lead byte without its trail
    EXPECT_EQ(GbkToWide("\xFF\xFF" + kGbk), bad + bad + kWide);
    // 0x81 is a lead byte but a space cannot be its trail, so only 0x81 is replaced and the space
    // survives as text.
    EXPECT_EQ(GbkToWide("\x81 x"), bad + L" x");
    // Wide to multi-byte: a character the code page cannot hold is "?", a non-character U+FFFD in UTF-8.
    EXPECT_EQ(WideToGbk(L"a\U0001F600b"), "a?b");
    EXPECT_EQ(WideToGbk(L"x" + std::wstring(1, static_cast<wchar_t>(0xD800)) + kWide), "x?" + kGbk);
    EXPECT_EQ(WideToUtf8(L"a" + std::wstring(1, static_cast<wchar_t>(0xD800))), "a\xEF\xBF\xBD");
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
    // Between code pages, through wide text.
    EXPECT_EQ(Utf8ToGbk("ok\xE4\xB8"), "ok");
    // 0xFF first becomes U+FFFD in wide text, which GBK cannot hold, so it ends as "?". In the
    // other direction UTF-8 can hold U+FFFD and keeps it as EF BF BD.
    EXPECT_EQ(Utf8ToGbk("\xFF" + kUtf8), "?" + kGbk);
    EXPECT_EQ(GbkToUtf8("\xFF" + kGbk), "\xEF\xBF\xBD" + kUtf8);
    // UTF-16 edges.
    EXPECT_EQ(WideToUtf16(L"a" + std::wstring(1, static_cast<wchar_t>(0x110000))), u"a\xFFFD");
    // A low surrogate without a high one before it is replaced, whereas a high surrogate at the
    // very end is dropped as a cut character.
    EXPECT_EQ(Utf16ToWide(u"a\xDC00"
                          u"b"),
              L"a" + bad + L"b");
    EXPECT_EQ(Utf16ToWide(u"a\xD83D"), L"a");        // cut inside a surrogate pair
    // Bytes 61 62 form the unit 0x6261, low byte first; 63 has no partner and is dropped.
    EXPECT_EQ(Utf16LeBytesToWide("abc"), L"\u6261"); // the odd last byte is a cut unit
}

// Well-formed UTF-8 at the edges of each sequence length gives what the system's converter gives; ill-formed
// sequences that only look like one (overlong forms, surrogates) are not taken as characters.
TEST(Encoding, Utf8ToWideGivesTheConvertersCharacters) {
    const auto converted = [](const std::string& utf8) {
        iconv_t cd = iconv_open("WCHAR_T", "UTF-8");
        // UTF-8 never yields more characters than it has bytes, so this size is enough. iconv
        // counts the room left in bytes, so the unused part is divided by the character size:
        // "a\0b" gets 4 slots, fills 3 and is trimmed to 3.
        std::wstring out(utf8.size() + 1, L'\0');
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size(), outLeft = out.size() * sizeof(wchar_t);
        char* outPtr = reinterpret_cast<char*>(&out[0]);
        EXPECT_NE(iconv(cd, &in, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1));
        iconv_close(cd);
        out.resize(out.size() - outLeft / sizeof(wchar_t));
        return out;
    };
    // The rows sit on the limits of each length: U+007F, U+0080 and U+07FF, then U+0800, U+D7FF,
    // U+E000 and U+FFFF, then U+10000 and U+10FFFF.
    const std::string wellFormed[] = {"",
                                      std::string("a\0b", 3),
                                      "\x7F\xC2\x80\xDF\xBF",
                                      "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
                                      "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                                      "\xEF\xBB\xBFline 1 " + kUtf8};
    for (const std::string& text : wellFormed) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf8ToWide(text), converted(text));
    }
    const wchar_t kBad = 0xFFFD;
    // C0 AF is an overlong "/", so a decoder that only joined the bits would let a slash through.
    // Only the kind of character is checked here, not how many replacements appear.
    for (const char* text : {"\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF0\x80\x80\xAF", "\x80",
                             "a\xE4\xB8"}) {
        SCOPED_TRACE(text);
        const std::wstring wide = Utf8ToWide(text);
        for (wchar_t c : wide) EXPECT_TRUE(c == kBad || c == L'a') << static_cast<unsigned>(c);
    }
}

// Wide text to UTF-8 gives what the system's converter gives, a surrogate or a value beyond U+10FFFF as U+FFFD.
TEST(Encoding, WideToUtf8GivesTheConvertersBytes) {
    const auto converted = [](const std::wstring& wide) {
        iconv_t cd = iconv_open("UTF-8", "WCHAR_T");
        // UTF-8 needs at most 4 bytes for a character, so the output cannot run out of room.
        std::string out(wide.size() * 4 + 1, '\0');
        char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(wide.data()));
        std::size_t inLeft = wide.size() * sizeof(wchar_t), outLeft = out.size();
        char* outPtr = &out[0];
        EXPECT_NE(iconv(cd, &in, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1));
        iconv_close(cd);
        out.resize(out.size() - outLeft);
        return out;
    };
    // Building from numbers allows zeros, surrogates and values beyond U+10FFFF, which a plain
    // wide literal cannot carry.
    const auto w = [](std::initializer_list<std::uint32_t> codes) {
        std::wstring out;
        for (std::uint32_t c : codes) out.push_back(static_cast<wchar_t>(c));
        return out;
    };
    for (const std::wstring& text : {w({}), w({0x61, 0x0, 0x62}), w({0x7F, 0x80, 0x7FF, 0x800}),
                                     w({0xD7FF, 0xE000, 0xFFFD, 0xFFFF}), w({0x10000, 0x10FFFF}), kWide}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(WideToUtf8(text), converted(text));
    }
    EXPECT_EQ(WideToUtf8(w({0x61, 0xD800, 0xDFFF, 0x110000, 0x62})), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST(Encoding, Utf16UnitsCountSurrogatePairs) {
    EXPECT_EQ(Utf16Length(kWide), 4u);
    EXPECT_EQ(Utf16Length(L"a\U0001F600b"), 4u);
    // 0x1F600 - 0x10000 = 0xF600; its upper ten bits 0x3D give D83D and its lower ten bits 0x200
    // give DE00.
    EXPECT_EQ(WideToUtf16(L"\U0001F600"), u"\xD83D\xDE00");
    EXPECT_EQ(Utf16ToWide(u"\xD83D\xDE00"), L"\U0001F600");
    EXPECT_EQ(WideToUtf16LeBytes(L"\u4E2D"), "\x2D\x4E");
}

TEST(Encoding, SystemCodePageIsASetting) {
    EXPECT_EQ(SystemCodePage(), kCodePageGbk);
    SetSystemCodePage(kCodePageUtf8);
    EXPECT_EQ(MultiByteToWideText(kUtf8, kCodePageSystem), kWide);
    // GbkToWide follows the setting too, so with UTF-8 selected it reads UTF-8 despite its name.
    EXPECT_EQ(GbkToWide(kUtf8), kWide);
    // The setting outlives the test, so GBK must be restored or later GBK conversions would
    // misread their input.
    SetSystemCodePage(kCodePageGbk);
    EXPECT_EQ(GbkToWide(kGbk), kWide);
    EXPECT_TRUE(IsGbkLeadByte(0xD6));
    // 0x80 is the euro sign on its own, so it must not take the next byte as a trail.
    EXPECT_FALSE(IsGbkLeadByte(0x80));
    EXPECT_FALSE(IsGbkLeadByte('A'));
}

} // namespace
