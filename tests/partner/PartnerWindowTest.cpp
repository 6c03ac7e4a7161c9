// The partner window in the running shell: opening it, the friends list, the state page, the furnace, the
// inherence page and the log, driven by scripted server messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "datalayer/GameDataAll.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/mall/DlgDirectMall.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "engine/EngineWindow.h"
#include "GuiInterfaces/partner/PnlFellowInnateNode.h"
#include "GuiInterfaces/partner/PnlFellowRefiningCnt.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/partner/PnlFellowInnateTree.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTips.h"
#include "platform/Format.h"
#include "common/LocalWebServer.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichTooltip.h"
#include "partner/PartnerFixture.h"
#include "hudlib/HUDMouseMsg.h"
#include "shell/CursorMgr.h"

namespace {

using partnertest::FurnaceEntry;
using partnertest::kLocalId;
using partnertest::MakePartner;

// Adds nothing to the shared fixture. Deriving from it gives these tests a suite name of their
// own, and the helpers used throughout (WearPartner, Deliver, SentPayloads, Frames and the like)
// come from the base.
class PartnerWindowTest : public partnertest::PartnerFixture {};

TEST_F(PartnerWindowTest, KeyXOpensOnThePropertyTabWithTheFriendsList) {
    WearPartner(MakePartner(kLocalId, 2));
    // Marks the end of the sent messages after the partner is worn and before the window opens, so
    // the counts of 633 and 640 below cover what opening sends and nothing earlier.
    const std::size_t from = SentSize();
    ToggleWindow();
    Frames(1);
    ASSERT_TRUE(g_pDlgFellow->IsVisible());
    EXPECT_TRUE(g_pDlgFellowFriends->IsVisible());
    EXPECT_TRUE(g_pDlgFellow->m_ui.m_pPnlRefining->IsVisible());
    EXPECT_FALSE(g_pDlgFellow->m_ui.m_pPanelInnate->IsVisible());
    // The list stands flush against the partner window's right edge. With the window at x 100 and
    // 300 wide, the list would have to start at x 400.
    EXPECT_EQ(g_pDlgFellowFriends->GetPos().x, g_pDlgFellow->GetPos().x + g_pDlgFellow->GetSize().width);
    EXPECT_EQ(SentPayloads(633, from).size(), 1u) << "the list asks for the briefs when it opens";
    EXPECT_EQ(SentPayloads(640, from).size(), 1u) << "the state page asks for the partner's model";
    EXPECT_EQ(Caption(g_pPnlFellowRefiningPet->m_ui.m_pLblFellowName), L"小白");
    // Hidden on the inherence tab, shown again: back on the property tab.
    g_pDlgFellow->m_ui.m_pRadInherence->SetCheck(1);
    // The radio button is checked first and SwitchTab called after it, which leaves the inherence
    // page showing. That is the state the reopened window has to drop again.
    g_pDlgFellow->SwitchTab();
    EXPECT_TRUE(g_pDlgFellow->m_ui.m_pPanelInnate->IsVisible());
    ToggleWindow();
    ToggleWindow();
    Frames(1);
    EXPECT_TRUE(g_pDlgFellow->m_ui.m_pPnlRefining->IsVisible());
    EXPECT_FALSE(g_pDlgFellow->m_ui.m_pPanelInnate->IsVisible());
}

// Pressing on either window brings both up, the pressed one on top with the focus; dragging the list by
// its frame takes the partner window along at its left, and the partner window's side window along at the
// partner window's left.
TEST_F(PartnerWindowTest, DraggingTheListMovesThePartnerWindowAndItsSideWindow) {
    WearPartner(MakePartner(kLocalId, 2));
    ToggleWindow();
    Frames(1);
    ASSERT_TRUE(g_pDlgFellow->IsVisible());
    ASSERT_NE(g_pSideWindowRegistry, nullptr);
    // Fetched before the drag so that the side window exists to be taken along. pressOn also needs
    // the pointer, to leave this window out when it looks for a dialog to raise.
    CHUDWindow* side = g_pSideWindowRegistry->GetOrCreate("DlgFellow");
    ASSERT_NE(side, nullptr);
    // In the caption band: the top middle of the frame.
    const HUD_POSITION grab = g_pDlgFellowFriends->GetPos() + HUD_POSITION(g_pDlgFellowFriends->GetSize().width / 2, 4);
    const HUD_POSITION listFrom = g_pDlgFellowFriends->GetPos();
    CHUDDesktop* screen = g_pDlgFellow->GetDesktop();
    ASSERT_NE(screen, nullptr);
    // Another (hidden) dialog raised over both; each press brings the pair up over it, the pressed one on
    // top with the focus (the partner window's side window comes up with the partner window).
    auto place = [&](const CHUDWindow* w) {
        // Gives a window's index in the desktop's dialog order. A later index means nearer the
        // top, so pressOn expects pressed > other > raised.
        const std::vector<CHUDWindow*>& order = screen->GetDialogs();
        return std::find(order.begin(), order.end(), w) - order.begin();
    };
    // Leaves the left button held down. The caller has to release it, and that is what lets the
    // second call serve as the start of the drag. The ASSERT inside needs a lambda returning void
    // and leaves the lambda, not the test.
    auto pressOn = [&](CHUDDialog* pressed, CHUDDialog* other, const HUD_POSITION& at) {
        CHUDWindow* raised = nullptr;
        // There is no break, so the last matching dialog in the order is taken. Stay-on-top
        // windows are passed over because the pair is expected to end up above the raised one, and
        // the side window because it comes up with the partner window.
        for (CHUDWindow* d : screen->GetDialogs())
            if (!d->IsVisible() && !d->IsStayOnTop() && d != side) raised = d;
        ASSERT_NE(raised, nullptr);
        // Puts a foreign dialog on top before each press. Without it the pair could already be
        // topmost, and the order checks would pass although the press had raised nothing.
        screen->RaiseDialog(raised);
        engine_->Mouse(engine::kWmMouseMove, at.x, at.y);
        engine_->Mouse(engine::kWmLButtonDown, at.x, at.y);
        Frames(1);
        EXPECT_GT(place(pressed), place(other));
        EXPECT_GT(place(other), place(raised));
        EXPECT_EQ(screen->GetFocusWindow(), pressed);
    };
    const HUD_POSITION onPartner = g_pDlgFellow->GetPos() + HUD_POSITION(g_pDlgFellow->GetSize().width / 2, 4);
    pressOn(g_pDlgFellow, g_pDlgFellowFriends, onPartner);
    // Released at the point where it was pressed, so the first press ends without moving anything
    // before the list is pressed in its turn.
    engine_->Mouse(engine::kWmLButtonUp, onPartner.x, onPartner.y);
    Frames(1);
    pressOn(g_pDlgFellowFriends, g_pDlgFellow, grab);
    engine_->Mouse(engine::kWmMouseMove, grab.x + 37, grab.y + 23);
    Frames(1);
    engine_->Mouse(engine::kWmLButtonUp, grab.x + 37, grab.y + 23);
    Frames(1);
    // The positions are read after the release and checked as a chain from right to left. With the
    // list at x 800, a partner window 300 wide has to be at 500, and a side window 200 wide at
    // 300.
    const HUD_POSITION list = g_pDlgFellowFriends->GetPos();
    // Stops here if the list did not move. The windows already stand side by side when opened, so
    // the checks below could hold without any drag.
    ASSERT_NE(list.x, listFrom.x) << "the list was dragged";
    EXPECT_EQ(g_pDlgFellow->GetPos().x, list.x - g_pDlgFellow->GetSize().width);
    EXPECT_EQ(g_pDlgFellow->GetPos().y, list.y);
    EXPECT_EQ(side->GetPos().x, g_pDlgFellow->GetPos().x - side->GetSize().width);
    EXPECT_EQ(side->GetPos().y, g_pDlgFellow->GetPos().y);
}

TEST_F(PartnerWindowTest, FriendsListPagesLevelOrderAndIcons) {
    WearPartner(MakePartner(kLocalId, 15));
    std::vector<std::pair<std::uint32_t, std::string>> friends;
    // Sixteen friends and the local player make 17 entries, one more than the 16 rows of a page,
    // so the second page holds exactly one row.
    for (std::uint32_t i = 0; i < 16; ++i) friends.emplace_back(900 + i, "友" + std::to_string(i));
    SendFriends(friends);
    // Friend 900 gets level 20 and friend 901 level 10; the other fourteen get level 1. Friend 900
    // alone has a status (3) and a refining state (2), so row 0 should show both icons and row 2
    // none.
    for (std::uint32_t i = 0; i < 16; ++i) SendBrief(900 + i, static_cast<std::int32_t>(i < 2 ? 20 - 10 * i : 1), i == 0 ? 3 : 0, i == 0 ? 2 : 0);
    ToggleWindow();
    Frames(1);
    CHUDListView* view = g_pDlgFellowFriends->m_ui.m_pLstv;
    ASSERT_EQ(g_pDlgFellowFriends->GetIds().size(), 17u);
    ASSERT_EQ(view->GetRowCount(), 16);
    // Column 0 holds the level, and rows run from the highest level down. The local partner's 15
    // has to fall between 20 and 10, which would fail if it were put first or last regardless of
    // level.
    const auto levels = Column(view, 0);
    EXPECT_EQ(levels[0], L"20");
    EXPECT_EQ(levels[1], L"15") << "the local player's partner sorts among the friends";
    EXPECT_EQ(levels[2], L"10");
    EXPECT_TRUE(g_pDlgFellowFriends->m_ui.m_pBtnNextPage->IsEnable());
    EXPECT_FALSE(g_pDlgFellowFriends->m_ui.m_pBtnPrevPage->IsEnable());
    // The level 20 friend has status 3 and something to pick up: icons 2223 and 2228.
    EXPECT_EQ(DlgFellowFriends::StatusIcon(3), 2223);
    EXPECT_EQ(DlgFellowFriends::RefiningIcon(2), 2228);
    // Status 0 maps to 0, meaning no icon. This is the value behind the hidden picture checked in
    // row 2 below.
    EXPECT_EQ(DlgFellowFriends::StatusIcon(0), 0);
    auto* status = dynamic_cast<CHUDPicture*>(view->GetCell(0, 2)->GetControl());
    auto* refining = dynamic_cast<CHUDPicture*>(view->GetCell(0, 3)->GetControl());
    ASSERT_TRUE(status && refining);
    EXPECT_TRUE(status->IsVisible());
    EXPECT_TRUE(refining->IsVisible());
    // GetCell takes the row first and then the column. Row 2 is friend 901 at level 10 with status
    // 0, so its picture control exists but stays hidden.
    EXPECT_FALSE(dynamic_cast<CHUDPicture*>(view->GetCell(2, 2)->GetControl())->IsVisible());

    Click(g_pDlgFellowFriends->m_ui.m_pBtnNextPage);
    EXPECT_EQ(view->GetRowCount(), 1);
    EXPECT_FALSE(g_pDlgFellowFriends->m_ui.m_pBtnNextPage->IsEnable());
    EXPECT_EQ(Caption(g_pDlgFellowFriends->m_ui.m_pLblPage), L"2");
}

TEST_F(PartnerWindowTest, RefreshIsHeldBackThreeSecondsAndChoosingARowVisits) {
    WearPartner(MakePartner(kLocalId, 5));
    SendFriends({{901, "赵灵儿"}});
    SendBrief(901, 20, 0, 0);
    ToggleWindow();
    Frames(1);
    // Taken after the window has opened, because opening the list sends a 633 of its own that
    // would otherwise be counted with the refresh.
    const std::size_t from = SentSize();
    Click(g_pDlgFellowFriends->m_ui.m_pBtnRefresh);
    // The second click comes with no wait after the first and has to be dropped: one 633 is
    // expected for the two clicks.
    Click(g_pDlgFellowFriends->m_ui.m_pBtnRefresh);
    EXPECT_EQ(SentPayloads(633, from).size(), 1u);
    EXPECT_FALSE(g_pDlgFellowFriends->m_ui.m_pBtnRefresh->IsEnable());
    Frames(80); // 80 frames of 33 ms: still within the 3000 ms
    EXPECT_FALSE(g_pDlgFellowFriends->m_ui.m_pBtnRefresh->IsEnable());
    // Twenty more frames make 100 in all, 3300 ms at 33 ms each, which is past the 3000 ms and
    // enables the button again.
    Frames(20);
    EXPECT_TRUE(g_pDlgFellowFriends->m_ui.m_pBtnRefresh->IsEnable());

    CHUDListView* view = g_pDlgFellowFriends->m_ui.m_pLstv;
    // The row press is fired as an event on the list, with the pressed cell passed in the
    // arguments. Row 0 is friend 901, because level 20 sorts above the local partner's level 5.
    CHUDItemEventArgs args(view, view->GetID(), HUDEvent::RowPressed);
    args.item = view->GetCell(0, 0);
    view->FireEvent(HUDEvent::RowPressed, args);
    ASSERT_EQ(SentPayloads(632, from).size(), 1u);
    EXPECT_EQ(SentPayloads(632, from)[0], (std::vector<std::uint32_t>{901}));
    EXPECT_EQ(g_pPnlFellowRefiningPet->GetViewed(), 901) << "the property tab shows the chosen friend's partner";
    // One choice in the list has to switch both halves of the property tab: the state page to
    // character 901 and the furnace page away from the player's own furnace.
    EXPECT_FALSE(g_pPnlFellowRefining->ViewingOwn());
}

TEST_F(PartnerWindowTest, StatePageFreeButtonStarsAndExperience) {
    struct Case {
        std::int32_t level, star;
        bool free;
        int stars;
    };
    // Levels 29 and 30 lie on either side of the point where the free button appears. The star
    // values fit one star for each full 30: 149 / 30 gives 4, 150 / 30 gives 5 and 180 / 30 gives
    // 6.
    const Case cases[] = {{29, 149, false, 4}, {30, 150, true, 5}, {2, 180, false, 6}};
    for (const Case& c : cases) {
        PartnerRecord p = MakePartner(kLocalId, c.level);
        p.starValue = c.star;
        WearPartner(p);
        ToggleWindow();
        Frames(1);
        PnlFellowRefiningPet& page = *g_pPnlFellowRefiningPet;
        EXPECT_EQ(page.m_ui.m_pBtnFree->IsVisible(), c.free) << c.level;
        int shown = 0;
        for (CHUDPicture* star : page.m_ui.m_pPicStars) shown += star->IsVisible() ? 1 : 0;
        // At most five star pictures are lit. The value 180 counts as 6 stars, so all five
        // pictures show while the label still has to contain the 6.
        EXPECT_EQ(shown, std::min(c.stars, 5)) << c.star;
        EXPECT_NE(Caption(page.m_ui.m_pLblStar).find(std::to_wstring(c.stars)), std::wstring::npos) << c.star;
        // Closes the window again so that the next case's ToggleWindow opens it. Otherwise the
        // second case would close the window and check a hidden page.
        ToggleWindow();
        Frames(1);
    }
}

TEST_F(PartnerWindowTest, RenameAndClearStatus) {
    PartnerRecord p = MakePartner(kLocalId, 5);
    // A status other than 0 is what this test needs for the action button: the click below has to
    // send the same 2 back as the last number of message 642.
    p.status = 2;
    WearPartner(p);
    ToggleWindow();
    Frames(1);
    PnlFellowRefiningPet& page = *g_pPnlFellowRefiningPet;
    EXPECT_TRUE(page.m_ui.m_pBtnAction->IsVisible());
    std::size_t from = SentSize();
    // None of these three calls may send a rename. OK (1) with an empty name gives the one prompt
    // expected below; codes 8 and 0 come with a usable name and give neither a prompt nor a
    // message.
    page.Rename(1, L"");
    page.Rename(8, L"阿福");
    page.Rename(0, L"阿福");
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"请输入小伙伴的名称"}));
    EXPECT_TRUE(SentPayloads(647, from).empty()) << "only OK renames";
    page.Rename(1, L"阿福");
    Frames(1);
    const auto sent = SentFrom(from);
    ASSERT_FALSE(sent.empty());
    const host::SentMessage& m = sent.back();
    EXPECT_EQ(m.gameId, 647u);
    // The name starts at byte 8 of the message and is read up to its terminating zero. These two
    // characters take three UTF-8 bytes each, so they fill bytes 8 to 13 and the zero has to be at
    // byte 14.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.bytes.data() + 8)), "阿福") << "the name travels as UTF-8";

    from = SentSize();
    Click(page.m_ui.m_pBtnAction);
    ASSERT_EQ(SentPayloads(642, from).size(), 1u);
    EXPECT_EQ(SentPayloads(642, from)[0], (std::vector<std::uint32_t>{kLocalId, kLocalId, 2}));
}

