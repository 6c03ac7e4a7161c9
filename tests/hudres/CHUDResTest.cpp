#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetTypes.h"
#include "platform/Clock.h"

namespace {

class CHUDResTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CopyFixture();
    }

    // A resource file whose style files are the fixture's except the one named.
    void WriteResFile(const std::string& element, const std::string& file) {
        std::string xml = "<Root>";
        for (const char* e : {"StringTable", "StringResID", "ColorStyle", "BGStyle", "SplitStyle", "FontStyle"}) {
            if (element == e) {
                if (!file.empty()) xml += "<" + element + " " + file + "/>";
                continue;
            }
            const std::string name = std::string(e) == "StringResID" ? "ResID" : e;
            xml += std::string("<") + e + " xmlfile=\"HUD\\" + name + ".xml\"/>";
        }
        WriteFile("HUD/Test.xml", xml + "</Root>");
    }
};

TEST_F(CHUDResTest, LoadsTheTreeAndLooksStylesUpWithDefaults) {
    CHUDRes res;
    ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
    EXPECT_EQ(GetHUDString("FIX_TWO_LINES"), L"\u7B2C\u4E00\u884C\n\u7B2C\u4E8C\u884C");
    ASSERT_EQ(res.InitRes(), 1);
    EXPECT_EQ(res.InitRes(), 1);
    EXPECT_EQ(GetHUDResID("FIX_PIC_WARRIOR"), 101);

    // Colours: the first of two styles with one id stays; an unreadable state colour takes Normal's;
    // a block without a readable Normal colour is a copy of block 1.
    const CHUDColorStyle* colors = res.GetColorStyle(1);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->colors[0][0], 0xFF00FF00u);
    EXPECT_EQ(colors->colors[0][1], 0xFF00FF00u);
    EXPECT_EQ(colors->colors[0][2], 0xFF0000FFu);
    EXPECT_EQ(colors->colors[0][3], 0xFF00FF00u);
    for (int s = 0; s < kHUDStateCount; ++s) EXPECT_EQ(colors->colors[1][s], colors->colors[0][s]) << s;
    EXPECT_EQ(colors->colors[2][6], 0xFFABCDEFu);
    EXPECT_EQ(colors->colors[5][2], 0xFF0000FFu);
    EXPECT_EQ(res.GetColor(1), 0xFF00FF00u);
    EXPECT_EQ(res.GetColor(77), 0xFFFFFFFFu);
    EXPECT_EQ(res.GetColorStyle(10000), res.GetColorStyle(77));

    // Backgrounds: an incomplete state copies Normal; an item whose texture fails copies item 1.
    const CHUDBGStyle* bg = res.GetBGStyle(10000);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->items[0][1].x, 32);
    EXPECT_EQ(bg->items[0][2].x, 0);
    EXPECT_FLOAT_EQ(bg->items[0][1].u, 32.5f / 128);
    EXPECT_FLOAT_EQ(bg->items[0][1].dv, 0.5f);
    EXPECT_NE(bg->items[0][0].texture, 0u);
    EXPECT_EQ(bg->items[1][0].texture, bg->items[0][0].texture);
    EXPECT_EQ(bg->items[1][0].width, 32);
    EXPECT_EQ(res.GetBGStyle(20), bg); // dynamic styles are not background styles

    // Splits: pieces relative to the first; a missing state is Normal with the same texture.
    const CHUDSplitStyle* split = res.GetSplitStyle(12345);
    ASSERT_EQ(split, res.GetSplitStyle(10000));
    EXPECT_EQ(split->states[0][0].x, 0);
    EXPECT_EQ(split->states[0][8].x, 12);
    EXPECT_EQ(split->states[0][8].y, 12);
    EXPECT_FLOAT_EQ(split->states[0][8].u, 22.5f / 64);
    EXPECT_EQ(split->states[1][2].x, 12);
    EXPECT_FLOAT_EQ(split->states[1][0].u, 40.5f / 64);
    EXPECT_EQ(split->states[2][8].x, split->states[0][8].x);
    EXPECT_EQ(split->states[2][8].texture, split->states[0][8].texture);

    // Fonts: sizes bucketed; one font per (path, size, italic, bold), the first render mode kept.
    struct FontCase {
        int id;
        int size;
        bool bold, italic;
        std::uint8_t styleMode, fontMode;
    } fonts[] = {{10000, 12, false, false, 0, 0},
                 {1, 14, false, false, 0, 0},
                 {2, 14, false, false, 2, 0},
                 {3, 20, true, false, 0, 0},
                 {4, 20, true, true, 0, 0}};
    for (const FontCase& f : fonts) {
        const CHUDFontStyle* style = res.GetFontStyle(f.id);
        ASSERT_NE(style, nullptr) << f.id;
        ASSERT_NE(style->font, nullptr) << f.id;
        EXPECT_EQ(style->font->GetSize(), f.size) << f.id;
        EXPECT_EQ(style->font->IsBold(), f.bold) << f.id;
        EXPECT_EQ(style->font->IsItalic(), f.italic) << f.id;
        EXPECT_EQ(style->renderMode, f.styleMode) << f.id;
        EXPECT_EQ(style->font->GetRenderMode(), f.fontMode) << f.id;
    }
    EXPECT_EQ(res.GetFontStyle(1)->font, res.GetFontStyle(2)->font);
    EXPECT_EQ(res.GetFontStyle(1)->shadow, 1);
    EXPECT_EQ(res.GetFontStyle(1)->shadowOffset, HUD_POSITION(1, 2));
    EXPECT_EQ(res.GetFontStyle(2)->outline, 1);
    EXPECT_EQ(res.GetFonts().size(), 4u);
    EXPECT_EQ(res.GetFontStyle(99), res.GetFontStyle(10000));
}

