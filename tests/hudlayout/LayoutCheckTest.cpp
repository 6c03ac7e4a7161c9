// The layout check over every layout of the sample client, with its real fonts, styles and textures; and
// small layouts that break each rule on purpose, to show that the check names the file and the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "hudlayout/LayoutCheck.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/PathResolver.h"
#include "shelltop/MakeHUDShellLinks.h"

namespace {

// Runs LayoutCheck over real layouts without touching the source tree: the suite copies the sample
// HUD folder into a temporary folder once, points the resource, texture and manager singletons at
// it, and both tests then load layouts from that copy. A layout goes from its file through Root(),
// which picks the loader, into a dialog or panel object, then through LayoutCheck, and comes back
// as lines of text. The folder, its path and the texture device are static, so the tests share
// them, and the set-up must have finished before a layout is loaded.
class LayoutCheckTest : public ::testing::Test {
protected:
    // The order matters: the files must be in the copy and the client folder set before the
    // resource file is loaded by its relative name. Each ASSERT leaves this function at once, so a
    // failed step also skips the steps after it.
    static void SetUpTestSuite() {
        temp_ = std::make_unique<TempFolder>();
        folder_ = temp_->Path();
        ASSERT_FALSE(folder_.empty());
        // The copy lets the broken fixtures be written beside the real styles and textures they
        // refer to, while the sample client stays as it is.
        std::filesystem::copy(std::string(ZOR_SOURCE_DIR) + "/sample/client/HUD", folder_ + "/HUD",
                              std::filesystem::copy_options::recursive);
        platform::PathResolver::Instance().SetClientFolder(folder_);
        // The service is handed the device's address, which is why the device is a static member
        // and not a local of this function.
        HUDTextureService::SetDevice(&device_);
        ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml")) << folder_;
        ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        CHUDManager_Instance().Init(1024, 768, "");
        CHUDManager_Instance().SetHUDFolder("HUD\\");
        for (CHUDLayoutReader* reader : MakeHUDShellLinks().makeReaders()) CHUDWidgetFactory_Instance().AddReader(reader);
    }
    static void TearDownTestSuite() {
        // Drops the folder object when the last test is done instead of leaving it to static
        // destruction at program exit. folder_ still holds the path text afterwards, so it must
        // not be used from here on.
        temp_.reset();
    }

