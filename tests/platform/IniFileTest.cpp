/*
 * Checks reading and writing of INI files through the GetPrivateProfile and WritePrivateProfile
 * functions and the IniFile class. The read tests put one awkward text into a fresh temporary
 * folder and look up values, lists and integers by absolute path. The write test passes bare names
 * instead, so it points the shared PathResolver at its temporary folder first and puts the old
 * folder back last. Written files are compared whole, so untouched lines, blank lines and line
 * ends count too.
 */
#include "platform/IniFile.h"

#include "common/TempFolder.h"
#include "platform/PathResolver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Each line holds a quirk the readers must cope with: a byte order mark before a comment, blanks
// around names and values, quotes, an empty value, a line without '=', a repeated key, and a
// section that comes back in another case.
const char* const kIni =
    "\xEF\xBB\xBF; settings\r\n"
    "[Display]\r\n"
    "Width = 1024  \r\n"
    "  height=768\r\n"
    "Title=\"  My Client \"\r\n"
    "Empty=\r\n"
    "Hex=0x1F\r\n"
    "Neg= -12abc\r\n"
    "NoEquals\r\n"
    "[ net ]\r\n"
    "Server=10.0.0.1:7000\r\n"
    "server=ignored\r\n"
    "[display]\r\n"
    "Depth=32\r\n";

// The buffer starts full of '#' and is cut by the returned count, not at the first zero. Zeros
// inside a list of names therefore survive, and a count that is too large shows up as stray
// characters.
std::string Read(const char* section, const char* key, const char* def, std::size_t size, const std::string& file,
                 std::size_t* count = nullptr) {
    std::string buffer(size, '#');
    const std::size_t n = GetPrivateProfileStringA(section, key, def, &buffer[0], size, file);
    if (count) *count = n;
    return std::string(buffer.data(), n);
}

TEST(IniFile, ReadsLikeTheProfileReader) {
    TempFolder tmp;
    const std::string file = tmp.Write("Config.ini", kIni);
    struct Case {
        const char *section, *key, *def;
        std::size_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"Display", "Width", "x", 64, "1024"},
        {"DISPLAY", "HEIGHT", "x", 64, "768"},         // case-insensitive sections and keys
        {"display", "title", "x", 64, "  My Client "}, // one pair of quotes removed
        {"Display", "Empty", "x", 64, ""},
        {"Display", "Depth", "x", 64, "32"},         // a repeated section adds to the first
        {"net", "Server", "x", 64, "10.0.0.1:7000"}, // blanks inside the brackets are trimmed
        {"Net", "SERVER", "x", 64, "10.0.0.1:7000"}, // the first of repeated keys wins
        {"Display", "NoEquals", "def", 64, "def"},
        {"Display", "Missing", "fallback  ", 64, "fallback"}, // the default loses trailing blanks
        {"Display", "Missing", nullptr, 64, ""},
        {"Nowhere", "Width", "d", 64, "d"},
        {"Display", "Width", "x", 3, "10"}, // cut to size - 1
        {"Display", "Width", "x", 1, ""},
    };
    for (const Case& c : cases) {
        std::size_t count = 0;
        EXPECT_EQ(Read(c.section, c.key, c.def, c.size, file, &count), c.expected) << c.key;
        // The count leaves out the closing zero: "1024" gives 4, and "10", cut by a size of 3,
        // gives 2.
        EXPECT_EQ(count, c.expected.size());
    }
    EXPECT_EQ(Read("Display", "Width", "none", 64, tmp.Path() + "/missing.ini"), "none");
    EXPECT_EQ(GetPrivateProfileStringA("Display", "Width", "", nullptr, 0, file), 0u);
}