TEST(CHUDResFontSize, BucketsToTheNextSupportedSize) {
    const int cases[][2] = {{1, 10}, {10, 10}, {11, 12}, {12, 12}, {13, 14}, {16, 16}, {17, 20}, {18, 20}, {24, 20}};
    for (const auto& c : cases) EXPECT_EQ(CHUDRes::BucketFontSize(c[0], 1.0f), c[1]) << c[0];
}

TEST_F(CHUDResTest, DynamicBackgroundsLoadTexturesWhileHeld) {
    CHUDRes res;
    ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
    ASSERT_EQ(res.InitRes(), 1);
    EXPECT_TRUE(res.HasDynamicBG(20));
    EXPECT_FALSE(res.HasDynamicBG(10000));
    EXPECT_EQ(res.AcquireDynamicBG(99), nullptr);

    const CHUDBGStyle* first = res.AcquireDynamicBG(20);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->items[0][0].texture, 0u);
    EXPECT_FLOAT_EQ(first->items[0][3].u, 10.5f / 1024);
    EXPECT_FLOAT_EQ(first->items[0][3].dv, 50.0f / 512);
    EXPECT_FLOAT_EQ(first->items[1][0].du, 200.0f / 256);
    EXPECT_FLOAT_EQ(first->items[5][0].du, 100.0f / 1024); // a missing item is a copy of item 1
    const std::size_t loaded = device_.Count();

    EXPECT_EQ(res.AcquireDynamicBG(20), first);
    EXPECT_EQ(device_.Count(), loaded);
    EXPECT_EQ(res.ReleaseDynamicBG(first), 1);
    EXPECT_NE(first->items[0][0].texture, 0u);
    EXPECT_EQ(res.ReleaseDynamicBG(first), 0);
    EXPECT_EQ(first->items[0][0].texture, 0u);
    EXPECT_EQ(device_.Count(), loaded - 6);

    // A texture that fails: null, the count unchanged, nothing left loaded.
    const std::size_t before = device_.Count();
    EXPECT_EQ(res.AcquireDynamicBG(21), nullptr);
    EXPECT_EQ(device_.Count(), before);
    EXPECT_EQ(res.ReleaseDynamicBG(nullptr), 0);
}

