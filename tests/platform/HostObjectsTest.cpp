/*
 * Checks key names, the clipboard and the display mode list, which stand in for Windows services
 * and use Windows codes and formats. The clipboard and the mode list are single shared instances,
 * so their tests empty or reconfigure them between steps instead of relying on a fresh object.
 */
#include "platform/Clipboard.h"
#include "platform/DisplayModes.h"
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(VirtualKeys, NamesTranslateToWindowsCodes) {
    struct Case {
        const char* name;
        unsigned code;
    };
    // Letter case does not matter. A single digit names its key, so "7" is 0x37, while "27" is
    // read as a decimal code, 0x1B. Unknown names and codes above 0xFF give 0.
    const Case cases[] = {
        {"Escape", VK_ESCAPE},
        {"esc", VK_ESCAPE},
        {"Enter", VK_RETURN},
        {"RETURN", VK_RETURN},
        {"VK_RETURN", VK_RETURN},
        {"F1", VK_F1},
        {"f12", VK_F12},
        {"F24", VK_F24},
        {"a", 'A'},
        {"Z", 'Z'},
        {"7", '7'},
        {"Numpad0", VK_NUMPAD0},
        {"numpad9", VK_NUMPAD9},
        {"Left", VK_LEFT},
        {"shift", VK_SHIFT},
        {"Ctrl", VK_CONTROL},
        {"Alt", VK_MENU},
        {"PageDown", VK_NEXT},
        {"Space", VK_SPACE},
        {"OEM_3", VK_OEM_3},
        {"`", VK_OEM_3},
        {"0x1B", VK_ESCAPE},
        {"27", VK_ESCAPE},
        {"0X41", 'A'},
        {"", 0},
        {"NoSuchKey", 0},
        {"0x100", 0},
        {"F25", 0},
        {"0xZZ", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromName(c.name), c.code) << c.name;

    // Translating to a name and back must return the same code, whichever of several spellings is
    // chosen as the name.
    for (unsigned code : {0x0Du, 0x1Bu, 0x41u, 0x35u, 0x61u, 0x7Bu, 0xBAu, 0xA2u})
        EXPECT_EQ(VirtualKeyFromName(VirtualKeyName(code)), code) << code;
    EXPECT_EQ(VirtualKeyName(VK_RETURN), "Enter");
    EXPECT_EQ(VirtualKeyName(0xFF), "");
    EXPECT_EQ(VirtualKeyName(5000), "");
}

TEST(Clipboard, HoldsNamedFormatsAndText) {
    Clipboard& clipboard = Clipboard::Instance();
    const unsigned rich = clipboard.RegisterFormat("CF_RICHEDITBOX");
    // Windows numbers registered formats from 0xC000, which keeps them apart from the predefined
    // ones.
    EXPECT_GE(rich, 0xC000u);
    EXPECT_EQ(clipboard.RegisterFormat("cf_richeditbox"), rich);
    EXPECT_NE(clipboard.RegisterFormat("Other"), rich);
    EXPECT_EQ(clipboard.RegisterFormat(""), 0u);

    clipboard.Empty();
    EXPECT_FALSE(clipboard.HasFormat(rich));
    clipboard.SetData(rich, std::string("\x01\x00\x02", 3));
    // SetText fills both the narrow and the Unicode format and leaves the data under the
    // registered format in place.
    clipboard.SetText(L"\u4E2D\u6587 ok \U0001F600");
    std::string bytes;
    ASSERT_TRUE(clipboard.GetData(rich, bytes));
    EXPECT_EQ(bytes, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(clipboard.GetText(), L"\u4E2D\u6587 ok \U0001F600");
    ASSERT_TRUE(clipboard.GetData(kClipboardText, bytes));
    EXPECT_EQ(bytes, "\xD6\xD0\xCE\xC4 ok ?"); // the system code page lacks the last character
    ASSERT_TRUE(clipboard.GetData(kClipboardUnicodeText, bytes));
    EXPECT_EQ(bytes.substr(0, 4), "\x2D\x4E\x87\x65"); // UTF-16 little-endian

    clipboard.Empty();
    // With only narrow text present, GetText converts it from the system code page.
    clipboard.SetData(kClipboardText, "\xD6\xD0");
    EXPECT_EQ(clipboard.GetText(), L"\u4E2D");
    clipboard.Empty();
    EXPECT_EQ(clipboard.GetText(), L"");
    EXPECT_FALSE(clipboard.GetData(rich, bytes));
}

TEST(DisplayModes, ComeFromASetting) {
    DisplayModes& modes = DisplayModes::Instance();
    struct Case {
        std::string modes, levels;
        std::vector<DisplayMode> expectedModes;
        std::vector<unsigned> expectedLevels;
    };
    const std::vector<DisplayMode> defaults = {
        {800, 600, 32}, {1024, 768, 32}, {1280, 720, 32}, {1280, 1024, 32}, {1920, 1080, 32}};
    // In the first row "1024x768" without a depth means 32 bits, so it repeats the first entry and
    // is dropped. In the second, a zero size, a depth of 7 and malformed words are skipped, as are
    // level 99 and the second 2. When no valid entry is left, the defaults apply.
    const Case cases[] = {
        {"1024x768x32, 640X480x16,1024x768", "0,4", {{1024, 768, 32}, {640, 480, 16}}, {0, 4}},
        {"bad,0x0x32,800x600x7,x,1600x900x24", "2,x,99,2", {{1600, 900, 24}}, {2}},
        {"", "", defaults, {0, 2, 4}},
        {"garbage", "-1", defaults, {0, 2, 4}},
    };
    for (const Case& c : cases) {
        // Configure replaces the earlier lists, so nothing carries over from one row to the next.
        modes.Configure(c.modes, c.levels);
        EXPECT_EQ(modes.Modes(), c.expectedModes) << c.modes;
        EXPECT_EQ(modes.MultisampleLevels(), c.expectedLevels) << c.levels;
    }
    modes.SetCurrent({1280, 720, 32});
    EXPECT_EQ(modes.Current(), (DisplayMode{1280, 720, 32}));
    // Leaves the shared instance at a fixed mode; the last row has already brought back the
    // default lists.
    modes.SetCurrent({1024, 768, 32});
}

} // namespace
