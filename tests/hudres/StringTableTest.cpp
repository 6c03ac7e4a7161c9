/*
 * Exercises the HUD's string table, its resource id table and the duration texts built from string
 * table entries. The string table is one instance for the whole process, so loads add to what
 * earlier tests left there, and the first text of a key stays until Clear is called. The tests
 * therefore use keys of their own, work out expected texts from the current table, or clear it
 * before loading. Lookups hand out references into the table, which is why several checks compare
 * addresses and not just contents.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDStringTable.h"

namespace {

using StringTableTest = HudFixture;

// The literals double each backslash for C++. A pair is consumed as a unit from left to right, so
// a doubled backslash followed by n gives one backslash and the letter n, not a line feed. A lone
// backslash at the end, or before another letter, stays as it is.
TEST(HUDStringTableUnescape, OnlyLineFeedAndBackslashAreEscapes) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"a\\nb", L"a\nb"},  {L"x\\\\y", L"x\\y"}, {L"\\%d", L"\\%d"}, {L"tab\\t", L"tab\\t"},
        {L"end\\", L"end\\"}, {L"\\\\n", L"\\n"},   {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(HUDStringTable::Unescape(c.in), c.out) << c.in;
}

TEST_F(StringTableTest, LoadsKeysFirstTextWinsAndMissingKeysShareOneEmptyText) {
    // The file itself holds a backslash and an n after the UTF-8 characters, and loading turns
    // them into a line feed. The entry without an id does not make the load fail.
    WriteFile("HUD/Strings.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<StringTable>\n"
              "  <String id=\"ST_HELLO\" data=\"\xE4\xBD\xA0\xE5\xA5\xBD\\nworld\"/>\n"
              "  <String id=\"ST_HELLO\" data=\"second\"/>\n"
              "  <String id=\"ST_NODATA\"/>\n"
              "  <String data=\"no id\"/>\n"
              "</StringTable>\n");
    ASSERT_EQ(LoadHUDStringTable("HUD\\Strings.xml"), 1);

    const std::wstring& hello = GetHUDString("ST_HELLO");
    EXPECT_EQ(hello, L"\u4F60\u597D\nworld");
    EXPECT_EQ(&GetHUDStringA("ST_HELLO"), &hello);

    EXPECT_TRUE(GetHUDString("ST_NODATA").empty());
    // A key that is present without data has its own empty text, so its address differs from the
    // one shared by unknown and null keys.
    EXPECT_NE(&GetHUDString("ST_NODATA"), &GetHUDString("ST_UNKNOWN"));
    EXPECT_EQ(&GetHUDString("ST_UNKNOWN"), &GetHUDString("ST_OTHER_UNKNOWN"));
    EXPECT_EQ(&GetHUDString(nullptr), &GetHUDString("ST_UNKNOWN"));

    // References stay valid while the table grows.
    std::string more = "<StringTable>";
    // Enough entries to make the storage grow repeatedly; a container that moves its elements when
    // it grows would leave the reference in hello dangling.
    for (int i = 0; i < 2000; ++i) more += "<String id=\"ST_GROW_" + std::to_string(i) + "\" data=\"x\"/>";
    more += "</StringTable>";
    EXPECT_EQ(HUDStringTable::Instance().LoadFromText(more), 1);
    EXPECT_EQ(&GetHUDString("ST_HELLO"), &hello);
    EXPECT_EQ(hello, L"\u4F60\u597D\nworld");
}

TEST_F(StringTableTest, UnreadableOrRootlessFilesAnswerZero) {
    WriteFile("HUD/NoRoot.xml", "<Other><String id=\"ST_NOROOT\" data=\"x\"/></Other>");
    WriteFile("HUD/Broken.xml", "<StringTable><String id=\"ST_BROKEN\" data=\"x\">");
    WriteFile("HUD/Empty.xml", "<StringTable/>");
    EXPECT_EQ(LoadHUDStringTable("HUD\\Missing.xml"), 0);
    EXPECT_EQ(LoadHUDStringTable("HUD\\NoRoot.xml"), 0);
    EXPECT_EQ(LoadHUDStringTable("HUD\\Broken.xml"), 0);
    // The result 1 tells that the file was read and had the right root, not how many entries it
    // held, so an empty table succeeds too.
    EXPECT_EQ(LoadHUDStringTable("hud/empty.XML"), 1);
    EXPECT_TRUE(GetHUDString("ST_NOROOT").empty());
    EXPECT_NE(ReadFile("HudDebugMsg.log").find("Error, Open File Failed HUD\\Missing.xml\n"), std::string::npos);
}

TEST_F(StringTableTest, ResourceIdsByNameWithFirstValueAndUnparsableSkipped) {
    WriteFile("HUD/Ids.xml",
              "<ResIDTable>"
              "<Int id=\"RID_A\" value=\"12\"/>"
              "<Int id=\"RID_A\" value=\"13\"/>"
              "<Int id=\"RID_NEG\" value=\"-7\"/>"
              "<Int id=\"RID_BAD\" value=\"abc\"/>"
              "<Int id=\"RID_NOVALUE\"/>"
              "<Int value=\"5\"/>"
              "</ResIDTable>");
    ASSERT_EQ(LoadHUDResIDTable("HUD\\Ids.xml"), 1);
    EXPECT_EQ(GetHUDResID("RID_A"), 12);
    EXPECT_EQ(GetHUDResID("RID_NEG"), -7);
    // An id whose value is missing or not a number gives the same -1 as an unknown id, and such
    // entries do not make the load fail.
    EXPECT_EQ(GetHUDResID("RID_BAD"), -1);
    EXPECT_EQ(GetHUDResID("RID_NOVALUE"), -1);
    EXPECT_EQ(GetHUDResID("RID_UNKNOWN"), -1);
    EXPECT_EQ(LoadHUDResIDTable("HUD\\Strings.xml"), 0);
}

TEST(HUDDurationText, UnitsFollowTheirCountsWithoutSpaces) {
    // The unit texts are whatever the process's table holds (the first load of a key wins).
    HUDStringTable::Instance().LoadFromText(
        "<StringTable>"
        "<String id=\"IDS_TIME_DAY\" data=\"d\"/><String id=\"IDS_TIME_HOUR\" data=\"h\"/>"
        "<String id=\"IDS_TIME_MINUTE\" data=\"m\"/><String id=\"IDS_TIME_SECOND\" data=\"s\"/>"
        "<String id=\"DUR_PERCENT\" data=\"%s%d\"/>"
        "<String id=\"DUR_LONG_UNIT\" data=\"" +
        std::string(400, 'u') +
        "\"/>"
        "</StringTable>");
    // "1h2m" with each unit letter standing for its unit text.
    auto expand = [](const std::wstring& pattern) {
        std::wstring out;
        // Letters become the table's current unit texts and other characters, here the digits,
        // pass through unchanged.
        for (wchar_t c : pattern) {
            switch (c) {
                case L'd':
                    out += GetHUDString("IDS_TIME_DAY");
                    break;
                case L'h':
                    out += GetHUDString("IDS_TIME_HOUR");
                    break;
                case L'm':
                    out += GetHUDString("IDS_TIME_MINUTE");
                    break;
                case L's':
                    out += GetHUDString("IDS_TIME_SECOND");
                    break;
                default:
                    out += c;
            }
        }
        return out;
    };
    const std::int64_t day = 86400, hour = 3600, minute = 60;
    // The finest unit counts from 0 for days to 3 for seconds, and anything smaller is dropped.
    // 3725 is 3600 + 2 * 60 + 5, hence 1h2m5s. Units with a count of zero are left out, so 59
    // seconds down to minutes gives an empty text, as do zero and negative durations.
    struct Case {
        std::int64_t seconds;
        int finest;
        const wchar_t* text;
    } cases[] = {
        {3725, 3, L"1h2m5s"},
        {59, 2, L""},
        {0, 3, L""},
        {-3725, 3, L""},
        {day + 5, 3, L"1d5s"},
        {day + hour + minute + 1, 0, L"1d"},
        {2 * day + 3 * hour, 1, L"2d3h"},
        {400LL * day, 2, L"400d"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDuration(c.seconds, c.finest), expand(c.text)) << c.seconds;

    // Here the number limits how many units are shown, from the largest down. Zero units do not
    // use up a place: a day, a minute and a second with a limit of 2 give 1d1m. A limit of 0 still
    // shows one unit, and 9 shows all four.
    struct Largest {
        std::int64_t seconds;
        int most;
        const wchar_t* text;
    } largest[] = {
        {day + hour + minute + 1, 2, L"1d1h"},
        {day + minute + 1, 2, L"1d1m"},
        {hour + 1, 0, L"1h"},
        {day + hour + minute + 1, 9, L"1d1h1m1s"},
        {-5, 4, L""},
    };
    for (const Largest& c : largest) EXPECT_EQ(FormatDurationLargest(c.seconds, c.most), expand(c.text)) << c.seconds;

    // Unit texts are arguments, never formats, and a long one is never cut.
    EXPECT_EQ(FormatDurationUnits(5, 1, "", "", "", "DUR_PERCENT"), L"5%s%d");
    // The keys run from day to second, so the long text in first place follows the count of days
    // and the result is 401 characters.
    EXPECT_EQ(FormatDurationUnits(2 * day, 1, "DUR_LONG_UNIT", "", "", ""), L"2" + std::wstring(400, L'u'));
}

TEST(HUDDurationText, UnitTextsComeFromTheTableLoadedNow) {
    // The HUD's resources clear the table when they go; a HUD made again in the same process loads it anew,
    // and durations must read the new texts, not the freed ones.
    auto load = [](const char* day, const char* hour) {
        // Without the clear the first texts would win, and the second load would change nothing.
        HUDStringTable::Instance().Clear();
        HUDStringTable::Instance().LoadFromText(std::string("<StringTable><String id=\"IDS_TIME_DAY\" data=\"") + day +
                                                "\"/><String id=\"IDS_TIME_HOUR\" data=\"" + hour +
                                                "\"/></StringTable>");
    };
    load("day", "hour");
    EXPECT_EQ(FormatDuration(86400 + 3600, 1), L"1day1hour");
    load("D", "H");
    // The same duration is formatted again under the same keys, so unit texts remembered from the
    // first call would show up here as 1day1hour.
    EXPECT_EQ(FormatDuration(86400 + 3600, 1), L"1D1H");
    // Leaves no made-up unit texts behind for tests that run later in the same process.
    HUDStringTable::Instance().Clear();
}

} // namespace