TEST(IniFile, ListsSectionsAndKeysDoublyTerminated) {
    TempFolder tmp;
    const std::string file = tmp.Write("Config.ini", kIni);
    // "Display", a zero, "net" and a zero make 7 + 1 + 3 + 1 = 12: the count takes in the zero
    // after each name but not the extra one that ends the list. The second [display] is not listed
    // again.
    EXPECT_EQ(Read(nullptr, nullptr, "", 64, file), std::string("Display\0net\0", 12));
    EXPECT_EQ(Read("net", nullptr, "", 64, file), std::string("Server\0", 7));
    std::string buffer(8, '#');
    // A list that does not fit is cut to size - 2, here 8 - 2 = 6, so that both closing zeros
    // still have room.
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", &buffer[0], buffer.size(), file), 6u);
    EXPECT_EQ(buffer, std::string("Displa\0\0", 8));
    EXPECT_EQ(Read("Nowhere", nullptr, "", 4, file), "");
}

TEST(IniFile, ReadsIntegers) {
    TempFolder tmp;
    const std::string file = tmp.Write("Config.ini", kIni);
    struct Case {
        const char* key;
        int def, expected;
    };
    // "0x1F" is read as hexadecimal, 16 + 15 = 31, and "-12abc" stops at the first character that
    // is no digit. Text without a number gives 0, not the default; an empty or missing value gives
    // the default.
    const Case cases[] = {{"Width", 0, 1024}, {"Hex", 0, 31},  {"Neg", 0, -12},
                          {"Title", 5, 0},    {"Empty", 7, 7}, {"Missing", 9, 9}};
    for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileIntA("display", c.key, c.def, file), c.expected) << c.key;
}

TEST(IniFile, WritesKeepOtherLinesAndReplaceTheFile) {
    TempFolder tmp;
    PathResolver& resolver = PathResolver::Instance();
    const std::string saved = resolver.ClientFolder();
    resolver.SetClientFolder(tmp.Path());
    tmp.Write("Game.ini", "; keep me\n[Main]\nName=old\n\n[Other]\nA=1\n");

    // Both the file and the key are found whatever their case, and the file keeps its own spelling
    // "Name".
    EXPECT_TRUE(WritePrivateProfileStringA("main", "NAME", "new", "game.INI"));
    EXPECT_TRUE(WritePrivateProfileStringA("Main", "Added", "2", "Game.ini"));
    // A null value removes the key's line but leaves its section.
    EXPECT_TRUE(WritePrivateProfileStringA("Other", "A", nullptr, "Game.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Fresh", "K", "v", "Game.ini"));
    // A line break in a value would put a second line into the file, so the write is refused.
    EXPECT_FALSE(WritePrivateProfileStringA("Main", "Bad", "a\nb", "Game.ini"));
    std::string text;
    ASSERT_TRUE(ReadWholeFile("Game.ini", text));
    // "Added" goes after the section's last key, ahead of the blank line. A new section gets a
    // blank line before it, and the file keeps its bare "\n" line ends.
    EXPECT_EQ(text, "; keep me\n[Main]\nName=new\nAdded=2\n\n[Other]\n\n[Fresh]\nK=v\n");

    // With a null key the whole section goes, along with the blank line after it.
    EXPECT_TRUE(WritePrivateProfileStringA("other", nullptr, nullptr, "Game.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("New", "Key", "value", "Sub\\New.ini"));
    ASSERT_TRUE(ReadWholeFile("Game.ini", text));
    EXPECT_EQ(text, "; keep me\n[Main]\nName=new\nAdded=2\n\n[Fresh]\nK=v\n");
    ASSERT_TRUE(ReadWholeFile("sub\\new.ini", text));
    // A file made from nothing gets "\r\n" line ends and no blank line before its first section;
    // its folder is made as well.
    EXPECT_EQ(text, "[New]\r\nKey=value\r\n");

    IniFile ini;
    ASSERT_TRUE(ini.Load("Game.ini"));
    EXPECT_EQ(ini.Get("MAIN", "added"), "2");
    EXPECT_EQ(ini.Get("Main", "none", "d"), "d");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Main", "Fresh"}));
    EXPECT_EQ(ini.Keys("main"), (std::vector<std::string>{"Name", "Added"}));
    // A failed load also drops what the object held from the load before.
    EXPECT_FALSE(ini.Load("none.ini"));
    EXPECT_TRUE(ini.Sections().empty());
    resolver.SetClientFolder(saved);
}

} // namespace
