// Loading a fixture dialog of every control built so far, driving it from a script, and the edge cases
// of the readers.
#include "HudCtlFixture.h"

#include <fstream>
#include <iterator>

#include <tinyxml.h>

#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDDocumentCache.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDLayoutReader.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDTextBlock.h"

namespace {

// Checks what the layout readers build from XML files and what they refuse. Tests write small
// layouts into the fixture's HUD folder, load them through the widget factory, then look at the
// widgets natively and through Lua globals. Covered are the fixture dialog driven by clicks and
// script, a table of reader edge cases, duplicate ids, the order of publishing, wrong or broken
// files, log reports with line numbers, and the document cache. Several tests share the debug log
// and the Lua globals, so they clear these or note their state before the load they examine.
template <class T>
T* Find(CHUDWindow* root, const char* name) {
    return dynamic_cast<T*>(root->FindWindowByName(name));
}

class LayoutLoadTest : public HudCtlFixture {};

TEST_F(LayoutLoadTest, FixtureDialogLoadsAndAScriptDrivesItsControls) {
    CHUDDialog* dialog = Load("DlgFixture.xml");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_EQ(dialog->GetID(), -1); // the layout's own id
    EXPECT_EQ(dialog->GetRect(), HUD_RECT(10, 20, 400, 300));
    EXPECT_EQ(dialog->GetCaption(), L"确定");
    // The script stores what it saw while it ran; Number also gives 0 for an unset global.
    EXPECT_EQ(Number("FixtureLoadSawLabel"), 0) << "the script runs before the children exist";

    auto* label = Find<CHUDLabel>(dialog, "Fixture_Lbl");
    auto* button = Find<CHUDButton>(dialog, "Fixture_Btn");
    auto* check = Find<CHUDCheckBox>(dialog, "Fixture_Chk");
    auto* radA = Find<CHUDRadioButton>(dialog, "Fixture_RadA");
    auto* radB = Find<CHUDRadioButton>(dialog, "Fixture_RadB");
    auto* panel = Find<CHUDPanel>(dialog, "Fixture_Pnl");
    // The later lines use these pointers without checks, so one failed lookup or cast must end the
    // test here.
    ASSERT_TRUE(label && button && check && radA && radB && panel);
    // The search starts at the panel, because this radio button is checked below as a member of
    // the panel's own group.
    auto* pnlA = Find<CHUDRadioButton>(panel, "Fixture_PnlRadA");
    ASSERT_NE(pnlA, nullptr);
    EXPECT_EQ(label->GetCaption(), L"是");
    ASSERT_NE(Find<CHUDPanel>(dialog, "PnlFixturePage"), nullptr);
    ASSERT_NE(Find<CHUDPanel>(dialog, "PnlFixturePage2"), nullptr);
    EXPECT_EQ(Find<CHUDPanel>(dialog, "PnlFixturePage2")->GetRect(), HUD_RECT(200, 120, 150, 100));
    // Starts at 0, so the 77 below can only come from the property and not from a lookup that left
    // the variable alone.
    std::int32_t sound = 0;
    EXPECT_TRUE(button->GetPropDynamic().GetInt("Sound_Click", sound));
    EXPECT_EQ(sound, 77);

    // Driven from "Layout.lua"-like text in the main state: the globals are shared.
    EXPECT_EQ(Run("Fixture_Btn:SetCaption(GetHUDString('IDS_CANCEL'))\n"
                  "Fixture_Chk:SetCheck(0)\n"
                  "Fixture_RadB:SetCheck(1)\n"
                  "FixtureRead = Fixture_Chk:GetCheck() .. ',' .. Fixture_RadA:GetCheck() .. ',' .. "
                  "Fixture_Chk:GetCaption():length() .. ',' .. Fixture_Pnl:GetID() .. ',' .. "
                  "Fixture_Lbl:GetID() .. ',' .. DlgFixture:GetWindowName()\n"
                  "DlgFixture:Show(1)"),
              "");
    // The pieces in order: the check box just cleared, RadA cleared because RadB was checked, a
    // caption of 2 characters, the ids 6 and 1, and the dialog's name.
    EXPECT_EQ(Text("FixtureRead"), "0,0,2,6,1,DlgFixture");
    // The panel has no script of its own: its controls are published nowhere.
    EXPECT_EQ(Text("Fixture_PnlRadA"), "nil");
    EXPECT_EQ(button->GetCaption(), L"取消");
    EXPECT_EQ(radB->GetCheck(), 1);
    EXPECT_EQ(pnlA->GetCheck(), 1) << "groups work among siblings of one parent only";
    EXPECT_EQ(Number("FixtureShows"), 1);

    // Clicks through the controls reach the script functions with the sender id (and the checked
    // state).
    CHUDMouseMsg msg;
    // The button and the check box get a press and a release, while the radio button below is
    // driven by its release alone.
    button->OnLeftButtonDown(msg);
    button->OnLeftButtonUp(msg);
    check->OnLeftButtonDown(msg);
    check->OnLeftButtonUp(msg);
    radA->OnLeftButtonUp(msg);
    EXPECT_EQ(Number("FixtureClicks"), 1);
    EXPECT_EQ(Number("FixtureClickedId"), 2);
    // Entries are "id:state". The script had cleared check box 3, so its click turns it on; radio
    // button 4 is switched on by its own click.
    EXPECT_EQ(Text("FixtureChecks[1] .. ' ' .. FixtureChecks[2]"), "3:1 4:1");
    // Clicking RadA clears RadB, its sibling under the dialog, just as checking RadB cleared RadA
    // before.
    EXPECT_EQ(radB->GetCheck(), 0);

    // A failing hide handler leaves the dialog hidden and the HUD going.
    dialog->Show(0);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(Run("DlgFixture:Show(1)"), "");
    // The show handler still counts after the failed hide handler: one show from the first script,
    // one from the line above.
    EXPECT_EQ(Number("FixtureShows"), 2);
}

// Each row holds the children of one dialog, whether the load should succeed, and a check run on
// the loaded dialog. Rows that must fail have no check, since Load returns null for them. A new
// edge case needs only a new row.
TEST_F(LayoutLoadTest, ReaderEdgeCases) {
    const struct {
        const char* name;
        std::string children;
        bool loads;
        std::function<void(CHUDDialog*)> check;
    } rows[] = {
        {"Visible 'false' is visible, empty keeps the default",
         Element("HUDLabel", 1, "A", "<Visible>false</Visible>") + Element("HUDLabel", 2, "B", "<Visible/>") +
             Element("HUDLabel", 3, "C", "<Visible>0x</Visible>"),
         true,
         [](CHUDDialog* d) {
             // The word "false" leaves the label visible while "0x" hides it, so a layout has to
             // hide a widget with a zero, not with a word.
             EXPECT_TRUE(d->FindWindowByName("A")->IsVisible());
             EXPECT_TRUE(d->FindWindowByName("B")->IsVisible());
             EXPECT_FALSE(d->FindWindowByName("C")->IsVisible());
         }},
        {"unknown style ids give the default styles",
         "<HUDLabel id=\"1\" name=\"A\"><Rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"
         "<Style color=\"4711\" background=\"10000\" split=\"99\" font=\"10000\"/></HUDLabel>",
         true,
         [](CHUDDialog* d) {
             CHUDWindow* a = d->FindWindowByName("A");
             // Colour 4711 and split 99 are not known to the resources, so both fall back to style
             // 10000 and the load still succeeds.
             EXPECT_EQ(a->GetColorStyle(), CHUDRes_Instance().GetColorStyle(10000));
             EXPECT_EQ(a->GetSplitStyle(), CHUDRes_Instance().GetSplitStyle(10000));
         }},
        {"a missing key: empty label caption, no button caption block",
         Element("HUDLabel", 1, "A", "<Caption>NO_SUCH_KEY</Caption>") +
             Element("HUDButton", 2, "B", "<Caption>NO_SUCH_KEY</Caption>"),
         true,
         [](CHUDDialog* d) {
             // The same missing key ends differently by widget: the label has an empty caption,
             // the button has no caption block at all, so code must test that pointer.
             EXPECT_EQ(static_cast<CHUDLabel*>(d->FindWindowByName("A"))->GetCaption(), L"");
             EXPECT_EQ(static_cast<CHUDButton*>(d->FindWindowByName("B"))->GetCaptionBlock(), nullptr);
         }},
        {"TextAlign 33 then Format 8; shadow colour in hex and decimal; no custom flag",
         Element("HUDLabel", 1, "A",
                 "<TextAlign>33</TextAlign><Format>8</Format><ShadowColor>0xFF102030</ShadowColor>"
                 "<CustomizeShadowColor>1</CustomizeShadowColor>") +
             Element("HUDLabel", 2, "B", "<ShadowColor>4279246896</ShadowColor>"),
         true,
         [](CHUDDialog* d) {
             auto* a = static_cast<CHUDLabel*>(d->FindWindowByName("A"));
             auto* b = static_cast<CHUDLabel*>(d->FindWindowByName("B"));
             // The value 33 is translated into format bits and not stored as it stands: the result
             // is 0x80 + 0x1000 + 8 = 0x1088, which holds neither bit of 33 (0x21).
             EXPECT_EQ(a->GetTextFormat(), 0x80u | 0x1000u | 8u);
             // 0xFF102030 and 4279246896 are the same number, so both notations must give the same
             // colour.
             EXPECT_EQ(a->GetShadowColor(), b->GetShadowColor());
             EXPECT_EQ(a->HasCustomShadowColor(), 1);
             // B sets a shadow colour too, but the flag comes from CustomizeShadowColor alone.
             EXPECT_EQ(b->HasCustomShadowColor(), 0);
         }},
        {"PropDynamic types",
         Element("HUDLabel", 1, "A",
                 "<PropDynamic name=\"f\" datatype=\"3\" datavalue=\"0.5\"/>"
                 "<PropDynamic name=\"five\" datatype=\"5\" datavalue=\"1\"/>"
                 "<PropDynamic name=\"s\" datatype=\"4\"/>"
                 "<PropDynamic name=\"b\" datatype=\"1\" datavalue=\"7\"/>"),
         true,
         [](CHUDDialog* d) {
             const CHUDPropDynamic& p = d->FindWindowByName("A")->GetPropDynamic();
             float f = 0;
             bool b = false;
             EXPECT_TRUE(p.GetFloat("f", f));
             EXPECT_EQ(f, 0.5f);
             // Datatype 5 is not stored, and neither is the datatype 4 entry that lacks a
             // datavalue. Both are dropped without failing the load.
             EXPECT_EQ(p.Find("five"), nullptr);
             EXPECT_EQ(p.Find("s"), nullptr);
             EXPECT_TRUE(p.GetBool("b", b));
             // Any doubt about non-zero values ends here: datavalue 7 reads as true for datatype
             // 1.
             EXPECT_TRUE(b);
         }},
        {"a check box without caption ignores ForceTextCenter",
         Element("HUDCheckBox", 1, "A", "<ForceTextCenter>1</ForceTextCenter>"), true,
         [](CHUDDialog* d) {
             auto* a = static_cast<CHUDCheckBox*>(d->FindWindowByName("A"));
             // The caption is added only after loading, to show that the ignored property was not
             // kept for a later caption: the format is still the default.
             a->SetCaption(L"x");
             EXPECT_EQ(a->GetCaptionFormat(), CHUDCheckBox::kCaptionFormat);
         }},
        {"OnClick without text fails the button and the dialog",
         Element("HUDButton", 1, "A", "<Events><OnClick/></Events>"), false, nullptr},
        {"an event name the table does not hold fails",
         Element("HUDButton", 1, "A", "<Events><OnShow>f</OnShow></Events>"), false, nullptr},
        {"a tag no reader accepts fails the dialog", Element("HUDLabel", 1, "A") + Element("HUDGizmo", 2, "B"), false,
         nullptr},
        {"a tag with different case is unknown", Element("HUDlabel", 1, "A"), false, nullptr},
        {"tab pages without SubString fail", Element("HUDTabPages", 1, "A", "<Pages/>"), false, nullptr},
        {"tab pages naming a missing file fail",
         Element("HUDTabPages", 1, "A", "<Pages><SubString>Nope.xml</SubString></Pages>"), false, nullptr},
        {"missing name",
         "<HUDLabel id=\"1\"><Rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"
         "<Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDLabel>",
         false, nullptr},
        {"a Rect attribute missing",
         "<HUDLabel id=\"1\" name=\"A\"><Rect x=\"0\" y=\"0\" width=\"5\"/>"
         "<Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDLabel>",
         false, nullptr},
        {"a Style attribute missing",
         "<HUDLabel id=\"1\" name=\"A\"><Rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"
         "<Style color=\"10000\" background=\"10000\" split=\"10000\"/></HUDLabel>",
         false, nullptr},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A file name per row, DlgEdge1.xml, DlgEdge2.xml and so on, keeps the rows from
        // overwriting each other's layouts.
        const std::string file = "DlgEdge" + std::to_string(++n) + ".xml";
        WriteHUDFile(file, DialogFile("DlgEdge", row.children));
        CHUDDialog* dialog = Load(file.c_str());
        EXPECT_EQ(dialog != nullptr, row.loads);
        if (dialog && row.check) row.check(dialog);
        // All rows use the same dialog name and the id -1, so a loaded dialog leaves the screen
        // before the next row is loaded.
        if (dialog) screen->RemoveDialog(dialog, true);
    }
}

TEST_F(LayoutLoadTest, SiblingsSharingAnIdAreBothBuiltAndTheLayoutGoesOn) {
    // Reads the whole log at the time of the call; a log that does not exist yet gives an empty
    // string.
    auto logText = [] {
        std::ifstream in(HUDDebugLogPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The script may be empty, but the dialog must have one: without a script its controls would
    // not be published, and Twin_Second could not be reached below.
    WriteHUDFile("DlgTwins.lua", "");
    WriteHUDFile("DlgTwins.xml", DialogFile("DlgTwins",
                                            Element("HUDLabel", 7, "Twin_First") + Element("HUDButton", 7, "Twin_Second") +
                                                Element("HUDLabel", 8, "Twin_After"),
                                            "<ScriptFile>DlgTwins.lua</ScriptFile>"));
    // Globals outlive a test, so old values are removed first; otherwise a leftover could pass for
    // a newly published widget.
    Run("Twin_First = nil; Twin_Second = nil; Twin_After = nil");
    // The length before the load marks where this test's own output starts in the log.
    const std::size_t logBefore = logText().size();

    CHUDDialog* dialog = Load("DlgTwins.xml");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsLoaded());
    // The first keeps the id among the children; the second is built and published but not listed;
    // the sibling after it is read as usual.
    EXPECT_EQ(dialog->FindChildByID(7), dialog->FindWindowByName("Twin_First"));
    EXPECT_EQ(dialog->FindWindowByName("Twin_Second"), nullptr);
    EXPECT_EQ(Text("Twin_Second:GetID()"), "7");
    EXPECT_NE(dialog->FindWindowByName("Twin_After"), nullptr);
    // Twin_First and Twin_After; the second twin is built but does not count.
    EXPECT_EQ(dialog->GetChildCount(), 2);

    const std::string written = logText().substr(logBefore);
    // The whole new text is compared, so any further message from this load fails the test as
    // well.
    EXPECT_EQ(written, "layout: \"Twin_Second\" is not among its parent's children, id 7 is taken\n");
    // The unlisted widget goes with the dialog (the sanitizer's leak check sees it otherwise).
    Run("Twin_First = nil; Twin_Second = nil; Twin_After = nil");
    // The script globals are cleared first, so none of them still names a widget when the dialog
    // is removed.
    screen->RemoveDialog(dialog, true);
}

TEST_F(LayoutLoadTest, PublishingOrderAndWhatIsNotPublished) {
    // The script sees no control while it runs; each child is published as it is made (a later child's
    // reader finds the earlier one), the dialog last.
    WriteHUDFile("DlgOrder.lua", "SawDialogAtLoad = (DlgOrder ~= nil)\n");
    WriteHUDFile("DlgOrder.xml",
                 DialogFile("DlgOrder",
                            Element("HUDLabel", 1, "Order_Lbl") +
                                Element("HUDLabel", 2, "Order_Hidden", "<ToLua>0</ToLua>") + Element("HUDLabel", 3, ""),
                            "<ScriptFile>DlgOrder.lua</ScriptFile>"));
    Run("DlgOrder = nil; Order_Lbl = nil; Order_Hidden = nil");
    CHUDDialog* dialog = Load("DlgOrder.xml");
    // The third label has an empty name and the dialog still loads, unlike a label whose name
    // attribute is missing, which fails in ReaderEdgeCases.
    ASSERT_NE(dialog, nullptr);
    // The global was set to nil before the load, so "false" proves that the script ran while the
    // dialog was still unpublished.
    EXPECT_EQ(Text("SawDialogAtLoad"), "false");
    EXPECT_EQ(Text("Order_Lbl:GetID()"), "1");
    // ToLua 0 keeps this label out of the script's globals, although its sibling from the same
    // file is there.
    EXPECT_EQ(Text("Order_Hidden"), "nil");
    EXPECT_EQ(Text("DlgOrder:GetID()"), "-1");

    // A dialog without a script has no thread: its controls are not published anywhere.
    WriteHUDFile("DlgNoScript.xml", DialogFile("DlgNoScript", Element("HUDLabel", 1, "NoScript_Lbl")));
    ASSERT_NE(Load("DlgNoScript.xml"), nullptr);
    EXPECT_EQ(Text("NoScript_Lbl"), "nil");
}

TEST_F(LayoutLoadTest, FileLoadersRefuseTheWrongRootAndBrokenFiles) {
    WriteHUDFile("PnlOnly.xml",
                 "<HUDPanel id=\"1\" name=\"P\"><Rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"
                 "<Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDPanel>");
    WriteHUDFile("Broken.xml", "<HUDDialog id=\"1\" name=\"D\"><Rect");
    // One dialog on the stack serves all three refused loads. It has no parent and is never added
    // to the screen, so it simply ends with the test.
    CHUDDialog dialog(nullptr, -1, HUD_RECT());
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadUi(&dialog, "PnlOnly.xml"), 0);
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadUi(&dialog, "Broken.xml"), 0);
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadUi(&dialog, "Missing.xml"), 0);
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadDialog("PnlOnly.xml", nullptr), nullptr);
    // The file refused twice above loads here, which shows that its root element was the reason
    // and not its content.
    CHUDPanel* panel = CHUDWidgetFactory_Instance().LoadPanel("PnlOnly.xml", nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsLoaded());
    // Loaded without a parent, the panel belongs to the test.
    delete panel;

    // A page file that names itself ends at the nesting limit instead of the stack's end.
    WriteHUDFile("PnlSelf.xml",
                 "<HUDPanel id=\"1\" name=\"S\"><Rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"
                 "<Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/><Children>" +
                     Element("HUDTabPages", 2, "T", "<Pages><SubString>PnlSelf.xml</SubString></Pages>") +
                     "</Children></HUDPanel>");
    // Each level loads the same file through its tab pages. The innermost load is refused at the
    // limit, and that failure passes up through every level, so the outermost call returns null
    // too.
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadPanel("PnlSelf.xml", nullptr), nullptr);
}

