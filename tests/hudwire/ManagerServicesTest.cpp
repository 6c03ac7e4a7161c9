/*
 * Exercises the services of the HUD manager: debug log, clipboard, text conversion, font lookup,
 * textures, time, IME state and file reading. The tests call the manager and then look at the
 * effect from the other side where there is one, in the log on disk, the clipboard, the texture
 * device or the registry. Some of that state is shared by the whole process, so the font settings
 * and the clock are put back before their tests end. Several output arguments start with a marker
 * value, which shows whether a call wrote to them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/HUDSystemFonts.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"

namespace {

using ManagerServicesTest = HudFixture;

TEST_F(ManagerServicesTest, DebugLinesEndInOneLineFeedWithinTheLineBuffer) {
    // A client folder no manager has logged to yet.
    platform::PathResolver::Instance().SetClientFolder(PathOf("run"));
    // This text must be gone later: the log is compared as a whole with the lines printed below.
    WriteFile("run/HudDebugMsg.log", "old run\n");
    {
        CHUDManager manager; // the first manager at this log truncates it
        std::vector<std::string> console;
        CHUDEngineHooks hooks;
        hooks.debugPrint = [&](const char* text) { console.push_back(text); };
        manager.SetEngineHooks(hooks);

        // A line keeps at most 510 characters before its line feed. 600 or 511 characters are cut
        // to 510, exactly 510 fit, and 510 that already end in a line feed pass unchanged instead
        // of losing a character or gaining a second line feed.
        const struct {
            std::string text;
            std::string line;
        } cases[] = {
            {"plain", "plain\n"},
            {"ends in a line feed\n", "ends in a line feed\n"},
            {"", "\n"},
            {std::string(600, 'x'), std::string(510, 'x') + "\n"},
            {std::string(511, 'y'), std::string(510, 'y') + "\n"},
            {std::string(510, 'z'), std::string(510, 'z') + "\n"},
            {std::string(510, 'w') + "\n", std::string(510, 'w') + "\n"},
        };
        std::string log;
        for (const auto& c : cases) {
            console.clear();
            manager.DebugPrintLine(c.text);
            ASSERT_EQ(console.size(), 1u);
            EXPECT_EQ(console[0], c.line) << c.text.size();
            log += c.line;
        }
        console.clear();
        manager.DebugPrintf("Load %s failed (%d)%%", "a.xml", 7);
        manager.DebugPrintf("%s and %d", 5); // mismatched arguments print nothing for themselves
        EXPECT_EQ(console, (std::vector<std::string>{"Load a.xml failed (7)%\n", " and \n"}));
        log += "Load a.xml failed (7)%\n and \n";
        EXPECT_EQ(ReadFile("run/HudDebugMsg.log"), log);
    }
    // A later manager of the process appends to the same log.
    CHUDManager second;
    second.DebugPrintLine("again");
    // The first line is still the first manager's, so the second one did not truncate the log.
    const std::string log = ReadFile("run/HudDebugMsg.log");
    EXPECT_EQ(log.substr(0, 6), "plain\n");
    EXPECT_EQ(log.substr(log.size() - 6), "again\n");
}

TEST_F(ManagerServicesTest, ClipboardCarriesUnicodeTextUpToItsFirstNul) {
    CHUDManager& manager = CHUDManager_Instance();
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    std::wstring out = L"kept";

    // Nothing on the clipboard, or only code-page text: nothing is pasted and the answer is 0.
    EXPECT_EQ(manager.PasteFromClipboard(out), 0);
    // A paste reads the Unicode format alone and does not convert code-page text.
    clipboard.SetData(platform::kClipboardText, "ansi");
    EXPECT_EQ(manager.PasteFromClipboard(out), 0);
    EXPECT_EQ(out, L"kept");
    // Unicode text that is empty (no bytes, only the terminator, a NUL first, a lone byte) is still text:
    // the answer is 1 and the output becomes empty.
    for (const std::string& empty : {std::string(), std::string(2, '\0'), std::string("\0\0a\0", 4), std::string("a")}) {
        // Set again in each pass, so an empty result proves that the call cleared the output.
        out = L"kept";
        clipboard.SetData(platform::kClipboardUnicodeText, empty);
        EXPECT_EQ(manager.PasteFromClipboard(out), 1) << empty.size() << " bytes";
        EXPECT_EQ(out, L"") << empty.size() << " bytes";
    }

    // A block with a NUL inside: the text ends there.
    clipboard.SetData(platform::kClipboardUnicodeText, platform::WideToUtf16LeBytes(std::wstring(L"ab\0cd", 5)));
    EXPECT_EQ(manager.PasteFromClipboard(out), 1);
    EXPECT_EQ(out, L"ab");

    // The last character lies beyond U+FFFF and takes two UTF-16 units in the block, so the round
    // trip also covers surrogate pairs. The tail after the NUL must not come back.
    const std::wstring copied = L"\x4E2D\x6587 text \U0001F600";
    manager.CopyToClipboard(copied + std::wstring(L"\0tail", 5));
    EXPECT_FALSE(clipboard.HasFormat(clipboard.RegisterFormat("CF_RICHEDITBOX")));
    EXPECT_TRUE(clipboard.HasFormat(platform::kClipboardText));
    EXPECT_EQ(manager.PasteFromClipboard(out), 1);
    EXPECT_EQ(out, copied);
}

TEST_F(ManagerServicesTest, WideTextHelpers) {
    // Replaced text is not searched again: "aaa" with a to aa gives six letters and ends, although
    // each replacement contains the searched letter. An empty search text, or one longer than the
    // text, changes nothing.
    const struct {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* result;
    } replaces[] = {
        {L"aaa", L"a", L"aa", L"aaaaaa"}, {L"a\r\nb\r\n", L"\r\n", L"\n", L"a\nb\n"},
        {L"abcabc", L"bc", L"", L"aa"},   {L"abc", L"", L"x", L"abc"},
        {L"abc", L"abcd", L"x", L"abc"},
    };
    for (const auto& r : replaces) {
        std::wstring text = r.text;
        ReplaceAllW(text, r.from, r.to);
        EXPECT_EQ(text, r.result) << static_cast<const void*>(r.text);
    }

    // Only A to Z change. The accented and the Greek capital stay, and so do '[' and '@', the
    // direct neighbours of Z and A in ASCII, which a range wrong by one would catch.
    std::wstring mixed = L"ABC xyz \x00C4\x0391 [Z]@";
    CHUDManager::LowercaseW(mixed);
    EXPECT_EQ(mixed, L"abc xyz \x00C4\x0391 [z]@");

    std::wstring wide = L"x";
    std::string narrow = "x";
    // The literal is split because a hex escape takes every hex digit that follows: "\xAD" and "a"
    // in one piece would be read as a single, too large escape.
    EXPECT_EQ(CHUDManager::Utf8ToWide("\xE4\xB8\xAD"
                                      "a",
                                      wide),
              1);
    EXPECT_EQ(wide,
              L"\x4E2D"
              L"a");
    // With false the bytes are read in the system code page, here one where D6 D0 is U+4E2D, as in
    // GBK; the same character takes three bytes in UTF-8.
    EXPECT_EQ(CHUDManager::MultiByteToWide("\xD6\xD0"
                                           "a",
                                           wide, false),
              1); // system code page
    EXPECT_EQ(wide,
              L"\x4E2D"
              L"a");
    EXPECT_EQ(CHUDManager::WideToMultiByte(L"\x4E2D"
                                           L"a",
                                           narrow, false),
              1);
    EXPECT_EQ(narrow,
              "\xD6\xD0"
              "a");
    EXPECT_EQ(CHUDManager::WideToMultiByte(L"\x4E2D"
                                           L"a",
                                           narrow, true),
              1);
    EXPECT_EQ(narrow,
              "\xE4\xB8\xAD"
              "a");
    // Each bad byte becomes one U+FFFD, and the answer is still 1.
    EXPECT_EQ(CHUDManager::Utf8ToWide("\xFF\xFE", wide), 1); // bytes that start no sequence
    EXPECT_EQ(wide, L"\uFFFD\uFFFD");
    wide = L"x";
    EXPECT_EQ(CHUDManager::Utf8ToWide(nullptr, wide), 1);
    EXPECT_EQ(wide, L"");
}

TEST_F(ManagerServicesTest, FontPathsComeFromTheSystemFontsFolder) {
    // Fonts folder and default font outlive this test, so both are saved here and restored at the
    // end.
    const std::string previousFolder = HUDSystemFonts::FontsFolder();
    const std::string previousDefault = CHUDManager_Instance().GetDefaultFontName();
    HUDSystemFonts::SetFontsFolder(PathOf("fonts"));
    WriteFile("fonts/simhei.ttf", "font");
    WriteFile("fonts/cjk/Simsun.ttc", "font");
    CHUDManager& manager = CHUDManager_Instance();
    manager.Init(1024, 768, "Simsun.ttc");

    // Only the name after the last slash of either kind counts, and its case does not. A missing
    // font answers 0 but still writes the path where it would lie; a path without a file name
    // leaves the output alone.
    const struct {
        const char* file;
        int answer;
        std::string out;
    } cases[] = {
        {"C:/Windows/Fonts/simhei.ttf", 1, PathOf("fonts/simhei.ttf")},
        {"Fonts\\SIMHEI.TTF", 1, PathOf("fonts/simhei.ttf")},
        {"missing.ttf", 0, PathOf("fonts") + "/missing.ttf"},
        {"C:\\Windows\\Fonts\\", 0, "unchanged"},
    };
    for (const auto& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(manager.FindSystemFont(out, c.file), c.answer) << c.file;
        EXPECT_EQ(out, c.out) << c.file;
    }
    // The path is appended to what the string holds, while FindSystemFont replaces it. The file is
    // found although it lies in a subfolder.
    std::string path = "prefix:";
    EXPECT_EQ(manager.GetDefaultFontPath(path), 1);
    EXPECT_EQ(path, "prefix:" + PathOf("fonts/cjk/Simsun.ttc"));

    manager.Init(1024, 768, previousDefault.c_str());
    HUDSystemFonts::SetFontsFolder(previousFolder);
}

TEST_F(ManagerServicesTest, TexturesGoThroughTheDeviceAndTheRegistry) {
    CHUDManager& manager = CHUDManager_Instance();
    CHUDTextureRegistry& registry = CHUDTextureRegistry_Instance();
    // The device knows a file once it has a size; Missing.tga gets none, so loading it gives 0.
    device_.SetFileSize("Tex\\Icon.tga", 64, 32);

    const HUDTexture loaded = manager.LoadTexture("Tex\\Icon.tga");
    ASSERT_NE(loaded, 0u);
    EXPECT_NE(registry.Find("tex\\icon.tga"), nullptr);
    EXPECT_EQ(manager.GetTextureSize(loaded), HUD_SIZE(64, 32));
    EXPECT_EQ(manager.LoadTexture("Tex\\Missing.tga"), 0u);
    EXPECT_EQ(manager.GetTextureSize(0), HUD_SIZE(0, 0));

    // Kind 1 takes four bytes a texel and kind 2 two. Other kinds give no texture and must leave
    // no entry in the registry.
    const struct {
        int kind;
        bool made;
        int bytesPerTexel;
    } kinds[] = {{1, true, 4}, {2, true, 2}, {0, false, 0}, {3, false, 0}};
    for (const auto& k : kinds) {
        const int before = registry.TextureCount();
        const HUDTexture texture = manager.CreateTexture({16, 8, 0, k.kind});
        EXPECT_EQ(texture != 0, k.made) << k.kind;
        EXPECT_EQ(registry.TextureCount(), before + (k.made ? 1 : 0)) << k.kind;
        if (texture) {
            EXPECT_EQ(device_.BytesPerTexel(texture), k.bytesPerTexel);
        }
    }

    // Lock and unlock: texels written between them land in the texture.
    const std::uint16_t texels[4] = {1, 2, 3, 4};
    const HUDTexture page = manager.CreateTexture({2, 2, 0, 2}, texels);
    // QueryTexture maps the texture and hands out its texels; QueryTextureFormat, called below,
    // ends the mapping.
    auto* locked = static_cast<std::uint16_t*>(manager.QueryTexture(page));
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(device_.IsMapped(page));
    EXPECT_EQ(locked[3], 4);
    locked[0] = 0xF00F;
    manager.QueryTextureFormat(page);
    EXPECT_FALSE(device_.IsMapped(page));
    // The device keeps bytes, so the first one is the low byte of 0xF00F.
    EXPECT_EQ((*device_.Texels(page))[0], 0x0F);
    EXPECT_EQ(manager.QueryTexture(0), nullptr);

    manager.ReleaseTexture(loaded);
    EXPECT_FALSE(device_.Exists(loaded));
    EXPECT_EQ(registry.Find("tex\\icon.tga"), nullptr);
}

TEST_F(ManagerServicesTest, TimeIMEAndFilesThroughTheManager) {
    CHUDManager& manager = CHUDManager_Instance();
    // The clock counts milliseconds and GetTime answers in seconds: 2500 gives 2.5. An engine time
    // hook, once set, takes precedence over the clock.
    platform::SteppedClock clock(2500);
    platform::SetClock(&clock);
    EXPECT_FLOAT_EQ(manager.GetTime(), 2.5f);
    CHUDEngineHooks hooks;
    hooks.engineTime = [] { return 7.25f; };
    manager.SetEngineHooks(hooks);
    EXPECT_FLOAT_EQ(manager.GetTime(), 7.25f);
    // The clock is a local variable, so the shared pointer to it must be cleared before the test
    // returns.
    platform::SetClock(nullptr);

    // Enabling without a context is not remembered: the context created next starts disabled.
    manager.EnableIME(true);
    manager.CreateIMEContext();
    EXPECT_TRUE(manager.HasIMEContext());
    EXPECT_FALSE(manager.IsIMEEnabled());
    EXPECT_EQ(manager.EnableIME(true), 1);
    EXPECT_TRUE(manager.IsIMEEnabled());
    EXPECT_EQ(manager.EnableIME(false), 1);
    EXPECT_FALSE(manager.IsIMEEnabled());

    // Twelve bytes: seven of markup, a NUL and four more. The text read stops at the NUL, while
    // the buffer read returns all twelve.
    WriteFile("HUD/Layout/Login.xml", std::string("<Root/>\0junk", 12));
    std::string text;
    EXPECT_EQ(manager.ReadHUDFile("hud\\layout\\LOGIN.xml", text), 1);
    EXPECT_EQ(text, "<Root/>");
    std::vector<std::uint8_t> buffer;
    std::size_t size = 99;
    EXPECT_EQ(manager.ReadHUDFileBuffer("HUD\\Layout\\Login.xml", buffer, size), 1);
    EXPECT_EQ(size, 12u);
    // A failed read sets the size to 0 instead of leaving the 12 of the read before, and logs the
    // path as it was given.
    EXPECT_EQ(manager.ReadHUDFileBuffer("HUD\\Missing.xml", buffer, size), 0);
    EXPECT_EQ(size, 0u);
    EXPECT_NE(ReadFile("HudDebugMsg.log").find("Error, Open File Failed HUD\\Missing.xml\n"), std::string::npos);
}

} // namespace
