// The system menu against the host's scripted server: the leave sequence for quitting and for returning
// to character selection, the wait for the server's answer and its time-out box, the engine's quit
// question, the item lock's request, the action rule and the tips.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DialogFixture.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDMessageBox.h"
#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/screens/DlgLogoutConfirm.h"
#include "GuiInterfaces/guides/DlgQuitFirst.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "engine/EngineWindow.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "services/timers/IntervalTimer.h"

namespace shelltest {
namespace {

// The engine's command of the Escape key.
constexpr std::uint32_t kEscapeCommand = 44;

class SystemMenuTest : public DialogFixture {
protected:
    // Offline in the world, logged in with a blank character.
    void SetUpWorld() {
        StartInWorld();
        ASSERT_NE(g_pDlgSystem, nullptr);
        Game(3);
        Frames(1);
        ASSERT_TRUE(g_pDlgSystem->IsLoggedIn());
    }
    static CHUDButton* Button(const char* name) {
        return dynamic_cast<CHUDButton*>(g_pDlgSystem->FindWindowByName(name));
    }
    static bool RuleActive(std::int32_t rule) {
        const auto& rules = GetActiveRules();
        return std::find(rules.begin(), rules.end(), rule) != rules.end();
    }
};

TEST_F(SystemMenuTest, QuitRequestCountsDownThenTellsTheServerAndStops) {
    SetUpWorld();
    const std::size_t mark = SentSize();
    g_pDlgSystem->RequestLeave(true);
    EXPECT_FALSE(g_pDlgSystem->IsVisible());
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{98});

    Game(106, {"u32:5"});
    Frames(1);
    DlgLogoutConfirm* confirm = g_pDlgSystem->GetLogoutConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->IsVisible());
    EXPECT_TRUE(confirm->IsExclusive());
    EXPECT_EQ(confirm->GetCaption(), GetHUDString("IDS_DLG_QUIT_EXITGAME"));
    EXPECT_EQ(confirm->GetFirstFormat(), GetHUDString("IDS_DLG_QUIT_TIME_FMT1"));
    EXPECT_EQ(confirm->GetSeconds(), 5u);
    EXPECT_TRUE(g_pDlgSystem->IsLeaving());
    EXPECT_FALSE(engine_->QuitRequested());

    Game(105);
    Frames(1);
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{98, 26}));
    EXPECT_TRUE(engine_->QuitRequested());
}

// Escape takes neither count-down back, the quit's nor the return's: only the box's own button does. The key
// still does not reach the world's hot keys under the box.
TEST_F(SystemMenuTest, EscapeStopsNeitherCountdownOnlyTheBoxButtonDoes) {
    SetUpWorld();
    const auto escape = [this] {
        engine_->KeyDown(platform::VK_ESCAPE);
        engine_->Char(platform::VK_ESCAPE);
        engine_->Command(kEscapeCommand, {});
        engine_->KeyUp(platform::VK_ESCAPE);
    };

    // The quit: the logout confirmation, shown exclusively.
    g_pDlgSystem->RequestLeave(true);
    Game(106, {"u32:5"});
    Frames(1);
    DlgLogoutConfirm* confirm = g_pDlgSystem->GetLogoutConfirm();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->IsVisible());
    std::size_t mark = SentSize();
    escape();
    Frames(1);
    EXPECT_TRUE(confirm->IsVisible()) << "quit";
    EXPECT_TRUE(SentIds(mark).empty()) << "quit";
    EXPECT_FALSE(g_pDlgSystem->IsVisible()) << "quit";
    confirm->GetCancelButton()->Click();
    Frames(1);
    EXPECT_FALSE(confirm->IsVisible());
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{99});

    // The return: the count-down box, run modally inside the notice's handler.
    g_pDlgSystem->RequestLeave(false);
    mark = SentSize();
    bool shownAfterEscape = false;
    std::size_t sentAfterEscape = 0;
    Script({{3, escape}, {5, [&] {
                              CDlgTickMessageBox* box = g_pDlgSystem->GetReturnBox();
                              shownAfterEscape = box && box->IsVisible() && !g_pDlgSystem->IsVisible();
                              sentAfterEscape = SentIds(mark).size();
                              if (box) box->GetButton()->Click();
                          }}});
    Game(106, {"u32:10"});
    Frames(1);
    EXPECT_TRUE(shownAfterEscape) << "return";
    EXPECT_EQ(sentAfterEscape, 0u) << "return";
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{99});
    EXPECT_FALSE(g_pDlgSystem->IsVisible());
}