// The module unloads and is loaded again in the same process: the style records stay where windows and
// features point at them, and take their textures again from the new device.
TEST_F(CHUDResTest, StylesTakeTheirTexturesAgainFromANewDevice) {
    CHUDRes res;
    ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
    ASSERT_EQ(res.InitRes(), 1);
    const CHUDBGStyle* style = res.GetBGStyle(10000);
    const CHUDBGStyle* held = res.AcquireDynamicBG(20);
    ASSERT_NE(style, nullptr);
    ASSERT_NE(held, nullptr);
    const CHUDStylePiece before = style->items[0][0];
    ASSERT_NE(before.texture, 0u);

    res.DetachTextures();
    EXPECT_EQ(style->items[0][0].texture, 0u);
    EXPECT_EQ(held->items[0][0].texture, 0u);

    HUDMemoryTextureDevice next;
    next.SetFileSize("Tex\\Common.tga", 128, 64);
    next.SetFileSize("Tex\\Frame.tga", 64, 64);
    next.SetFileSize("Tex\\Big0.tga", 1024, 512);
    next.SetFileSize("Tex\\Big1.tga", 256, 256);
    HUDTextureService::SetDevice(&next);
    res.AttachTextures();
    EXPECT_EQ(res.GetBGStyle(10000), style);
    for (const CHUDStylePiece* piece : {&style->items[0][0], &held->items[0][3]}) {
        EXPECT_TRUE(next.Exists(piece->texture));
        std::string file;
        EXPECT_TRUE(next.QueryTextureFileName(piece->texture, file));
    }
    EXPECT_FLOAT_EQ(style->items[0][0].u, before.u); // the same pieces of the same files
    EXPECT_FLOAT_EQ(held->items[0][3].u, 10.5f / 1024);
    const std::size_t loaded = next.Count();
    res.AttachTextures(); // nothing left to attach: nothing loads twice
    EXPECT_EQ(next.Count(), loaded);
    HUDTextureService::SetDevice(&device_);
}

// A style handed out while its image cannot be loaded (no client folder, a device without the file) draws
// with its first part's pieces; a later device, after the textures were detached, tries the file again and
// the other parts get their own pieces back.
TEST_F(CHUDResTest, APartThatFailedToLoadOnOneDeviceHasItsOwnPiecesOnTheNext) {
    CHUDRes res;
    ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
    ASSERT_EQ(res.InitRes(), 1);
    HUDMemoryTextureDevice bare; // knows no file
    HUDTextureService::SetDevice(&bare);
    const CHUDSplitStyle* split = res.GetSplitStyle(10000);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->states[1][0].texture, 0u);
    res.DetachTextures();

    HUDTextureService::SetDevice(&device_);
    res.AttachTextures();
    ASSERT_EQ(res.GetSplitStyle(10000), split);
    EXPECT_FLOAT_EQ(split->states[0][0].u, 10.5f / 64);
    EXPECT_FLOAT_EQ(split->states[1][0].u, 40.5f / 64) << "MouseDown's own pieces again";
    EXPECT_NE(split->states[1][0].texture, 0u);
    // A part the file itself leaves out still takes the first part's pieces.
    EXPECT_FLOAT_EQ(split->states[kHUDStateFocus][0].u, 10.5f / 64);
}

