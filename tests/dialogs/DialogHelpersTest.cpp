// The helpers the dialogs share: a panel made from its own layout on its parent (and removed again when
// that fails), and the help button that opens the guide's help page named by the layout's "HelpID".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/pvp/DlgPVPRevenge.h"
#include "GuiInterfaces/pvp/PanelPVPContestInfo.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDEventHandler.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPanel.h"

namespace shelltest {
namespace {

// Tests the shared dialog helpers from the caller's side: what they return, which windows exist
// afterwards and what the guide dialog then shows. The panel test counts live instances through
// this global, so a panel left behind by a failed creation shows up as a count above zero. The
// help tests click real buttons and read the outcome from the guide dialog, whose help id and
// visibility outlast a click and so must be reset between checks.
int g_livePanels = 0;

// A panel that counts its instances and keeps the extra constructor argument it was given.
class CountedPanel : public CHUDPanel {
public:
    CountedPanel(CHUDWindow* parent, int tag) : CHUDPanel(parent), tag(tag) { ++g_livePanels; }
    ~CountedPanel() override { --g_livePanels; }
    const int tag;
};

class DialogHelpersTest : public DialogFixture {};

TEST_F(DialogHelpersTest, PanelFromLayoutIsRemovedAgainWhenItCannotBeMade) {
    StartInWorld();
    CHUDDialog host(nullptr, -1, HUD_RECT());
    // The counter is global to the file, so it starts from zero here whatever ran before.
    g_livePanels = 0;

    EXPECT_EQ(CreatePanelFromLayout<CountedPanel>("NoSuchPanel.xml", &host, 1), nullptr) << "missing layout";
    EXPECT_EQ(host.GetChildCount(), 0) << "nothing left attached";
    EXPECT_EQ(g_livePanels, 0) << "the panel was deleted";

    // The layout name is a good one from here on, so only the parent can make these calls fail.
    CHUDLabel label(nullptr, -1, HUD_RECT());
    EXPECT_EQ(CreatePanelFromLayout<CountedPanel>("DlgItemSplit_SprPoint.xml", &label, 2), nullptr)
        << "a parent that holds no children";
    // A bare nullptr has no window type; the cast supplies one.
    EXPECT_EQ(CreatePanelFromLayout<CountedPanel>("DlgItemSplit_SprPoint.xml", static_cast<CHUDDialog*>(nullptr), 3), nullptr);
    EXPECT_EQ(g_livePanels, 0);

    CountedPanel* panel = CreatePanelFromLayout<CountedPanel>("DlgItemSplit_SprPoint.xml", &host, 4);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->tag, 4) << "the further arguments reach the panel's constructor";
    EXPECT_TRUE(host.IsChild(panel));
    EXPECT_NE(panel->FindWindowByName("DlgItemSplit_SprPoint_PicUnit"), nullptr) << "the layout was read";
    // Show and hide are checked separately, as each event has its own handler entry.
    for (int event : {HUDEvent::PanelShow, HUDEvent::PanelHide}) {
        CHUDEventHandler* handler = panel->FindEventHandler(event);
        ASSERT_NE(handler, nullptr) << event;
        EXPECT_EQ(handler->owner, &CHUDInterface_Instance()) << "the HUD interface's panel handlers";
    }
    // Removing the child also deletes it, which the count proves; the panel pointer dangles from
    // here on.
    host.RemoveChild(panel);
    EXPECT_EQ(g_livePanels, 0);
}

struct HelpCase {
    const char* name;
    // Called when the row runs, and its return type lets dialogs of different classes share one
    // table.
    std::function<CHUDDialog*()> dialog;
    const char* button;
    std::function<void()> prepare; // may be empty
    std::int32_t helpId;           // 0: no page opens
};

TEST_F(DialogHelpersTest, HelpButtonsOpenTheHelpPageOfTheirLayout) {
    StartInWorld();
    ASSERT_NE(g_pDlgGuideSystem, nullptr);
    // Exactly one of the two pages shows at a time, so the sociality rows can tell whose HelpID
    // the button reads.
    auto showTitlePage = [](bool title) {
        g_pDlgSociality->GetTitlePage()->Show(title ? 1 : 0);
        g_pDlgSociality->GetPVPContestPage()->Show(title ? 0 : 1);
    };
    const std::vector<HelpCase> cases = {
        {"actions", [] { return g_pDlgAction; }, "DlgAction_BtnHelp", nullptr, 27},
        {"bag", [] { return g_pDlgPackage; }, "DlgPackage_BtnHelp", nullptr, 12},
        {"storage", [] { return g_pDlgStorage; }, "DlgStorage_BtnHelp", nullptr, 13},
        {"teleport records", [] { return g_pDlgTransportBee; }, "DlgTransport_BtnHelp", nullptr, 39},
        {"revenge list", [] { return g_pDlgPVPRevenge; }, "DlgPVPRevenge_BtnHelp", nullptr, 51},
        {"system menu", [] { return g_pDlgSystem; }, "DlgSystem_BtnHelp", nullptr, 1},
        {"sociality: the titles page's own HelpID", [] { return g_pDlgSociality; }, "DlgSocial_BtnHelp",
         [&] { showTitlePage(true); }, 50},
        {"sociality: the contest page has none", [] { return g_pDlgSociality; }, "DlgSocial_BtnHelp",
         [&] { showTitlePage(false); }, 0},
        {"player view: its page has none", [] { return g_pDlgPlayerView; }, "DlgPlayerView_BtnHelp", nullptr, 0},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        CHUDDialog* dialog = c.dialog();
        ASSERT_NE(dialog, nullptr);
        // Null both when the name is missing and when the window found is no button.
        auto* button = dynamic_cast<CHUDButton*>(dialog->FindWindowByName(c.button));
        ASSERT_NE(button, nullptr);
        // Calling an empty std::function throws, and most rows leave it empty.
        if (c.prepare) c.prepare();
        // Clears what the previous row left: the contest row expects 0 right after the titles row
        // opened 50. Hiding the guide last means that only the click can show it.
        GuideSystem_ShowHelp(0);
        g_pDlgGuideSystem->Show(0);
        button->Click();
        EXPECT_EQ(g_pDlgGuideSystem->GetHelpId(), c.helpId);
        EXPECT_EQ(g_pDlgGuideSystem->IsVisible() != 0, c.helpId != 0) << "the guide shows only for a page";
    }
}

TEST_F(DialogHelpersTest, HelpOfAWindowReadsItsOwnProperty) {
    StartInWorld();
    ASSERT_NE(g_pDlgGuideSystem, nullptr);
    DlgGuideSystem& guide = *g_pDlgGuideSystem;
    guide.Show(0);
    CHUDDialog dialog(nullptr, -1, HUD_RECT());
    // Never deleted here: the button belongs to its parent dialog.
    CHUDButton* button = new CHUDButton(&dialog, -1, HUD_RECT());
    // Bound while the dialog has no HelpID yet. The same binding must open page 31 once the
    // property is set below, so the id has to be read at each click and not at binding.
    BindDialogHelp(button, &dialog);

    button->Click();
    EXPECT_FALSE(OnDialogHelp(&dialog));
    EXPECT_FALSE(OnDialogHelp(nullptr));
    EXPECT_FALSE(guide.IsVisible()) << "no HelpID, no page";

    dialog.GetPropDynamic().SetInt("HelpID", 31);
    button->Click();
    EXPECT_EQ(guide.GetHelpId(), 31);
    EXPECT_TRUE(guide.IsVisible());
    // Asking again for the page already open still counts as success.
    EXPECT_TRUE(OnDialogHelp(&dialog));
}

TEST_F(DialogHelpersTest, GuideDialogWithoutItsHelpPageOpensNothing) {
    DlgGuideSystem guide; // no layout: no pages
    guide.Show(0);
    // The same id opens a page in the test above; here it must neither show the guide nor be
    // remembered, so the help id stays 0.
    GuideSystem_ShowHelp(31);
    EXPECT_FALSE(guide.IsVisible());
    EXPECT_EQ(guide.GetHelpId(), 0);
}

} // namespace
} // namespace shelltest