TEST_F(SystemMenuTest, AQuitConfirmationThatCannotBeMadeIsReportedAndNothingIsShown) {
    SetUpWorld();
    std::filesystem::remove(client_ + "/HUD/DlgQuit.xml");
    g_pDlgSystem->RequestLeave(true);
    Game(106, {"u32:5"});
    Frames(1);
    EXPECT_EQ(g_pDlgSystem->GetLogoutConfirm(), nullptr);
    const auto reported = [this] {
        const std::vector<std::string> lines = engine_->LogLines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("attach DlgLogoutConfirm failed") != std::string::npos; });
    };
    EXPECT_EQ(reported(), 1);
    EXPECT_FALSE(engine_->QuitRequested());
    // A later notice tries again and reports again.
    Game(106, {"u32:5"});
    Frames(1);
    EXPECT_EQ(g_pDlgSystem->GetLogoutConfirm(), nullptr);
    EXPECT_EQ(reported(), 2);
}

TEST_F(SystemMenuTest, ReturnCountdownButtonSendsOnlyCancelAndRunningOutSendsNothing) {
    SetUpWorld();
    g_pDlgSystem->RequestLeave(false);
    std::size_t mark = SentSize();
    bool shown = false;
    Script({{3, [&] {
                 CDlgTickMessageBox* box = g_pDlgSystem->GetReturnBox();
                 ASSERT_NE(box, nullptr);
                 shown = box->IsVisible() && g_pDlgSystem->IsLeaving();
                 box->GetButton()->Click();
             }}});
    Game(106, {"u32:10"});
    Frames(1); // the box runs inside the handler of 106
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_pDlgSystem->GetReturnBox(), nullptr);
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{99});

    mark = SentSize();
    Script({{3, [&] { engine_->StepClock(2500); }}});
    Game(106, {"u32:2"});
    Frames(1);
    EXPECT_EQ(g_pDlgSystem->GetReturnBox(), nullptr);
    EXPECT_TRUE(SentIds(mark).empty());
}

TEST_F(SystemMenuTest, ConfirmationAndCharacterListArriveWhileTheCountdownRuns) {
    SetUpWorld();
    g_pDlgSystem->RequestLeave(false);
    const std::size_t mark = SentSize();
    // 105 and 27 are delivered in the frames of the count-down box. The character still in the world, the
    // logout runs before the return (the buff bar tells the server it cleared the buffs, 343). The return ends
    // the character's session and the box with it: its answer is no one's, so no 99 follows the return.
    Script({{3, [&] { Game(105); }}, {5, [&] { Game(27); }}});
    Game(106, {"u32:10"});
    Frames(1);
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{27, 343}));
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetScreenId(), 1);
    ASSERT_NE(g_pDlgCharSel, nullptr);
    EXPECT_TRUE(g_pDlgCharSel->IsVisible());
}