    // Decides by plain text search which root tag comes first. A file that cannot be opened reads
    // as empty text and gives "", the same as a file with neither tag.
    static std::string Root(const std::string& file) {
        std::ifstream in(folder_ + "/HUD/" + file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t dialog = text.find("<HUDDialog"), panel = text.find("<HUDPanel");
        if (dialog == std::string::npos && panel == std::string::npos) return "";
        // npos is the largest size_t, so a missing tag loses the comparison: with only a panel at
        // offset 40, npos < 40 is false and the answer is HUDPanel. Both being npos was dealt with
        // above.
        return dialog < panel ? "HUDDialog" : "HUDPanel";
    }

    // Loads one layout file of the HUD folder and checks it; the findings. A file that does not load is a
    // finding of its own.
    static std::vector<std::string> Check(const std::string& file) {
        // A new checker for each file keeps one layout's findings out of the next one's; its
        // texture cache starts empty each time too.
        LayoutCheck check(folder_, file);
        const std::string root = Root(file);
        if (root == "HUDDialog") {
            auto dialog = std::make_unique<CHUDDialog>(nullptr, -1, HUD_RECT());
            // A failed load returns this one line and skips CheckTree, so a half-loaded tree adds
            // no findings of its own.
            if (!CHUDWidgetFactory_Instance().LoadUi(dialog.get(), file.c_str())) return {file + ": does not load"};
            check.CheckTree(dialog.get(), true);
        } else if (root == "HUDPanel") {
            auto panel = std::make_unique<CHUDPanel>(nullptr, -1, HUD_RECT());
            if (!CHUDWidgetFactory_Instance().LoadPanelUi(panel.get(), file.c_str()))
                return {file + ": does not load"};
            check.CheckTree(panel.get(), false);
        }
        // A file with neither root tag arrives here unchecked, with an empty list; the sweep over
        // the sample filters such files out with Root() first. The list is returned by value, so
        // it outlives the local checker.
        return check.Findings();
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before a following Check() reads it. An existing file of that name is replaced.
    static void WriteHUDFile(const std::string& name, const std::string& text) {
        std::ofstream(folder_ + "/HUD/" + name, std::ios::binary) << text;
    }

    static inline std::unique_ptr<TempFolder> temp_;
    static inline std::string folder_;
    static inline HUDMemoryTextureDevice device_;
};

// Ends every line with a newline, the last one too, and gives "" for an empty list. Expected texts
// compared with its result must therefore end in a newline as well.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST_F(LayoutCheckTest, EverySampleLayoutFitsItsFontsAndParentsAndHasOpaqueBodies) {
    std::vector<std::string> files;
    // The names come from the source folder, not from the temporary copy, so fixtures that the
    // other test writes into the copy never enter this sweep. Root() and Check() then read the
    // copied file of the same name.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZOR_SOURCE_DIR) + "/sample/client/HUD")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".xml" && !Root(name).empty()) files.push_back(name);
    }
    // A directory iterator promises no order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    // Guards against a sweep that passes because it found next to nothing: 251 layouts are enough,
    // 250 are not.
    ASSERT_GT(files.size(), 250u);
    std::vector<std::string> findings;
    for (const std::string& file : files) {
        const std::vector<std::string> found = Check(file);
        findings.insert(findings.end(), found.begin(), found.end());
    }
    // The open findings, listed on purpose; everything else is new.
    std::vector<std::string> known;
    std::ifstream list(std::string(ZOR_SOURCE_DIR) + "/tests/hudlayout/known-findings.txt");
    // Without this stop an unreadable list would leave known empty and report every open finding
    // as new.
    ASSERT_TRUE(list.is_open()) << "tests/hudlayout/known-findings.txt cannot be read";
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') known.push_back(line);
    // The comparison runs both ways on whole lines. If a control's size changes inside a known
    // finding's text, the new wording lands in fresh and the old line in mended. Counts are not
    // compared: one known line covers a finding that occurs twice.
    std::vector<std::string> fresh, mended;
    for (const std::string& f : findings)
        if (std::find(known.begin(), known.end(), f) == known.end()) fresh.push_back(f);
    for (const std::string& k : known)
        if (std::find(findings.begin(), findings.end(), k) == findings.end()) mended.push_back(k);
    // EXPECT rather than ASSERT, so one run shows both the new findings and the stale lines.
    EXPECT_TRUE(fresh.empty()) << fresh.size() << " new finding(s):\n" << Join(fresh);
    EXPECT_TRUE(mended.empty()) << "no longer found; take them out of tests/hudlayout/known-findings.txt:\n"
                                << Join(mended);
}

// A layout that breaks each rule once, beside controls that keep it; each finding names the file and the
// control, and nothing else is found.
TEST_F(LayoutCheckTest, BrokenFixtureLayoutsAreNamedFileAndControl) {
    const std::string style = "<Style color=\"10000\" background=\"10000\" split=\"2\" font=\"10000\"/>";
    // Shared by all control() calls in this test, so no id repeats. The calls sit in one long +
    // expression whose operands have no fixed evaluation order, so which control gets which id is
    // open; the expectations go by name only.
    int nextId = 1;
    // Builds one control's XML: the rectangle, then the style, then the inner elements. `rect` is
    // the ready attribute text, and an empty `ownStyle` selects the shared style above.
    const auto control = [&](const std::string& tag, const std::string& name, const std::string& rect,
                             const std::string& inner = "", const std::string& ownStyle = "") {
        return "<" + tag + " id=\"" + std::to_string(nextId++) + "\" name=\"" + name + "\"><Rect " + rect + "/>" +
               (ownStyle.empty() ? style : ownStyle) + inner + "</" + tag + ">";
    };
    const std::string checkStyle = "<Style color=\"10000\" background=\"2189\" split=\"10000\" font=\"10000\"/>";
    // Most faults have a passing neighbour. Fixture_BtnInBar ends at 4 + 20 = 24, within the bar,
    // while Fixture_BtnTall ends at 6 + 24 = 30. Fixture_BtnOut reaches 280 + 60 = 340 in a dialog
    // 300 wide. Fixture_LblClipped is 10 wide for a caption of 24 and passes only through its
    // Clips property.
    WriteHUDFile("DlgBrokenFixture.xml",
                 "<HUDDialog id=\"-1\" name=\"DlgBrokenFixture\"><Rect x=\"0\" y=\"0\" width=\"300\" height=\"200\"/>"
                 "<Style color=\"10000\" background=\"10000\" split=\"1000\" font=\"10000\"/><Children>" +
                     control("HUDNumberEditBox", "Fixture_EdtLow", "x=\"10\" y=\"40\" width=\"60\" height=\"10\"",
                             "<TextAlign>16</TextAlign>") +
                     control("HUDNumberEditBox", "Fixture_EdtTall", "x=\"80\" y=\"40\" width=\"60\" height=\"26\"",
                             "<TextAlign>16</TextAlign>",
                             "<Style color=\"10000\" background=\"10000\" split=\"1004\" font=\"10000\"/>") +
                     // White text on the gold bar fill.
                     control("HUDEditBox", "Fixture_EdtGold", "x=\"150\" y=\"40\" width=\"60\" height=\"26\"",
                             "<TextAlign>16</TextAlign>",
                             "<Style color=\"10000\" background=\"10000\" split=\"1002\" font=\"10000\"/>") +
                     control("HUDCheckBox", "Fixture_ChkPlain", "x=\"10\" y=\"70\" width=\"100\" height=\"18\"",
                             "<Caption>IDS_OK</Caption>",
                             "<Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/>") +
                     control("HUDCheckBox", "Fixture_ChkTicked", "x=\"120\" y=\"70\" width=\"100\" height=\"18\"",
                             "<Caption>IDS_OK</Caption>", checkStyle) +
                     control("HUDButton", "Fixture_BtnNarrow", "x=\"10\" y=\"100\" width=\"20\" height=\"24\"",
                             "<Caption>IDS_CANCEL</Caption>") +
                     control("HUDButton", "Fixture_BtnWide", "x=\"40\" y=\"100\" width=\"60\" height=\"24\"",
                             "<Caption>IDS_CANCEL</Caption>") +
                     control("HUDButton", "Fixture_BtnOut", "x=\"280\" y=\"100\" width=\"60\" height=\"24\"",
                             "<Caption>IDS_OK</Caption>") +
                     // Room for the caption but not for the gap to the frame's drawn edge.
                     control("HUDButton", "Fixture_BtnTight", "x=\"110\" y=\"100\" width=\"30\" height=\"24\"",
                             "<Caption>IDS_CANCEL</Caption>") +
                     // Title bar buttons: one over the bar's edge, one inside the bar.
                     control("HUDButton", "Fixture_BtnTall", "x=\"250\" y=\"6\" width=\"20\" height=\"24\"") +
                     control("HUDButton", "Fixture_BtnInBar", "x=\"274\" y=\"4\" width=\"20\" height=\"20\"") +
                     control("HUDLabel", "Fixture_LblClipped", "x=\"10\" y=\"130\" width=\"10\" height=\"18\"",
                             "<Caption>IDS_CANCEL</Caption><PropDynamic name=\"Clips\" datatype=\"1\" datavalue=\"1\"/>") +
                     // Trees: the default style's 32-pixel boxes as expander marks, and the sample's marks.
                     control("HUDTreeView", "Fixture_TrevBoxes", "x=\"150\" y=\"130\" width=\"60\" height=\"60\"") +
                     control("HUDTree", "Fixture_TreeMarks", "x=\"220\" y=\"130\" width=\"60\" height=\"60\"", "",
                             "<Style color=\"10000\" background=\"2120\" split=\"1006\" font=\"10000\"/>") +
                     "</Children></HUDDialog>");
    // One comparison of the whole text pins wording, order and the absence of further findings.
    // The title bar finding comes first although its button is written late in the layout. The
    // buttons lose 5 pixels on each side, 3 of them the caption gap: 20 leaves 10 and 30 leaves
    // 20, both short of 24, while Fixture_BtnWide keeps 50.
    EXPECT_EQ(Join(Check("DlgBrokenFixture.xml")),
              Join({"DlgBrokenFixture.xml: Fixture_BtnTall: starts in the title bar (rows 0..24) and reaches over its "
                    "edge (250,6 20x24)",
                    "DlgBrokenFixture.xml: Fixture_EdtLow: too low for its font: the glyphs reach from -2 to 13 in a "
                    "text area 8 high",
                    "DlgBrokenFixture.xml: Fixture_EdtGold: Normal text #FFFFFF on its face #DCA028 (split style 1002) "
                    "has a contrast of 2.3:1",
                    "DlgBrokenFixture.xml: Fixture_EdtGold: Disable text #808080 on its face #DCA028 (split style 1002) "
                    "has a contrast of 1.7:1",
                    "DlgBrokenFixture.xml: Fixture_ChkPlain: background style 10000 draws checked as unchecked",
                    "DlgBrokenFixture.xml: Fixture_BtnNarrow: caption \"取消\" is 24 wide, its room 10 (ink -2..22)",
                    "DlgBrokenFixture.xml: Fixture_BtnOut: lies outside its parent DlgBrokenFixture (280,100 60x24 in "
                    "300x200)",
                    "DlgBrokenFixture.xml: Fixture_BtnTight: caption \"取消\" is 24 wide, its room 20 (ink 3..27)",
                    "DlgBrokenFixture.xml: Fixture_TrevBoxes: background style 10000 draws its expander marks 32x32, "
                    "taller than a text row"}));

    // A body drawn from clear texels: a fault unless the layout asks for it. The split style keeps its
    // pieces relative to its first, which lies on clear texels past the texture's opaque top-left corner.
    const std::string body = "<Rect x=\"0\" y=\"0\" width=\"100\" height=\"50\"/>"
                             "<Style color=\"10000\" background=\"10000\" split=\"1199\" font=\"10000\"/>";
    WriteHUDFile("DlgGlassFixture.xml", "<HUDDialog id=\"-1\" name=\"DlgGlassFixture\">" + body + "</HUDDialog>");
    WriteHUDFile("DlgAskedGlassFixture.xml",
                 "<HUDDialog id=\"-1\" name=\"DlgAskedGlassFixture\">" + body +
                     "<PropDynamic name=\"SeeThrough\" datatype=\"1\" datavalue=\"1\"/></HUDDialog>");
    EXPECT_EQ(Join(Check("DlgGlassFixture.xml")),
              "DlgGlassFixture.xml: DlgGlassFixture: the body (split style 1199, HUD\\Textures\\Controls.tga) is "
              "see-through: alpha 0, and its layout does not say SeeThrough\n");
    // An empty result also shows that the layout loaded, since a failed load would have returned a
    // line.
    EXPECT_EQ(Join(Check("DlgAskedGlassFixture.xml")), "");

    // A row drawn with the dialogs' frame: the edge of its caption band runs through the price under the
    // name, not through the name in the band; the same row in the frame without a band is fine.
    const auto row = [&](const std::string& split, int y) {
        const std::string at = std::to_string(y);
        // The split number at the end of each name tells the two rows apart in the findings.
        return control("HUDFrame", "Fixture_Frm" + split, "x=\"10\" y=\"" + at + "\" width=\"200\" height=\"50\"", "",
                       "<Style color=\"10000\" background=\"10000\" split=\"" + split + "\" font=\"10000\"/>") +
               control("HUDLabel", "Fixture_LblName" + split,
                       "x=\"14\" y=\"" + std::to_string(y + 3) + "\" width=\"100\" height=\"16\"") +
               control("HUDLabel", "Fixture_LblPrice" + split,
                       "x=\"14\" y=\"" + std::to_string(y + 20) + "\" width=\"100\" height=\"16\"");
    };
    WriteHUDFile("DlgBandFixture.xml",
                 "<HUDDialog id=\"-1\" name=\"DlgBandFixture\"><Rect x=\"0\" y=\"0\" width=\"300\" height=\"200\"/>"
                 "<Style color=\"10000\" background=\"10000\" split=\"1000\" font=\"10000\"/><Children>" +
                     row("1000", 40) + row("1009", 100) + "</Children></HUDDialog>");
    const std::vector<std::string> band = Check("DlgBandFixture.xml");
    // Must stop the test on a mismatch, because band[0] below would be undefined on an empty list.
    ASSERT_EQ(band.size(), 1u) << Join(band);
    // rfind with position 0 can match only at the start, so it works as a "starts with" test; the
    // rest of the message is left open.
    EXPECT_EQ(band[0].rfind("DlgBandFixture.xml: Fixture_LblPrice1000: the caption band's edge of Fixture_Frm1000 "
                            "(split style 1000, rows 65..67) runs through its text",
                            0),
              0u)
        << band[0];
}

} // namespace