// Style textures load when a style is first handed out, not at start; a texture that cannot be loaded
// then is logged, and the style draws without it instead of stopping the HUD. Deliberately so: the start
// no longer loads the textures of styles no dialog shows yet (see docs/benchmarks.md, "Lazy style
// textures"), and a broken picture path costs one part drawn without its image and a log line, where
// loading everything at start would have refused the whole style file and stopped the HUD.
TEST_F(CHUDResTest, StyleTexturesLoadWhenTheStyleIsFirstHandedOut) {
    CHUDRes res;
    ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
    ASSERT_EQ(res.InitRes(), 1);
    std::size_t loaded = device_.Count();
    ASSERT_NE(res.GetColorStyle(1), nullptr);
    ASSERT_NE(res.GetFontStyle(1), nullptr);
    EXPECT_EQ(device_.Count(), loaded);

    // Item 1 (its own texture missing) and items 2 to 5 (left out) take item 0's loaded pieces.
    const CHUDBGStyle* bg = res.GetBGStyle(77);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(device_.Count(), loaded + 1);
    for (int i = 1; i < CHUDBGStyle::kItems; ++i) EXPECT_EQ(bg->items[i][0].texture, bg->items[0][0].texture) << i;
    EXPECT_EQ(res.GetBGStyle(10000), bg);
    EXPECT_EQ(device_.Count(), loaded + 1);

    const CHUDSplitStyle* split = res.GetSplitStyle(10000);
    ASSERT_NE(split, nullptr);
    // Normal and MouseDown name the same image: it is loaded once, and both cut their pieces from it.
    EXPECT_EQ(device_.Count(), loaded + 2);
    EXPECT_NE(split->states[1][0].texture, 0u);
    EXPECT_EQ(split->states[1][0].texture, split->states[0][0].texture);
    EXPECT_NE(split->states[1][0].u, split->states[0][0].u);
    res.GetSplitStyle(10000);
    EXPECT_EQ(device_.Count(), loaded + 2);

    WriteResFile("BGStyle", "xmlfile=\"HUD\\Bad.xml\"");
    WriteFile("HUD/Bad.xml", "<Root><BGStyle id=\"5\"><ItemBG texturefile=\"Tex\\Gone.tga\">"
                             "<Normal x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></ItemBG></BGStyle></Root>");
    WriteFile("HUD/Split.xml",
              "<Root><SplitStyle id=\"10000\"><Normal texturefile=\"Tex\\Frame.tga\">"
              "<Piece00 x=\"8\" y=\"0\" width=\"1\" height=\"1\"/><Piece01 x=\"9\" y=\"0\" width=\"1\" height=\"1\"/>"
              "<Piece02 x=\"10\" y=\"0\" width=\"1\" height=\"1\"/><Piece10 x=\"8\" y=\"1\" width=\"1\" height=\"1\"/>"
              "<Piece11 x=\"9\" y=\"1\" width=\"1\" height=\"1\"/><Piece12 x=\"10\" y=\"1\" width=\"1\" height=\"1\"/>"
              "<Piece20 x=\"8\" y=\"2\" width=\"1\" height=\"1\"/><Piece21 x=\"9\" y=\"2\" width=\"1\" height=\"1\"/>"
              "<Piece22 x=\"10\" y=\"2\" width=\"1\" height=\"1\"/></Normal>"
              "<Hover texturefile=\"Tex\\Gone.tga\">"
              "<Piece00 x=\"0\" y=\"0\" width=\"2\" height=\"2\"/><Piece01 x=\"2\" y=\"0\" width=\"2\" height=\"2\"/>"
              "<Piece02 x=\"4\" y=\"0\" width=\"2\" height=\"2\"/><Piece10 x=\"0\" y=\"2\" width=\"2\" height=\"2\"/>"
              "<Piece11 x=\"2\" y=\"2\" width=\"2\" height=\"2\"/><Piece12 x=\"4\" y=\"2\" width=\"2\" height=\"2\"/>"
              "<Piece20 x=\"0\" y=\"4\" width=\"2\" height=\"2\"/><Piece21 x=\"2\" y=\"4\" width=\"2\" height=\"2\"/>"
              "<Piece22 x=\"4\" y=\"4\" width=\"2\" height=\"2\"/></Hover></SplitStyle></Root>");
    std::string xml = ReadFile("HUD/Test.xml");
    const std::string splitFile = "HUD\\SplitStyle.xml";
    xml.replace(xml.find(splitFile), splitFile.size(), "HUD\\Split.xml");
    WriteFile("HUD/Test.xml", xml);
    CHUDRes missing;
    ASSERT_TRUE(missing.LoadResFile("HUD\\Test.xml"));
    ASSERT_EQ(missing.InitRes(), 1);
    loaded = device_.Count();
    const CHUDBGStyle* gone = missing.GetBGStyle(5);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->items[0][0].texture, 0u);
    EXPECT_EQ(gone->items[0][0].width, 1);
    EXPECT_EQ(device_.Count(), loaded);
    // A state whose texture is missing is the Normal state, as a state left out is.
    const CHUDSplitStyle* frame = missing.GetSplitStyle(10000);
    ASSERT_NE(frame, nullptr);
    const int hover = 2;
    EXPECT_NE(frame->states[hover][4].texture, 0u);
    EXPECT_EQ(frame->states[hover][4].texture, frame->states[0][4].texture);
    EXPECT_EQ(frame->states[hover][4].width, 1);
    EXPECT_FLOAT_EQ(frame->states[hover][4].u, 9.5f / 64);
    std::ifstream in(HUDDebugLogPath(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Style 5: texture Tex\\Gone.tga cannot be loaded"), std::string::npos) << log;
    EXPECT_NE(log.find("Style 10000: texture Tex\\Gone.tga cannot be loaded"), std::string::npos) << log;
}

TEST_F(CHUDResTest, InitialisationFailsOnAMissingOrBadPart) {
    struct Case {
        const char* name;
        const char* element;
        const char* attribute; // empty: element left out
        const char* fileText;  // written as HUD/Bad.xml when set
        int initResult;
    } cases[] = {
        {"no id table attribute", "StringResID", "other=\"1\"", nullptr, 1},
        {"no id table element", "StringResID", "", nullptr, 0},
        {"id table unreadable", "StringResID", "xmlfile=\"HUD\\Gone.xml\"", nullptr, 0},
        {"no font style element", "FontStyle", "", nullptr, 0},
        {"no string table file", "StringTable", "other=\"1\"", nullptr, 0},
        {"colour style without id", "ColorStyle", "xmlfile=\"HUD\\Bad.xml\"",
         "<Root><ColorStyle><ItemColor><Normal color=\"0x1\"/></ItemColor></ColorStyle></Root>", 0},
        {"colour style without readable Normal", "ColorStyle", "xmlfile=\"HUD\\Bad.xml\"",
         "<Root><ColorStyle id=\"10000\"><ItemColor><Normal color=\"1\"/></ItemColor></ColorStyle></Root>", 0},
        {"split pieces out of order", "SplitStyle", "xmlfile=\"HUD\\Bad.xml\"",
         "<Root><SplitStyle id=\"10000\"><Normal texturefile=\"Tex\\Frame.tga\">"
         "<Piece01 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/><Piece00 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
         "<Piece02 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/><Piece10 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
         "<Piece11 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/><Piece12 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
         "<Piece20 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/><Piece21 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
         "<Piece22 x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></Normal></SplitStyle></Root>",
         0},
        {"font without size", "FontStyle", "xmlfile=\"HUD\\Bad.xml\"",
         "<Root><FontStyle id=\"10000\" file=\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\"/></Root>", 0},
        {"style file without Root", "ColorStyle", "xmlfile=\"HUD\\Bad.xml\"", "<ColorStyle id=\"1\"/>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteResFile(c.element, c.attribute);
        if (c.fileText) WriteFile("HUD/Bad.xml", c.fileText);
        CHUDRes res;
        EXPECT_EQ(res.LoadResFile("HUD\\Test.xml"), std::string(c.element) != "StringTable");
        EXPECT_EQ(res.InitRes(), c.initResult);
        EXPECT_EQ(res.IsInitialised(), c.initResult == 1);
    }

    CHUDRes missing;
    EXPECT_FALSE(missing.LoadResFile("HUD\\Nothing.xml"));
    EXPECT_EQ(missing.InitRes(), 0);
    EXPECT_EQ(missing.GetColorStyle(10000), nullptr);
}

TEST_F(CHUDResTest, FontsPurgeOnTheirPeriodAndTheReportListsEachFontOnce) {
    platform::SteppedClock clock(1000);
    platform::ScopedClock useClock(clock);
    float minutes = 1.0f;
    {
        CHUDRes res;
        res.SetFontUpdateFreqReader([&minutes](float& out) {
            out = minutes;
            return true;
        });
        ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
        ASSERT_EQ(res.InitRes(), 1);
        CHUDFont* font = res.GetFontStyle(10000)->font;
        ASSERT_NE(font->GetGlyph(L'A'), nullptr);
        font->ReleaseGlyph(L'A');

        res.Update(); // starts the period
        clock.Advance(60000);
        res.Update(); // exactly one minute: not yet
        EXPECT_EQ(font->FreeCount(), 0u);
        clock.Advance(1);
        res.Update();
        EXPECT_EQ(font->FreeCount(), 1u);

        minutes = 0.0f;       // every frame
        font->GetGlyph(L'B'); // takes the freed cell
        EXPECT_EQ(font->FreeCount(), 0u);
        font->ReleaseGlyph(L'B');
        clock.Advance(1);
        res.Update();
        EXPECT_EQ(font->FreeCount(), 1u);
    }
    EXPECT_EQ(ReadFile("Font.txt"),
              "/usr/share/fonts/truetype/dejavu/dejavusans.ttf12       1\n"
              "/usr/share/fonts/truetype/dejavu/dejavusans.ttf14       0\n"
              "/usr/share/fonts/truetype/dejavu/dejavusans.ttf20Bold       0\n"
              "/usr/share/fonts/truetype/dejavu/dejavusans.ttf20BoldItialic       0\n"
              "1");
}

TEST_F(CHUDResTest, TheSampleClientResourcesLoad) {
    std::filesystem::copy(std::string(ZOR_SOURCE_DIR) + "/sample/client/HUD", PathOf("HUD"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    CHUDRes res;
    ASSERT_TRUE(res.LoadResFile("HUD\\HUDRes.xml"));
    ASSERT_EQ(res.InitRes(), 1);
    EXPECT_EQ(GetHUDString("IDS_OK"), L"\u786E\u5B9A");
    EXPECT_EQ(GetHUDResID("IDR_PROFESSION_PIC_1"), 1001);
    ASSERT_NE(res.GetFontStyle(10000), nullptr);
    EXPECT_EQ(res.GetFontStyle(10000)->font->GetSize(), 12);
    EXPECT_NE(res.GetSplitStyle(10000)->states[1][0].texture, 0u);
    EXPECT_TRUE(res.HasDynamicBG(1));
}

TEST(HUDWidgetTypes, NamesByTypeIdWithTheShellsNamesAbove41) {
    EXPECT_STREQ(GetWidgetClassName(0), "CHUDArrow");
    EXPECT_STREQ(GetWidgetClassName(15), "CHUDLabel");
    EXPECT_STREQ(GetWidgetClassName(41), "TScrollBox");
    EXPECT_STREQ(GetWidgetClassName(42), "CHUDWindow");
    EXPECT_STREQ(GetWidgetClassName(-1), "CHUDWindow");
    SetShellWidgetNameProvider([](int id) -> const char* { return id == 43 ? "HUDSlot" : nullptr; });
    EXPECT_STREQ(GetWidgetClassName(43), "HUDSlot");
    EXPECT_STREQ(GetWidgetClassName(200), "CHUDWindow");
    SetShellWidgetNameProvider(nullptr);
}

} // namespace