TEST_F(SystemMenuTest, LeaveButtonsWaitTwelveSecondsThenOfferTheTimeoutBox) {
    SetUpWorld();
    ASSERT_NE(g_pGuideManage, nullptr);
    Button("DlgSystem_BtnQuit")->Click();
    EXPECT_FALSE(g_pDlgSystem->IsVisible());
    EXPECT_EQ(g_pGuideManage->QuitQuestions(), 1);
    EXPECT_EQ(g_pGuideManage->LastQuitChoice(), DlgSystem::kLeaveQuit);

    // A second press restarts the twelve seconds.
    engine_->StepClock(11000);
    Frames(1);
    Button("DlgSystem_BtnChooseChar")->Click();
    EXPECT_EQ(g_pGuideManage->LastQuitChoice(), DlgSystem::kLeaveReturn);
    engine_->StepClock(2000);
    Frames(1);
    EXPECT_EQ(g_pDlgSystem->GetTimeoutBox(), nullptr);
    engine_->StepClock(10500);
    Frames(1);
    TZorMessageBox* box = g_pDlgSystem->GetTimeoutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetLabel() != nullptr, true);

    // OK with no leave recorded: back to the login.
    std::size_t mark = SentSize();
    box->GetButtonWindow(0)->Click();
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{28});
    EXPECT_EQ(g_pDlgSystem->GetTimeoutBox(), nullptr) << "its close callback forgets it";

    // The server's answer stops the wait.
    Button("DlgSystem_BtnQuit")->Click();
    Game(363);
    Frames(1);
    engine_->StepClock(13000);
    Frames(2);
    EXPECT_EQ(g_pDlgSystem->GetTimeoutBox(), nullptr);

    // A disconnection hides the box but keeps it.
    Button("DlgSystem_BtnQuit")->Click();
    engine_->StepClock(12100);
    Frames(1);
    box = g_pDlgSystem->GetTimeoutBox();
    ASSERT_NE(box, nullptr);
    // The login dialog asks about the lost connection in a modal box of its own: answered here.
    std::map<std::uint64_t, std::function<void()>> answers;
    for (std::uint64_t f = 1; f <= 6; ++f)
        answers[f] = [] {
            CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
            if (!screen || screen->GetModalStack().empty()) return;
            if (auto* modal = dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())) modal->GetButton(0)->Click();
        };
    Script(std::move(answers));
    Game(13);
    Frames(1);
    EXPECT_EQ(g_pDlgSystem->GetTimeoutBox(), box);
    EXPECT_FALSE(box->IsVisible());

    // In quit mode OK stops the engine. The hidden box goes when the next one comes: one box is left.
    CHUDDesktop* boxScreen = box->GetDesktop();
    ASSERT_NE(boxScreen, nullptr);
    // Boxes on the hidden box's screen other than the current time-out box.
    auto otherBoxes = [boxScreen] {
        const auto& dialogs = boxScreen->GetDialogs();
        return std::count_if(dialogs.begin(), dialogs.end(), [](CHUDWindow* d) {
            return dynamic_cast<TZorMessageBox*>(d) && d != g_pDlgSystem->GetTimeoutBox();
        });
    };
    const auto boxesBefore = otherBoxes() + 1;
    g_pDlgSystem->RequestLeave(true);
    Button("DlgSystem_BtnQuit")->Click();
    engine_->StepClock(12100);
    Frames(2);
    box = g_pDlgSystem->GetTimeoutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(otherBoxes(), boxesBefore - 1) << "the hidden box stays on its screen";
    ASSERT_TRUE(box->IsVisible());
    EXPECT_FALSE(engine_->QuitRequested());
    box->GetButtonWindow(0)->Click();
    EXPECT_TRUE(engine_->QuitRequested());
}

TEST_F(SystemMenuTest, QuitQuestionHoldsTheQuitOnlyWhileTheMenuHasSomethingToShow) {
    StartInWorld();
    ASSERT_NE(g_pDlgSystem, nullptr);
    std::uint32_t value = 7;
    EXPECT_EQ(engine_->Shell()->OnEngineEvent(8, &value), 0u) << "not logged in: the engine quits at once";
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(g_pGuideManage->QuitQuestions(), 0);

    Game(3);
    Frames(1);
    EXPECT_EQ(engine_->Shell()->OnEngineEvent(8, &value), 1u);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(g_pGuideManage->QuitQuestions(), 1);
    EXPECT_NE(g_pDlgSystem->GetWaitTimer(), nullptr);
    EXPECT_TRUE(g_pDlgSystem->GetWaitTimer()->active);

    // A reminder on the screen: held, the guide manager not asked again.
    ASSERT_NE(g_pDlgQuitFirst, nullptr);
    g_pDlgQuitFirst->Show(1);
    ASSERT_TRUE(g_pDlgQuitFirst->IsVisible());
    EXPECT_TRUE(g_pDlgSystem->CheckQuit(1));
    EXPECT_EQ(g_pGuideManage->QuitQuestions(), 1);
    g_pDlgQuitFirst->Show(0);

    // A logout count-down on the screen: held too.
    g_pDlgSystem->RequestLeave(true);
    Game(106, {"u32:30"});
    Frames(1);
    EXPECT_TRUE(g_pDlgSystem->CheckQuit(1));
    EXPECT_EQ(g_pGuideManage->QuitQuestions(), 1);
    g_pDlgSystem->CloseLeaveDialogs();
    EXPECT_FALSE(g_pDlgSystem->IsLeaving());
}