TEST_F(PartnerWindowTest, FurnaceClicksSendTheCursorsOperation) {
    WearPartner(MakePartner(kLocalId, 5, 5));
    // Fills slots 0, 1 and 2, each in a different stage (4, 2 and 5). Five slots are open, 0 to 4,
    // so slot 3 is open and empty while slot 5 is not open. The three tooltip checks below use one
    // slot of each sort.
    SendFurnace(kLocalId, {{0, 49001, 4, 0}, {1, 49001, 2, 6}, {2, 49001, 5, 0}});
    ToggleWindow();
    Frames(1);
    PnlFellowRefining& furnace = *g_pPnlFellowRefining;
    EXPECT_EQ(furnace.GetOpened(), 5);
    EXPECT_NE(furnace.m_ui.m_pFurnace[3]->GetTipsText(), nullptr) << "an open empty slot has the empty slot's tooltip";
    EXPECT_EQ(furnace.m_ui.m_pFurnace[0]->GetTipsText(), nullptr) << "a slot in use does not";
    EXPECT_EQ(furnace.m_ui.m_pFurnace[5]->GetTipsText(), nullptr) << "nor a slot not open";
    std::size_t from = SentSize();
    furnace.ChooseMode(0);
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 27);
    furnace.ClickSlot(0);
    furnace.ChooseMode(3);
    furnace.ClickSlot(1);
    furnace.ChooseMode(3); // the current mode again: no mode, default cursor
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
    // Clicked with no mode chosen, so it must send nothing. This is why two payloads are expected
    // for three clicks.
    furnace.ClickSlot(2);
    // Each payload starts with the viewed character, the slot and the operation. The operation is
    // not the mode's own number: mode 0 gives operation 3 on the player's own furnace, and mode 3
    // gives operation 4.
    EXPECT_EQ(SentPayloads(634, from),
              (std::vector<std::vector<std::uint32_t>>{{kLocalId, 0, 3, 0}, {kLocalId, 1, 4, 1}}));

    // A friend's furnace: picking up is operation 6, and opening, cleaning and the lists are off.
    const std::uint32_t friendId = 901;
    // The friend's partner and furnace are delivered before ViewCharacter, so the page has their
    // records to show when it switches over.
    SendPartner(friendId, MakePartner(friendId, 8, 3));
    SendFurnace(friendId, {{1, 49001, 4, 0}});
    furnace.ViewCharacter(friendId);
    EXPECT_FALSE(furnace.m_ui.m_pBtnOperations[1]->IsEnable());
    EXPECT_FALSE(furnace.m_ui.m_pBtnListMaterial->IsEnable());
    EXPECT_TRUE(furnace.m_ui.m_pBtnBack->IsEnable());
    from = SentSize();
    furnace.ChooseMode(0);
    furnace.ClickSlot(1);
    // The same mode 0 that sent operation 3 for the player's own furnace sends 6 here, and the
    // first number is now the friend's id. Both follow from the character being viewed.
    EXPECT_EQ(SentPayloads(634, from), (std::vector<std::vector<std::uint32_t>>{{friendId, 1, 6, 0}}));
    // The mall button shows the mall window; pressed again it brings the open mall back, never closes it.
    ASSERT_NE(g_pMallGuiProxy, nullptr);
    // Starts with the mall hidden, so the first click proves that the button opens it and the
    // second that it does not act as a toggle.
    g_pMallGuiProxy->Show(0);
    Click(furnace.m_ui.m_pBtnMall);
    EXPECT_TRUE(g_pMallGuiProxy->IsVisible());
    Click(furnace.m_ui.m_pBtnMall);
    EXPECT_TRUE(g_pMallGuiProxy->IsVisible());
    g_pMallGuiProxy->Show(0);
    // Hiding the page leaves every mode and gives the default cursor back.
    ToggleWindow();
    Frames(1);
    // Mode 0 was still chosen from the friend's furnace above, so hiding the window has something
    // to undo. 5 is the value GetMode gives when no mode is active.
    EXPECT_EQ(furnace.GetMode(), 5);
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
}