TEST_F(LayoutLoadTest, ReportsNameTheLineOfABrokenOrRefusedLayout) {
    // Layouts are parsed without the parser's line bookkeeping; a report still names the line.
    WriteHUDFile("BadLine3.xml", "<HUDDialog id=\"1\" name=\"D\">\n  <Rect x=\"0\"/>\n  <Style a=\"1\" a=\"2\"/>\n</HUDDialog>");
    WriteHUDFile("NoId.xml", "<?xml version=\"1.0\"?>\n\n<HUDDialog name=\"D\"><Rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"
                             "</HUDDialog>");
    const std::string logPath = folder_ + "/HudDebugMsg.log";
    // Empties the log, so the searches below cannot match a report from an earlier test.
    std::ofstream(logPath, std::ios::trunc).flush();
    CHUDDialog dialog(nullptr, -1, HUD_RECT());
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadUi(&dialog, "BadLine3.xml"), 0);
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadUi(&dialog, "NoId.xml"), 0);
    std::ifstream in(logPath, std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Error, Layout BadLine3.xml line 3: "), std::string::npos) << log;
    EXPECT_NE(log.find("Error, Layout NoId.xml line 3: the \"HUDDialog\" element was refused"), std::string::npos) << log;
}

TEST_F(LayoutLoadTest, AFileReadAgainIsNotParsedAgainAndAChangedOneIsReadAnew) {
    // Widths 7 and 8 both have one digit, so the two texts have equal length and a comparison by
    // file size would miss the change.
    const auto panelOfWidth = [](int width) {
        return "<HUDPanel id=\"1\" name=\"P\"><Rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) +
               "\" height=\"5\"/><Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDPanel>";
    };
    // Returns -1 when the load fails, a width no layout here uses; the panel is freed before the
    // lambda returns.
    const auto widthOfLoaded = [] {
        std::unique_ptr<CHUDPanel> panel(CHUDWidgetFactory_Instance().LoadPanel("Pnl.xml", nullptr));
        return panel ? panel->GetRect().size.width : -1;
    };
    HUDDocumentCache& cache = HUDDocumentCache::Instance();
    // The cache is shared by the whole process, so it is emptied to make the counts below exact.
    cache.Clear();
    WriteHUDFile("Pnl.xml", panelOfWidth(7));
    EXPECT_EQ(widthOfLoaded(), 7);
    EXPECT_EQ(widthOfLoaded(), 7);
    // Two loads of an unchanged file leave one document.
    EXPECT_EQ(cache.Count(), 1u);
    // The same file written over (same size, another text) is another document.
    WriteHUDFile("Pnl.xml", panelOfWidth(8));
    EXPECT_EQ(widthOfLoaded(), 8);
    // The changed text is added beside the old one, which stays in the cache.
    EXPECT_EQ(cache.Count(), 2u);

    // A broken file is not kept: it is reported at every read.
    WriteHUDFile("Broken.xml", "<HUDDialog id=\"1\" name=\"D\">\n<Rect");
    const std::string logPath = folder_ + "/HudDebugMsg.log";
    std::ofstream(logPath, std::ios::trunc).flush();
    CHUDDialog dialog(nullptr, -1, HUD_RECT());
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadUi(&dialog, "Broken.xml"), 0);
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadUi(&dialog, "Broken.xml"), 0);
    EXPECT_EQ(cache.Count(), 2u);
    std::ifstream in(logPath, std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string report = "Error, Layout Broken.xml line 2: ";
    const std::size_t first = log.find(report);
    ASSERT_NE(first, std::string::npos) << log;
    // Searching on from just past the first match proves a second report, one for each of the two
    // reads.
    EXPECT_NE(log.find(report, first + 1), std::string::npos) << log;

    // Past its limit the cache starts again rather than grow.
    const std::string big = "<a>" + std::string(HUDDocumentCache::kMaxTextBytes - 100, ' ') + "</a>";
    EXPECT_FALSE(cache.Parse(big)->Error());
    // The text is kMaxTextBytes - 100 + 7 bytes long, 93 below the limit. With the two panels
    // already held the total would pass it, so they are dropped and only this document remains.
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(widthOfLoaded(), 8);
    // The panel's text is longer than the 93 bytes left, so reading it starts the cache again: the
    // big document goes and the panel is the only entry.
    EXPECT_EQ(cache.Count(), 1u);
}

} // namespace
