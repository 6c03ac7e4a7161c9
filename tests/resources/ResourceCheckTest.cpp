// The resource check: every style, sprite, frame image, texture, interface effect, string key and help
// topic that the sample client's files or the client's code name is in the sample client, and each action
// rule that a dialog enters has its entries in the sample's rule table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "resources/ResourceCheck.h"

namespace {

// The lines keep the order in which the check reports them, so a comparison with an expected text
// fixes the order as well as the wording. An empty list gives an empty string.
std::string Describe(const std::vector<MissingResource>& missing) {
    std::string text;
    for (const MissingResource& m : missing) text += m.Describe() + "\n";
    return text;
}

TEST(ResourceCheck, SampleClientHoldsEveryResourceItsFilesAndTheCodeName) {
    const std::string source = ZOR_SOURCE_DIR;
    std::vector<std::string> code;
    // A top-level folder that is not in this list is not handed to the check, so a resource named
    // only by its code would go unnoticed here.
    for (const char* root : {"GuiInterfaces", "screens", "shelltop", "shell", "game", "scene"})
        code.push_back(source + "/" + root);
    ResourceCheck check(source + "/sample/client", code, source);
    const std::vector<MissingResource> missing = check.Run();
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:\n" << Describe(missing);
}

// A small client folder with one of everything; each case breaks one reference and expects the check to
// name the referring file, the control or row, and the missing resource.
class ResourceCheckFixture : public ::testing::Test {
protected:
    // Besides running before each test, this is called again inside a test to put the baseline
    // back, so it has to write each file that a case may change.
    void SetUp() override {
        folder.Write("HUD/HUDRes.xml", R"(<Root><StringTable xmlfile="HUD\StringTable.xml"/>
<ColorStyle xmlfile="HUD\ColorStyle.xml"/><BGStyle xmlfile="HUD\BGStyle.xml"/>
<SplitStyle xmlfile="HUD\SplitStyle.xml"/><FontStyle xmlfile="HUD\FontStyle.xml"/></Root>)");
        folder.Write("HUD/StringTable.xml", R"(<StringTable><String id="IDS_OK" data="确定"/></StringTable>)");
        folder.Write("HUD/ColorStyle.xml", R"(<Root><ColorStyle id="10000"/></Root>)");
        folder.Write("HUD/BGStyle.xml", R"(<Root><BGStyle id="10000"><ItemBG texturefile="HUD\Textures\Common.tga"/></BGStyle>
<BGStyle id="1151"><ItemBG texturefile="HUD\Textures\Spells.tga"/></BGStyle></Root>)");
        folder.Write("HUD/SplitStyle.xml", R"(<Root><SplitStyle id="10000"/></Root>)");
        folder.Write("HUD/FontStyle.xml", R"(<Root><FontStyle id="10000"/></Root>)");
        folder.Write("HUD/Textures/Common.tga", "x");
        folder.Write("HUD/Textures/Spells.tga", "x");
        folder.Write("HUD/Sprite/Star.spr", "ZORSPRITE 1\nlength 4\nframe StarA\n");
        folder.Write("HUD/Sprite/StarA.tga", "x");
        folder.Write("ClientFX/Base.fxf", "Groups: 1\nName: Glow\nEffects: 0\nPhase: 1000\n");
        folder.Write("Data/HelpTopic.xds", R"(<xds kind="HelpTopic"><row id="12" catalog="1" caption="背包"/></xds>)");
        folder.Write("Data/Rule.xds", R"(<xds kind="Rule"><row ruleId="1005" actionKey="119" text="看书时无法交易"/></xds>)");
        folder.Write("Data/Spell.xds", R"(<xds kind="Spell"><row id="1" name="烈火掌" iconStyle="1151"/></xds>)");
        folder.Write("HUD/DlgBook.xml", R"(<HUDDialog id="1" name="DlgBook">
  <Style color="10000" background="10000" split="10000" font="10000"/>
  <PropDynamic name="HelpID" datatype="2" datavalue="12"/>
  <Children>
    <HUDButton id="2" name="DlgBook_Btn_Fire">
      <Style color="10000" background="1151" split="10000" font="10000"/>
      <Caption>IDS_OK</Caption>
    </HUDButton>
  </Children>
</HUDDialog>)");
        code.Write("ui/Book.cpp", "constexpr const char* kShine = \"HUD\\\\Sprite\\\\Star.spr\";\n"
                                  "void Play() { PlaySuccessEffect(\"Glow\"); }\n"
                                  "struct Book { static constexpr int kRule = 1005; };\n");
    }

    std::vector<MissingResource> Run() {
        // The scanned folder is "ui", but the last argument is its parent, which is why messages
        // say "ui/Book.cpp".
        ResourceCheck check(folder.Path(), {code.Path() + "/ui"}, code.Path());
        return check.Run();
    }