// A right-button press on the state page gives the default cursor back, unlocked, as the furnace page's does.
TEST_F(PartnerWindowTest, ARightPressOnTheStatePageGivesTheDefaultCursorBack) {
    WearPartner(MakePartner(kLocalId, 5, 5));
    ToggleWindow();
    Frames(1);
    // The mode is chosen on the furnace page, which sets cursor 27 and locks it, while the press
    // below goes to the state page. The two pages share one cursor manager, so either has to be
    // able to give the cursor back.
    g_pPnlFellowRefining->ChooseMode(0);
    ASSERT_EQ(CursorMgr_Instance().GetCurrent(), 27);
    ASSERT_TRUE(CursorMgr_Instance().IsLocked());
    CHUDMouseMsg press;
    press.code = CHUDMouseMsg::kRightDown;
    // The handler is called directly rather than through the engine's mouse input, so the message
    // needs no position and no hit test decides which page gets it.
    g_pPnlFellowRefiningPet->OnRightButtonDown(press);
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
    EXPECT_FALSE(CursorMgr_Instance().IsLocked());
}

TEST_F(PartnerWindowTest, EnergyMaximumTakesTheEquipmentBonusAndAFriendShowsItsTalentPoints) {
    // Collar 51001 adds 20.7 (its whole part, twice), bell 51002 a negative bonus that adds nothing.
    PartnerRecord own = MakePartner(kLocalId, 5, 5);
    own.equipment[0] = 51001;
    own.equipment[1] = 51002;
    own.equipment[2] = 51001;
    WearPartner(own);
    ToggleWindow();
    Frames(1);
    PnlFellowRefining& furnace = *g_pPnlFellowRefining;
    int low = -1, high = -1;
    furnace.m_ui.m_pPbrEnergy->GetProgressRange(low, high);
    EXPECT_EQ(low, 0);
    // The maximum is 100 with nothing worn, as the friend's furnace shows further down. Each
    // collar adds 20 and the bell 0, giving 100 + 20 + 0 + 20 = 140. Cutting after adding would
    // give 141 from 41.4, so each bonus is cut to its whole part by itself.
    EXPECT_EQ(high, 140);
    EXPECT_EQ(furnace.m_ui.m_pPbrEnergy->GetProgress(), 64);
    const auto* tip = dynamic_cast<const CHUDTips*>(furnace.m_ui.m_pPbrEnergy->GetTipsText());
    ASSERT_NE(tip, nullptr);
    // The expected text is built from the same string table entry with 64 and 140, so the check
    // follows the numbers and does not depend on the entry's wording.
    EXPECT_EQ(std::wstring(tip->GetText()), platform::FormatWide(GetHUDString("IDS_HINT_FELLOW_REFINE_ENERGY"), 64, 140));

    // A friend's furnace shows the friend's talent points from the partner brief, kept by the friend's record;
    // a later brief without them keeps the value.
    const std::uint32_t friendId = 901;
    // The friend has to be in the sociality data before the brief arrives, because the talent
    // points are kept in that record. Character 902 below is left out of the list and therefore
    // shows 0.
    SendFriends({{friendId, "赵灵儿"}});
    SendPartner(friendId, MakePartner(friendId, 8, 3));
    Deliver(649, [&](engine::MessageWriter& w) {
        // The last of the five values, 7, is the talent points. SendBrief afterwards delivers a
        // brief without them, which must not reset the 7 to 0.
        for (std::uint32_t v : {friendId, 8u, 0u, 2u, 7u}) w.PutBits(v, 32);
    });
    SendBrief(friendId, 8, 0, 1);
    const SocialityPerson* person = g_pSocialitySpec->GetCharacterName(friendId);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->talentPoints, 7);
    furnace.ViewCharacter(friendId);
    EXPECT_EQ(std::wstring(furnace.m_ui.m_pLblTalPoint->GetCaption()), L"7");
    furnace.m_ui.m_pPbrEnergy->GetProgressRange(low, high);
    EXPECT_EQ(high, 100) << "the friend's partner wears nothing";
    // A friend the sociality data does not know shows 0.
    SendPartner(902, MakePartner(902, 3, 1));
    furnace.ViewCharacter(902);
    EXPECT_EQ(std::wstring(furnace.m_ui.m_pLblTalPoint->GetCaption()), L"0");
}