TEST_F(SystemMenuTest, ItemLockRequestBytes) {
    SetUpWorld();
    Button("DlgSystem_Btn")->Click();
    const host::SentMessage& sent = engine_->Sent().back();
    ASSERT_EQ(sent.gameId, 770u);
    ASSERT_EQ(sent.bits, 64u + 32 + 2 * 36 * 8 + 32 + 32);
    std::vector<std::uint8_t> payload(sent.bytes.begin() + 8, sent.bytes.end());
    std::vector<std::uint8_t> expected(4 + 72 + 8, 0);
    expected[0] = 4;
    std::fill(expected.begin() + 76, expected.end(), 0xFF);
    EXPECT_EQ(payload, expected);
}

// The menu's 返回游戏 hands the keys to a window that can take them; the chat input, collapsed, has no use
// for them: the next Escape shows the menu again, however the windows lie (a new character's first entry
// leaves the chat input lowest).
TEST_F(SystemMenuTest, EscapeAfterTheMenusReturnButtonShowsTheMenuAgain) {
    SetUpWorld();
    CHUDWindow* chatInput = ChatManager::Instance().GetInputWindow();
    ASSERT_NE(chatInput, nullptr);
    const auto escape = [this] {
        engine_->KeyDown(platform::VK_ESCAPE);
        engine_->Char(platform::VK_ESCAPE);
        engine_->Command(kEscapeCommand, {});
        engine_->KeyUp(platform::VK_ESCAPE);
        Frames(1);
    };
    for (const bool chatLowest : {false, true}) {
        SCOPED_TRACE(chatLowest ? "the chat input lowest" : "as the windows lie");
        if (chatLowest) {
            // Every other window raised over it, as the entering road does.
            std::vector<CHUDWindow*> others;
            for (CHUDWindow* dialog : Active()->GetDialogs())
                if (dialog != chatInput) others.push_back(dialog);
            for (CHUDWindow* dialog : others) Active()->RaiseDialog(dialog);
        }
        for (int round = 0; round < 3; ++round) {
            escape();
            ASSERT_TRUE(g_pDlgSystem->IsVisible()) << "round " << round;
            Button("DlgSystem_BtnReturn")->Click();
            Frames(1);
            ASSERT_FALSE(g_pDlgSystem->IsVisible());
            EXPECT_NE(Active()->GetFocusWindow(), chatInput) << "round " << round;
        }
    }
}