    // Changes the first occurrence only. When the text is not found, the test fails and the file
    // stays as it was, but the assertion returns from this helper alone and the caller goes on.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = folder.Read(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        folder.Write(file, text);
    }

    TempFolder folder, code;
};

TEST_F(ResourceCheckFixture, CompleteFolderHasNothingMissing) {
    const auto missing = Run();
    EXPECT_TRUE(missing.empty()) << Describe(missing);
}

TEST_F(ResourceCheckFixture, EachBrokenReferenceNamesFileControlAndResource) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The first case yields two lines because both the spell row and the button use style 1151.
    // The font case carries its pattern on to the Caption line: the dialog's own Style ends with
    // the same attributes and comes first, so a shorter pattern would break the dialog instead of
    // the button.
    const Case cases[] = {
        {"HUD/BGStyle.xml", R"(<BGStyle id="1151">)", R"(<BGStyle id="1152">)",
         "Data/Spell.xds: row 1 (iconStyle): background style 1151 is missing\n"
         "HUD/DlgBook.xml: control DlgBook_Btn_Fire (Style background): background style 1151 is missing\n"},
        {"HUD/DlgBook.xml", "<Caption>IDS_OK", "<Caption>IDS_GONE",
         "HUD/DlgBook.xml: control DlgBook_Btn_Fire (Caption): string key IDS_GONE is missing\n"},
        {"HUD/DlgBook.xml", R"(datavalue="12")", R"(datavalue="13")",
         "HUD/DlgBook.xml: control DlgBook (HelpID): help topic 13 is missing\n"},
        {"HUD/DlgBook.xml", R"(split="10000" font="10000"/>
      <Caption>)", R"(split="10000" font="77"/>
      <Caption>)",
         "HUD/DlgBook.xml: control DlgBook_Btn_Fire (Style font): font style 77 is missing\n"},
        {"HUD/Sprite/Star.spr", "frame StarA", "frame StarB",
         "HUD/Sprite/Star.spr: line 3: frame image StarB is missing\n"},
        {"HUD/BGStyle.xml", R"(Textures\Spells.tga)", R"(Textures\Spell.tga)",
         "HUD/BGStyle.xml: BGStyle 1151: texture HUD\\Textures\\Spell.tga is missing\n"},
        {"ClientFX/Base.fxf", "Name: Glow", "Name: Gleam",
         "ui/Book.cpp: line 2: interface effect \"Glow\" is missing\n"},
        {"Data/Rule.xds", R"(ruleId="1005")", R"(ruleId="1006")",
         "ui/Book.cpp: line 3 (kRule): action rule 1005 (Data/Rule.xds) is missing\n"},
    };
    for (const Case& c : cases) {
        // Undoes the edit of the case before, so that each expected text holds the messages of one
        // broken reference.
        SetUp();
        Replace(c.file, c.from, c.to);
        EXPECT_EQ(Describe(Run()), c.expected) << c.file << ": " << c.to;
    }
}

TEST_F(ResourceCheckFixture, SpriteNamedByTheCodeMustExist) {
    // With the sprite file gone nothing refers to StarA any more, so the line of code is the
    // single thing reported.
    std::filesystem::remove(folder.File("HUD/Sprite/Star.spr"));
    EXPECT_EQ(Describe(Run()), "ui/Book.cpp: line 1: sprite HUD\\Sprite\\Star.spr is missing\n");
}

TEST_F(ResourceCheckFixture, BinaryEffectFileNamesItsGroups) {
    // One group "Ring" with one effect of one colour property, as scripts/fxf_to_binary.py writes it.
    std::string bytes;
    // Writes the lowest byte first: 1000 becomes E8 03 00 00.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes += char((v >> (8 * i)) & 255); };
    // Pads the text with zero bytes to a fixed size. The text must not be longer than the size, or
    // the unsigned subtraction wraps to a huge count.
    auto field = [&](const std::string& text, std::size_t size) { bytes += text + std::string(size - text.size(), '\0'); };
    u32(1);
    u32(1), field("Glow", 128), u32(1000);
    field("Marker", 128), u32(1), u32(0), u32(0), field("", 32), u32(0), u32(0), u32(0), field("", 12), u32(1);
    bytes += char(5), bytes += "Color", u32(5), field("", 16);
    folder.Write("ClientFX/Base.fxf", bytes);
    EXPECT_EQ(Describe(Run()), "");
    // The new name has the same four letters' length, so all later bytes keep their offsets.
    bytes.replace(bytes.find("Glow"), 4, "Glew");
    folder.Write("ClientFX/Base.fxf", bytes);
    EXPECT_EQ(Describe(Run()), "ui/Book.cpp: line 2: interface effect \"Glow\" is missing\n");
}

}  // namespace