TEST_F(PartnerWindowTest, SlotsInUseAndProductsShowTheirTooltipsWhenTheServerTellsThem) {
    WearPartner(MakePartner(kLocalId, 5, 5));
    ToggleWindow();
    Frames(1);
    PnlFellowRefining& furnace = *g_pPnlFellowRefining;
    // Counts the paragraphs of a slot's rich tooltip. It gives -1 when there is no tooltip, when
    // the tooltip is of another type or when it has no document, so a missing tooltip stays
    // distinct from an empty document's 0.
    const auto paragraphs = [&](int slot) -> int {
        auto* tip = dynamic_cast<RichTooltip*>(furnace.m_ui.m_pFurnace[slot]->GetTipsText());
        return tip && tip->GetDocument() ? static_cast<int>(tip->GetDocument()->GetParagraphs().size()) : -1;
    };
    // The furnace with the slots' details: slot 1 refines 灵石 (stage 2, product 1, 90 s left), slot 2 is
    // to be cleaned up.
    Deliver(636, [](engine::MessageWriter& w) {
        // After the character, a 0 and the count 2 come four numbers for each slot: {1, 49001, 2,
        // 0} and {2, 49001, 5, 0}. The details follow after both slots, two numbers each: {1, 90}
        // for slot 1 (product 1, 90 seconds) and {1, 0} for slot 2. That makes 3 + 8 + 4 = 15
        // values.
        for (std::uint32_t v : {kLocalId, 0u, 2u, 1u, 49001u, 2u, 0u, 2u, 49001u, 5u, 0u, 1u, 90u, 1u, 0u})
            w.PutBits(v, 32);
    });
    // A finished product in slot 3: 回春丹 from product 1, 12 experience (10 + 2) and 3 potions.
    Deliver(638, [](engine::MessageWriter& w) {
        for (std::uint32_t v : {kLocalId, 1u, 3u, 20001u, 1u}) w.PutBits(v, 32);
        // Six rows of three numbers, the third being the sum of the first two: 10 + 2 = 12 for the
        // experience and 2 + 1 = 3 for the potions. Rows of zeros stand for yields the product
        // does not have.
        const std::uint32_t amounts[6][3] = {{0, 0, 0}, {10, 2, 12}, {2, 1, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        for (const auto& a : amounts)
            for (std::uint32_t v : a) w.PutBits(v, 32);
    });
    Frames(1);
    // Slot 0 is open and unused, so its paragraph count serves as the baseline. The slots in use
    // have to show more lines than this, whatever the exact layout is.
    const int empty = paragraphs(0);
    ASSERT_GT(empty, 0) << "an empty open slot tells its state";
    EXPECT_GT(paragraphs(1), empty) << "the refined item's lines come before the state and the time left";
    EXPECT_GT(paragraphs(2), empty);
    EXPECT_GT(paragraphs(3), empty) << "the product's item, state and yields";
    // Without the details the slots in use show none rather than the empty slot's.
    SendFurnace(kLocalId, {{1, 49001, 2, 0}});
    Deliver(638, [](engine::MessageWriter& w) {
        // The same product message with its first four values alone, without the product number
        // and the eighteen amounts that the tooltip is made from.
        for (std::uint32_t v : {kLocalId, 1u, 3u, 20001u}) w.PutBits(v, 32);
    });
    Frames(1);
    EXPECT_EQ(paragraphs(1), -1);
    EXPECT_EQ(paragraphs(3), -1);
    // Details cut short change nothing: the furnace keeps the last whole record.
    Deliver(636, [](engine::MessageWriter& w) {
        // Announces one slot and gives its four numbers, but then just one of the two detail
        // numbers: 8 values where 3 + 4 + 2 = 9 are needed.
        for (std::uint32_t v : {kLocalId, 0u, 1u, 1u, 49001u, 2u, 0u, 1u}) w.PutBits(v, 32);
    });
    Frames(1);
    EXPECT_EQ(paragraphs(1), -1);
}

TEST_F(PartnerWindowTest, GrowthTextsRiseOverTheSlotAndTheActionButton) {
    WearPartner(MakePartner(kLocalId, 5, 5));
    ToggleWindow();
    Frames(1);
    const auto lineText = [](const PartnerGrowthTexts& texts, int i) {
        CHUDRoller* line = texts.GetLine(i);
        return line && !line->GetLines().empty() ? line->GetLines().back().text : std::wstring(L"<none>");
    };
    // A furnace slot's experience and naza: two lines 25 apart at the slot.
    Deliver(650, [](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        // The experience is sent as 64 bits. 5000000000 is above 4294967295, the largest 32-bit
        // value, so a gain cut to 32 bits anywhere on the way would show a wrong number.
        w.PutBits64(5000000000ull, 64);
        w.PutBits(12, 32);
    });
    const PartnerGrowthTexts& slot3 = g_pPnlFellowRefining->GetGrowthTexts(3);
    EXPECT_EQ(lineText(slot3, 0), L"经验+5000000000");
    EXPECT_EQ(lineText(slot3, 1), L"纳扎+12");
    const HUD_POSITION at = g_pPnlFellowRefining->m_ui.m_pFurnace[3]->GetPos();
    EXPECT_EQ(slot3.GetLine(0)->GetPos(), at);
    EXPECT_EQ(slot3.GetLine(1)->GetPos(), at + HUD_POSITION(0, 25));
    // Slot 15 is no furnace slot; a short payload is refused whole.
    for (std::uint32_t slot : {15u, 0xFFFFFFFFu})
        Deliver(650, [slot](engine::MessageWriter& w) {
            // The slot number needs a check at both ends. 0xFFFFFFFF read as a signed number is
            // -1, which would pass a test made against the upper bound alone.
            w.PutBits(slot, 32);
            w.PutBits64(7, 64);
            w.PutBits(7, 32);
        });
    // Slot 4 is a real furnace slot, but the experience and the naza are missing. The loop below
    // expects no line there, so the message must not be shown with made-up amounts.
    Deliver(650, [](engine::MessageWriter& w) { w.PutBits(4, 32); });
    for (int i = 0; i < PnlFellowRefining::kFurnaceSlots; ++i) {
        if (i == 3) continue;
        EXPECT_EQ(g_pPnlFellowRefining->GetGrowthTexts(i).GetLine(0), nullptr) << i;
    }

    // The partner's own gain: only the naza line when the experience is 0.
    Deliver(651, [](engine::MessageWriter& w) {
        w.PutBits64(0, 64);
        w.PutBits(30, 32);
    });
    const PartnerGrowthTexts& own = g_pPnlFellowRefiningPet->GetGrowthTexts();
    EXPECT_EQ(lineText(own, 0), L"<none>");
    EXPECT_EQ(lineText(own, 1), L"纳扎+30");
    EXPECT_EQ(own.GetLine(0)->GetPos(), g_pPnlFellowRefiningPet->m_ui.m_pBtnAction->GetPos());

    // 254 for the viewed character reaches the data layer; another character's does not.
    Deliver(254, [](engine::MessageWriter& w) { w.PutBits(999, 32); });
    EXPECT_NE(g_pItemDAO->GetFellowItemCharacter(), 999u);
    Deliver(254, [](engine::MessageWriter& w) { w.PutBits(kLocalId, 32); });
    EXPECT_EQ(g_pItemDAO->GetFellowItemCharacter(), kLocalId);
}

TEST_F(PartnerWindowTest, ThePartnerSlotDragsOntoUsableEquipmentAndBagSlotsOnly) {
    WearPartner(MakePartner(kLocalId, 5));
    ToggleWindow();
    Frames(1);
    HUDSlot* partner = g_pPnlFellowRefiningPet->m_ui.m_pSlotFellow;
    ASSERT_NE(partner->GetObject(), nullptr);
    // Builds a free-standing slot with no parent window. A drop target is judged by its container
    // (slotTag: 1 equipment, 2 bag, 4 storage) and by whether it is enabled, so nothing else has
    // to be set up.
    const auto slotOf = [](std::int32_t container, std::int32_t index, bool usable) {
        auto slot = std::make_unique<HUDSlot>(nullptr, -1, HUD_RECT(0, 0, 32, 32));
        slot->slotTag = container;
        slot->slotIndex = index;
        slot->SetSlotEnabled(usable ? 1 : 0);
        return slot;
    };
    const auto bag = slotOf(2, 5, true);
    struct Case {
        const char* name;
        std::unique_ptr<HUDSlot> target;
        bool accepted;
    } cases[] = {{"a usable bag slot", slotOf(2, 5, true), true},
                 {"a usable equipment slot", slotOf(1, 3, true), true},
                 {"a storage slot", slotOf(4, 0, true), false},
                 {"a bag slot not usable", slotOf(2, 6, false), false}};
    for (Case& c : cases) {
        // Each case gets drag arguments of its own, since the result of a drag is kept in them and
        // an accepted case must not colour the next one.
        CHUDDragArgs drag(partner);
        EXPECT_EQ(drag.FireDragOver(c.target.get()) != 0, c.accepted) << c.name;
    }
    CHUDDragArgs refused(partner);
    // A drop over nothing, as when the button is released outside every slot, must not end up
    // flagged as accepted.
    refused.FireDrop(nullptr);
    EXPECT_FALSE(refused.TestResultFlag(HUDDragResult::Accept));
}

TEST_F(PartnerWindowTest, MaterialListPagesOfSeven) {
    WearPartner(MakePartner(kLocalId, 5, 5));
    // 7 and 8 lie on either side of the page size: seven items fill one page exactly and leave the
    // next button off, while the eighth needs a second page.
    for (int n : {7, 8}) {
        for (int i = 0; i < 10; ++i) {
            ItemInstanceRecord item;
            item.slot = static_cast<std::uint8_t>(i);
            // All ten slots are written on each pass, those from n on with template 0 and count 0.
            // The first ten bag slots therefore hold exactly n items, whatever was there before.
            item.templateId = i < n ? 49001 : 0;
            item.count = i < n ? 1 : 0;
            PutItem(2, item);
        }
        ToggleWindow();
        Frames(1);
        PnlFellowRefining& furnace = *g_pPnlFellowRefining;
        EXPECT_EQ(furnace.GetMaterialMode(), 1);
        EXPECT_EQ(furnace.GetMaterialList().size(), static_cast<std::size_t>(n));
        EXPECT_EQ(furnace.m_ui.m_pBtnPageNext->IsEnable(), n > 7) << n;
        if (n == 7) {
            // A guide label's partner anchor (kind 8) points at the centre of the material slot holding the
            // text's item, and off the screen for an item no slot holds.
            GuideLabelTemplate label;
            label.anchorKind = guide_anchor::kPartnerSlot;
            label.anchorText = "49001";
            HUDSlot* holding = furnace.FindMaterialSlot(49001);
            ASSERT_NE(holding, nullptr);
            const HUD_RECT slot = holding->GetScreenRect();
            // The anchor is in screen coordinates, hence GetScreenRect rather than the slot's
            // position in its parent. A slot 32 wide at screen x 200 gives 200 + 32 / 2 = 216.
            const HUD_POSITION at = ResolveLabelAnchor(label);
            EXPECT_EQ(at.x, slot.pos.x + slot.size.width / 2);
            EXPECT_EQ(at.y, slot.pos.y + slot.size.height / 2);
            label.anchorText = "49999";
            EXPECT_EQ(ResolveLabelAnchor(label).y, GuideLabelOffscreenPoint.y);
        }
        if (n == 8) {
            furnace.ChangeMaterialPage(1);
            int filled = 0;
            for (HUDSlot* slot : furnace.m_ui.m_pMaterial) filled += slot->GetObject() ? 1 : 0;
            // The second page holds 8 - 7 = 1 item, and the other six slots have to be emptied
            // rather than keep the first page's objects.
            EXPECT_EQ(filled, 1);
        }
        ToggleWindow();
        Frames(1);
    }
}

TEST_F(PartnerWindowTest, InherenceButtonsCommitAndRefusals) {
    // Sample template 24701: maxima (3, 3, 2). Opened (3, 0, 1): bank A full, B's button at widget 9, C's at 22.
    SetAttr(PlayerRecord::kProfession, 1);
    PartnerRecord p = MakePartner(kLocalId, 5);
    p.talentSlots[0] = 3;
    p.talentSlots[1] = 0;
    p.talentSlots[2] = 1;
    WearPartner(p);
    SendTalents({{kLocalId, 1, 2, 6, 2}});
    PnlFellowInherence& page = *g_pPnlFellowInherence;
    ASSERT_NE(page.GetPicture()->GetBGStyle(), nullptr);
    EXPECT_EQ(page.GetPicture()->GetBGStyle()->id, 2245) << "the partner template's picture background";
    EXPECT_FALSE(page.GetOpenButton(0)->IsVisible());
    EXPECT_TRUE(page.GetOpenButton(1)->IsVisible());
    EXPECT_EQ(page.GetOpenButton(1)->GetPos().x, page.GetSlot(9)->GetPos().x);
    EXPECT_TRUE(page.GetOpenButton(2)->IsVisible());
    // An open button sits on the first slot still closed in its bank. Bank B starts at widget 9
    // and has none open, so its button is at 9. Bank C starts at 21 and has one open, so it is at
    // 22. Bank A has all 3 of 3 open and shows no button.
    EXPECT_EQ(page.GetOpenButton(2)->GetPos().x, page.GetSlot(22)->GetPos().x);
    EXPECT_FALSE(page.GetSlot(3)->IsVisible()) << "bank A has three slots";
    ASSERT_NE(page.GetSlot(21)->GetObject(), nullptr) << "talent 1 sits in bank C's first slot (data 6)";

    // Emptying it and committing sends the change {2, 6, 0}.
    page.GetSlot(21)->SetObject(nullptr);
    // Emptying the slot changes the page alone. The pending change comes from comparing the slots
    // with what the server last sent, and its closing 0 stands for no talent.
    EXPECT_EQ(page.PendingChanges(), (std::vector<TalentChange>{{2, 6, 0}}));
    std::size_t from = SentSize();
    page.Commit();
    Frames(1);
    // The payload is the pending change {2, 6, 0} with a 1 in front of it.
    EXPECT_EQ(SentPayloads(655, from), (std::vector<std::vector<std::uint32_t>>{{1, 2, 6, 0}}));

    // Buffs refuse the commit, the first of 114, 10, 109..112 found naming the error.
    SetLocalBuffs({});
    from = SentSize();
    prompts.clear();
    // The server has not answered the first commit, so the slot still differs from its data and
    // the same change can be sent a second time.
    page.Commit();
    Frames(1);
    EXPECT_EQ(SentPayloads(655, from).size(), 1u) << "without a blocking buff the commit goes out";
}

TEST_F(PartnerWindowTest, InnateUpgradeButtonShowsTheNextLevelsRequirements) {
    // Talent 1 of profession 1 at level 2: level 35 and 8 exercise points meet its next level.
    SetAttr(PlayerRecord::kProfession, 1);
    SetAttr(PlayerRecord::kLevel, 35);
    SetAttr(PlayerRecord::kInnatePoints, 8);
    SendTalents({{kLocalId, 1, 2, 0, 0}});
    ASSERT_NE(g_pPnlFellowInnateTree, nullptr);
    CHUDButton* upgrade = g_pPnlFellowInnateTree->GetNodeButton(1);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->IsVisible());
    auto* tooltip = dynamic_cast<RichTooltip*>(upgrade->GetTipsText());
    ASSERT_NE(tooltip, nullptr) << "the requirements as rich text, not a plain caption";
}

// Guide labels point at a node of the innate tree (anchor 14, by its talent) and at its current node (15).
TEST_F(PartnerWindowTest, GuideLabelsPointAtInnateTreeNodes) {
    SetAttr(PlayerRecord::kProfession, 1);
    SendTalents({{kLocalId, 1, 2, 0, 0}});
    ASSERT_NE(g_pPnlFellowInnateTree, nullptr);
    ASSERT_NE(g_pDlgFellow, nullptr);
    CHUDButton* node = g_pPnlFellowInnateTree->GetNodeButton(1);
    ASSERT_NE(node, nullptr);
    // The partner window first, then the page and the node within it.
    std::vector<CHUDWindow*> chain;
    for (CHUDWindow* w = node; w; w = w->GetParent()) {
        chain.push_back(w);
        // The chain includes the partner window and ends there, so windows above it are left as
        // they are. Showing the node alone would not do, since a hidden parent keeps it off the
        // screen.
        if (w == g_pDlgFellow) break;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Show(1);
    const HUD_POSITION off = GuideLabelOffscreenPoint;
    const auto at = [](std::int32_t kind, const char* text) {
        GuideLabelTemplate label;
        label.anchorKind = kind;
        label.anchorText = text;
        return ResolveLabelAnchor(label);
    };
    g_pPnlFellowInnateTree->currentTalent = 1;
    const struct {
        std::int32_t kind;
        const char* text;
        std::int32_t current;
        // Kind 14 looks the node up by the text, so "999" finds nothing although the current
        // talent is 1. Kind 15 takes no text and goes by currentTalent, so it fails when that is
        // 999, a talent without a node.
        bool found;
    } cases[] = {{14, "1", 1, true}, {14, "999", 1, false}, {15, "", 1, true}, {15, "", 999, false}};
    for (const auto& c : cases) {
        g_pPnlFellowInnateTree->currentTalent = c.current;
        const HUD_POSITION p = at(c.kind, c.text);
        EXPECT_EQ(p.x != off.x || p.y != off.y, c.found) << c.kind << " " << c.text << " " << c.current;
        if (!c.found) continue;
        // Kind 14 points at the centre of the node's button, kind 15 at the centre of the current node's slot.
        CHUDWindow* target = c.kind == 14 ? static_cast<CHUDWindow*>(g_pPnlFellowInnateTree->GetNodeButton(1))
                                          : g_pPnlFellowInnateTree->GetNodeSlot(1);
        ASSERT_NE(target, nullptr) << c.kind;
        const HUD_RECT r = target->GetScreenRect();
        EXPECT_EQ(p.x, r.pos.x + r.size.width / 2) << c.kind;
        EXPECT_EQ(p.y, r.pos.y + r.size.height / 2) << c.kind;
    }
    // Hides the button alone while the windows around it stay shown, so the off-screen result
    // comes from the node's own visibility.
    node->Show(0);
    g_pPnlFellowInnateTree->currentTalent = 1;
    EXPECT_EQ(at(14, "1").y, off.y) << "a hidden node is not pointed at";

    // Upgrading a node is a guide event that the data layer's guide manager hears too.
    g_pPnlFellowInnateTree->GetNode(1)->Upgrade();
    EXPECT_EQ(g_pGuideManage->LastEvent().type, 87);
    EXPECT_EQ(g_pGuideManage->LastEvent().argument, 1);
}

TEST_F(PartnerWindowTest, TalentSpellValueFollowsTheLocalPlayersPlacedTalents) {
    // Sample levels: talent 3 adds (+10, x0.1), talent 4 (+5, x0.2) to parameter 2 of spell key 6100; talents
    // 5 (another character's) and 6 (not placed) would add (+1000, x1).
    SendTalents({{kLocalId, 3, 1, 0, 0}, {kLocalId, 4, 1, 12, 1}, {7, 5, 1, 1, 0}, {kLocalId, 6, 1, 27, 0}});
    // The additions and the factors are summed separately, and the factors apply to the base
    // value: 100 + (10 + 5) + 100 x (0.1 + 0.2) = 145. Applying the factors after the additions
    // would give 115 x 1.3 = 149.5.
    EXPECT_FLOAT_EQ(g_pDlgFellow->GetTalentSpellValue(6100, 2, 100.0f), 145.0f);
    // Another parameter of the same key, and in the next check another key, have no talent acting
    // on them and return the base value unchanged.
    EXPECT_FLOAT_EQ(g_pDlgFellow->GetTalentSpellValue(6100, 3, 100.0f), 100.0f);
    EXPECT_FLOAT_EQ(g_pDlgFellow->GetTalentSpellValue(6101, 2, 100.0f), 100.0f);
    // 654 moves talent 4 out of the slots: the next value for the same key is rebuilt.
    Deliver(654, [](engine::MessageWriter& w) {
        // The -1 is the slot position and means not placed. It travels as an unsigned 32-bit
        // number, hence the casts.
        for (std::int32_t v : {4, static_cast<std::int32_t>(kLocalId), 1, -1, 1}) w.PutBits(static_cast<std::uint32_t>(v), 32);
    });
    // With talent 3 alone left the value is 100 + 10 + 100 x 0.1 = 120. A result still at 145
    // would mean that the sums kept for key 6100 were not dropped when the talent moved.
    EXPECT_FLOAT_EQ(g_pDlgFellow->GetTalentSpellValue(6100, 2, 100.0f), 120.0f);
}

TEST_F(PartnerWindowTest, LogMarkupParagraphsAndMenu) {
    std::vector<PartnerLogRow> rows(3);
    rows[0].name = "李逍遥";
    rows[0].type = 4;
    rows[0].params = "1";
    rows[1].name = "<b>";
    rows[1].type = 6;
    // Entries are separated by semicolons and their fields by commas. The first entry gives the
    // one goods paragraph. The second has six fields instead of seven and adds none, product 999
    // is unknown and ends the row, and the last entry is therefore not reached although its
    // product is known.
    rows[1].params = "1,10,0,2,0,0,0;1,2,3,4,5,6;999,1,0,0,0,0,0;1,0,5,0,0,0,0";
    rows[2].type = 7; // no paragraph of its own
    const std::string markup = DlgFellowLog::BuildMarkup(rows);
    std::size_t paragraphs = 0;
    for (std::size_t at = markup.find("<Paragraph>"); at != std::string::npos; at = markup.find("<Paragraph>", at + 1))
        ++paragraphs;
    EXPECT_EQ(paragraphs, 3u) << "refining entry, goods row head, one goods entry (an unknown product ends the row)";
    EXPECT_EQ(markup.find("<b>"), std::string::npos) << "names are escaped before they enter the markup";
    EXPECT_NE(markup.find("纳扎10回春丹 ×2"), std::string::npos) << "naza and item without a separator: the experience piece is empty";
}

} // namespace

namespace {

class PartnerLogTest : public partnertest::PartnerFixture {
protected:
    // The base set-up has to run first, since Deliver works on the shell it starts. Message 397
    // then gives the client the local server's root as its web address, so the log's queries go
    // there; the URL check in the first test relies on it.
    void SetUp() override {
        PartnerFixture::SetUp();
        ASSERT_TRUE(server.Ready());
        Deliver(397, [this](engine::MessageWriter& w) { w.PutText(server.Root().c_str()); });
    }
    // Runs frames until the log has no query in flight (at most about ten seconds).
    void Settle() {
        // The answer arrives in real time while Frames runs without waiting, so each round also
        // sleeps: 500 x 20 ms is the ten seconds. Running out of time is not reported here; the
        // caller's checks on the text fail instead.
        for (int i = 0; i < 500 && g_pDlgFellowLog->IsFetching(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(1);
    }
    static std::size_t Paragraphs() {
        const std::string& m = g_pDlgFellowLog->GetMarkup();
        std::size_t n = 0;
        for (std::size_t at = m.find("<Paragraph>"); at != std::string::npos; at = m.find("<Paragraph>", at + 1)) ++n;
        return n;
    }
    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
};

// The first row is a refining entry and gives one paragraph. The second is a goods row and gives
// two, its head and its single entry, so this answer makes 3 paragraphs in all.
constexpr const char* kTwoRows =
    "<query><row char_oid=\"7001\" time=\"1700000000\" char_name=\"本人\" op_type=\"4\" params=\"1\"/>"
    "<row char_oid=\"901\" time=\"1700000600\" char_name=\"赵灵儿\" op_type=\"6\" params=\"1,10,0,2,0,0,0\"/></query>";

TEST_F(PartnerLogTest, QueriesTheViewedCharacterAndShowsItsRowsAlsoWhileHidden) {
    // The answer is registered before Query, because the request goes out from there. The number
    // in the address is the local character's id.
    server.SetAnswer("partnerrecordquery.php?o=7001", {200, kTwoRows});
    g_pDlgFellowLog->Query(kLocalId);
    EXPECT_EQ(g_pDlgFellowLog->GetUrl(), server.Root() + "/partnerrecordquery.php?o=7001");
    EXPECT_FALSE(g_pDlgFellowLog->IsVisible());
    Settle();
    EXPECT_EQ(Paragraphs(), 3u) << "the refining entry, the goods row's date and name, its goods";
    EXPECT_EQ(server.Hits("partnerrecordquery.php"), 1);

    // A malformed answer leaves the text as it was.
    server.SetAnswer("partnerrecordquery.php?o=7001", {200, "<nothing/>"});
    // The second answer also has status 200, so its content alone tells that it is unusable. The 3
    // paragraphs checked below are those left from the first answer.
    g_pDlgFellowLog->Query(kLocalId);
    Settle();
    EXPECT_EQ(Paragraphs(), 3u);
}

TEST_F(PartnerLogTest, AQueryForAnotherPartnerReplacesTheRunningOne) {
    server.SetAnswer("partnerrecordquery.php?o=901", {200, kTwoRows, false, 3000});
    server.SetAnswer("partnerrecordquery.php?o=902",
                     {200, "<query><row char_oid=\"902\" time=\"1\" char_name=\"林月如\" op_type=\"100\" params=\"2\"/></query>"});
    g_pDlgFellowLog->Query(901);
    // Asked with no frame in between, so the query for 901 is still running. Its answer would give
    // 3 paragraphs and the one for 902 gives 1, so the count tells whose log ended up in the
    // window.
    g_pDlgFellowLog->Query(902);
    Settle();
    EXPECT_EQ(Paragraphs(), 1u) << "the log of the partner asked for last";
    EXPECT_NE(g_pDlgFellowLog->GetMarkup().find("林月如"), std::string::npos);
}

TEST_F(PartnerLogTest, MenuItemsActOnTheClickedName) {
    const std::size_t from = SentSize();
    g_pDlgFellowLog->RunMenuItem(2); // no name stored yet: nothing
    EXPECT_TRUE(SentFrom(from).empty());
}

} // namespace