// A click outside the open menu (on the world, or on a button of the mini map, which then has the keys)
// leaves the menu up, and Escape still closes it; the channel filter closes on Escape too, whether it has
// the keys or the world took the last click, and no menu opens over it.
TEST_F(SystemMenuTest, EscapeClosesTheMenuAndTheChannelFilterWhereverTheLastClickWent) {
    SetUpWorld();
    const auto escape = [this] {
        engine_->KeyDown(platform::VK_ESCAPE);
        engine_->Char(platform::VK_ESCAPE);
        engine_->Command(kEscapeCommand, {});
        engine_->KeyUp(platform::VK_ESCAPE);
        Frames(1);
    };
    const auto click = [this](const HUD_POSITION& at) {
        engine_->Mouse(engine::kWmMouseMove, at.x, at.y);
        engine_->Mouse(engine::kWmLButtonDown, at.x, at.y);
        engine_->Mouse(engine::kWmLButtonUp, at.x, at.y);
        Frames(1);
    };
    CHUDWindow* prize = FindWorldScreenDialog("DlgMiniMap")
                            ? FindWorldScreenDialog("DlgMiniMap")->FindWindowByName("DlgMiniMap_BtnOnlinePrize")
                            : nullptr;
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(prize->IsVisibleInTree());
    const HUD_RECT button = prize->GetScreenRect();
    // A place on the world: no window lies there.
    HUD_POSITION world(-1, -1);
    for (const HUD_POSITION& at : {HUD_POSITION(600, 150), HUD_POSITION(300, 200), HUD_POSITION(700, 560)}) {
        HUD_POSITION local;
        if (!Active()->WindowFromPoint(at, local)) {
            world = at;
            break;
        }
    }
    ASSERT_NE(world.x, -1) << "no place on the world to click";
    const struct {
        const char* name;
        HUD_POSITION at;
    } clicks[] = {{"the world", world},
                  {"the mini map's 奖", HUD_POSITION(button.pos.x + button.size.width / 2,
                                                    button.pos.y + button.size.height / 2)}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        escape();
        ASSERT_TRUE(g_pDlgSystem->IsVisible());
        click(c.at);
        EXPECT_TRUE(g_pDlgSystem->IsVisible()) << "the click closed the menu";
        escape();
        EXPECT_FALSE(g_pDlgSystem->IsVisible()) << "Escape did not close the menu";
    }

    // The channel filter, as the chat view menu's 频道设置 opens it.
    CHUDWindow* filter = FindWorldScreenDialog("DlgChat_Channel");
    ASSERT_NE(filter, nullptr);
    for (const bool clickedAway : {false, true}) {
        SCOPED_TRACE(clickedAway ? "the world clicked after" : "with the keys");
        filter->Show(1);
        Frames(1);
        if (clickedAway) click(world);
        escape();
        EXPECT_FALSE(filter->IsVisible()) << "Escape did not close the channel filter";
        EXPECT_FALSE(g_pDlgSystem->IsVisible()) << "the menu opened over it";
        g_pDlgSystem->Show(0);
        filter->Show(0);
    }
}

TEST_F(SystemMenuTest, ShowingEntersTheRuleAndRebuildsEscapedTips) {
    // A tip text with markup characters must stay text.
    const std::string table = client_ + "/HUD/StringTable.xml";
    std::stringstream text;
    text << std::ifstream(table).rdbuf();
    std::string s = text.str();
    const std::string key = "<String id=\"IDS_DLG_SYSTEM_TIP_ACTIVITY\" data=\"";
    const std::size_t at = s.find(key);
    ASSERT_NE(at, std::string::npos);
    s.replace(at + key.size(), s.find('"', at + key.size()) - at - key.size(), "&lt;b&gt;&amp;%d");
    std::ofstream(table) << s;

    SetUpWorld();
    EXPECT_FALSE(g_pDlgSystem->IsVisible()) << "nothing opens it at the start";
    engine_->Command(kEscapeCommand, {});
    Frames(1);
    EXPECT_TRUE(g_pDlgSystem->IsVisible()) << "Escape on the world screen opens it";
    EXPECT_TRUE(RuleActive(DlgSystem::kRule));
    CHUDKeyMsg escape;
    escape.virtualKey = platform::VK_ESCAPE;
    g_pDlgSystem->OnKeyDown(escape);
    EXPECT_FALSE(g_pDlgSystem->IsVisible());
    EXPECT_FALSE(RuleActive(DlgSystem::kRule));

    g_pActivityDao->SetActivityCount(3);
    Game(776, {"u16:1", "u16:128", "u32:3600"});
    Frames(1);
    g_pDlgSystem->Show(1);
    EXPECT_EQ(g_pDlgSystem->GetTips()->GetParagraphs().size(), 2u) << "trump time and activities";
    g_pDlgSystem->Show(0);
    g_pActivityDao->SetActivityCount(0);
    g_pDlgSystem->Show(1);
    EXPECT_EQ(g_pDlgSystem->GetTips()->GetParagraphs().size(), 1u) << "the activity line is gone";
    g_pDlgSystem->Show(0);
}

} // namespace
} // namespace shelltest
