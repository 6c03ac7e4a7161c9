// The maps in the shell: map changes from the server, the mini map's zoom, rank, double experience, line
// menu and switch, mask shader, map-instance and tussle buttons and the buttons that open other dialogs,
// the big map's stretching, switching and help, the world map's clicks, and the map-pack watcher's death
// screen and click reports.
#include <gtest/gtest.h>

#include <ctime>

#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/guides/DlgGrowAssist.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/players/DlgClosePlayers.h"
#include "GuiInterfaces/maps/DlgBigMap.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "GuiInterfaces/maps/DlgMissionMap.h"
#include "GuiInterfaces/maps/PnlBigMapFlagSetting.h"
#include "GuiInterfaces/maps/PnlMiniMapPVPScore.h"
#include "dialogs/DialogFixture.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "GuiInterfaces/maps/MapSign.h"
#include "game/screens/UIProfiles.h"
#include "game/common/GuiMapPointEvent.h"
#include "game/richtext/HUDRichLabelTimer.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichTooltip.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/MapTemplate.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/maps/MapPackWatcher.h"
#include "host/BitMessage.h"
#include "shelltop/CZorClientShell.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDMessageBox.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shelltop/MakeHUDShellLinks.h"

namespace shelltest {
namespace {

// The bottom prompts the built-in error texts are shown as.
struct BulletinCatcher {
    // One entry for each message received. Tests compare the size and clear the list between
    // steps.
    std::vector<std::string> texts;
    // The message's content is not read: a fixed word is stored, so tests can tell how many
    // prompts came but not which ones.
    int OnMessage(std::uint32_t, engine::MessageReader*) {
        texts.emplace_back("prompt");
        return 1;
    }
};

// Each test starts in the world but not yet logged in. Login() delivers the character, Game()
// delivers server messages, Frames() lets the shell act on them, and the results are read from the
// dialogs, the map signs and the engine's record of sent messages.
class MapScreensTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The map manager is a singleton and outlives a test, so it is reset before the shell
        // starts and again in TearDown. Otherwise a map code left by one test could make the next
        // test's map change look like a repeat.
        MapManager::Instance().Reset();
        StartInWorld();
        ASSERT_NE(g_pDlgMiniMap, nullptr);
        ASSERT_NE(g_pDlgMiniMap->GetMap(), nullptr) << "the layout binds every control";
        DataLayer_Instance().Subscribe(PromptService::kBottomPromptId,
                                       NewDataLayerMessageHandler(&catcher, &BulletinCatcher::OnMessage));
    }
    void TearDown() override {
        // The handler points at a member of this fixture, so it has to be removed before the
        // fixture is destroyed.
        DataLayer_Instance().Unsubscribe(PromptService::kBottomPromptId, &catcher);
        MapManager::Instance().Reset();
        DialogFixture::TearDown();
    }
    // Character 77 on line 1, map 101, at the level, with the double-experience seconds and the life state.
    void Login(int level = 20, int doubleSeconds = 0, int lifeState = 0) {
        // Message 3 is a count of 177, that many 32-bit words and then four texts. The count has
        // to match the loop below.
        std::vector<std::string> fields = {"u16:177"};
        for (int i = 0; i < 177; ++i) {
            int v = 0;
            // The character id stands in two words, 0 and 89. The others set here are 34 for the
            // level, 42 for the line, 43 for the map and 161 for the double-experience seconds;
            // the rest stay 0.
            if (i == 0 || i == 89) v = 77;
            if (i == 34) v = level;
            if (i == 42) v = 1;
            if (i == 43) v = 101;
            if (i == 161) v = doubleSeconds;
            if (i == PlayerRecord::kLifeState) v = lifeState;
            fields.push_back("u32:" + std::to_string(v));
        }
        for (const char* text : {"str:Hero", "str:", "str:", "str:"}) fields.push_back(text);
        Game(3, fields);
        Frames(1);
    }
    // Chooses the menu's first item as a click on it would.
    static void Choose(CHUDMenu* menu) {
        // The event is built and fired by hand, so the menu need not be open or laid out for the
        // choice to be made.
        CHUDMenuEventArgs args(menu, menu->GetID(), HUDEvent::MenuItem);
        args.itemId = 1;
        menu->FireEvent(HUDEvent::MenuItem, args);
    }
    // The topmost modal window, if it is a message box. The result is null without an active
    // screen, with an empty modal stack, or when the top window is of another kind, so callers
    // check it.
    static CHUDMessageBox* TopBox() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        return screen && !screen->GetModalStack().empty()
                   ? dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())
                   : nullptr;
    }
    BulletinCatcher catcher;
};

TEST_F(MapScreensTest, TheSameMapCodeChangesNothingUntilTheWorldIsLeft) {
    Login();
    MapManager& maps = MapManager::Instance();
    Game(370, {"u32:1000101"});
    Frames(1);
    ASSERT_EQ(maps.GetPlayerMapRecord().id, 101);
    EXPECT_EQ(maps.CurrentCode(), 1000101);
    ASSERT_NE(maps.GetSelfSign(false), nullptr);
    // The pointer is kept to compare identity: a sign that was removed and drawn anew would be
    // expected to be another object, even at the same point.
    MapSign* arrow = maps.GetSelfSign(false);
    Game(370, {"u32:1000101"});
    Frames(1);
    EXPECT_EQ(maps.GetSelfSign(false), arrow) << "a second 370 of the same code keeps the signs";
    // A code without a template is ignored.
    Game(370, {"u32:1000777"});
    Frames(1);
    EXPECT_EQ(maps.CurrentCode(), 1000101);
    // Leaving for the character selection switches to the blank map; the same code then changes the map again.
    Game(27);
    Frames(1);
    // 999 is the blank map's id. Being on it is what lets the next 370 with the old code count as
    // a change.
    EXPECT_EQ(maps.GetPlayerMapRecord().id, 999);
    Game(370, {"u32:1000101"});
    Frames(1);
    EXPECT_EQ(maps.GetPlayerMapRecord().id, 101);
    // Logging the account out keeps the player's map.
    Game(2);
    Frames(1);
    EXPECT_EQ(maps.GetPlayerMapRecord().id, 101);
}

TEST_F(MapScreensTest, EnteringTheWorldShowsTheMiniMapAndTheStatePrompt) {
    ASSERT_NE(g_pDlgMiddlePromptState, nullptr);
    CHUDWindow* dialogs[] = {g_pDlgMiniMap, g_pDlgMiddlePromptState};
    for (CHUDWindow* dialog : dialogs) EXPECT_FALSE(dialog->IsVisible()) << "hidden until the player enters";
    Login();
    for (CHUDWindow* dialog : dialogs) {
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_TRUE(IsReachedByHUDWalk(dialog));
    }
    // The auto-path label a positive auto-path answer shows is then on screen too.
    Game(377, {"bits1:1", "u16:1", "f32:1100", "f32:0", "f32:1300"});
    Frames(1);
    EXPECT_TRUE(IsReachedByHUDWalk(g_pDlgMiddlePromptState->GetAutoPathLabel()));
    EXPECT_TRUE(g_pDlgMiddlePromptState->GetAutoPathLabel()->IsVisible());
}

TEST_F(MapScreensTest, TheStatePromptsShownTogetherDoNotOverlap) {
    ASSERT_NE(g_pDlgMiddlePromptState, nullptr);
    DlgMiddlePromptState& prompt = *g_pDlgMiddlePromptState;
    Login();
    const HUD_RECT box = prompt.GetScreenRect();
    // Shared edges count as inside here, and for the overlap test below rectangles that merely
    // touch do not overlap, so labels may be stacked without a gap.
    auto inside = [&](const HUD_RECT& r) {
        return r.pos.x >= box.pos.x && r.pos.y >= box.pos.y && r.pos.x + r.size.width <= box.pos.x + box.size.width &&
               r.pos.y + r.size.height <= box.pos.y + box.size.height;
    };
    auto overlap = [](const HUD_RECT& a, const HUD_RECT& b) {
        return a.pos.x < b.pos.x + b.size.width && b.pos.x < a.pos.x + a.size.width &&
               a.pos.y < b.pos.y + b.size.height && b.pos.y < a.pos.y + a.size.height;
    };
    // All 2 x 2 x 3 = 12 combinations run on the same dialog, so each one also tests the change
    // from the state before it.
    for (int path : {0, 1})
        for (int fight : {0, 1})
            for (int hide : {0, 1, 2}) {
                prompt.SetAutoPath(path);
                prompt.SetAutoFight(fight);
                prompt.SetHidePlayers(hide);
                std::vector<CHUDWindow*> shown;
                for (CHUDWindow* label :
                     {prompt.GetAutoPathLabel(), prompt.GetAutoFightLabel(), prompt.GetHidePlayersLabel()})
                    if (label->IsVisible()) shown.push_back(label);
                // Auto-path and auto-fight together show one label, and hiding players adds its
                // own. With path 1, fight 1 and hide 2 the expected count is 1 + 1 = 2, not 3.
                EXPECT_EQ(shown.size(), static_cast<std::size_t>((path || fight ? 1 : 0) + (hide ? 1 : 0)));
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    EXPECT_TRUE(inside(shown[i]->GetScreenRect())) << path << fight << hide << " label " << i;
                    for (std::size_t j = i + 1; j < shown.size(); ++j)
                        EXPECT_FALSE(overlap(shown[i]->GetScreenRect(), shown[j]->GetScreenRect()))
                            << "auto-path " << path << ", auto-fight " << fight << ", hide mode " << hide;
                }
            }
    prompt.SetAutoPath(0);
    prompt.SetAutoFight(0);
    prompt.SetHidePlayers(0);
}

TEST_F(MapScreensTest, ZoomLevelLoadsClampedFromTheAccountProfile) {
    struct Case {
        bool stored;
        int value;
        int level;
    };
    // Settings need a profile to live in, so one is created if none is loaded yet.
    ASSERT_TRUE(g_ProfileAccount.IsLoaded() || g_ProfileAccount.Create("..\\Profiles\\MapsTestAccount.xml"));
    // The order matters: the first case needs a profile without the setting and expects the lowest
    // level, and the later ones store over each other. Stored 5 is held at 2 and stored -7 at -2,
    // while 1 passes unchanged.
    for (const Case& c : {Case{false, 0, -2}, Case{true, 5, 2}, Case{true, -7, -2}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.value);
        if (c.stored) g_ProfileAccount.SetSetting("LastZoomLevel", c.value);
        g_pDlgMiniMap->LoadZoomLevel();
        EXPECT_EQ(g_pDlgMiniMap->GetZoomLevel(), c.level);
        EXPECT_NEAR(g_pDlgMiniMap->GetMap()->GetScale(), DlgMiniMap::ZoomScale(c.level), 1e-5);
        // At either end of the range the button leading further out of it is disabled: at level 2
        // zooming in, at level -2 zooming out.
        EXPECT_EQ(g_pDlgMiniMap->GetZoomInButton()->IsEnable(), c.level < 2);
        EXPECT_EQ(g_pDlgMiniMap->GetZoomOutButton()->IsEnable(), c.level > -2);
    }
}

TEST_F(MapScreensTest, RankNeedsALevelAbove15) {
    // 15 is the highest level that is still refused and 16 the lowest that is accepted, so both
    // sides of the limit are checked.
    Login(15);
    g_pDlgMiniMap->GetRankButton()->Click();
    Frames(2);
    EXPECT_EQ(catcher.texts.size(), 1u) << "error 17710";
    // The list is emptied so that the refusal just counted is not taken for one at level 16.
    catcher.texts.clear();
    Login(16);
    g_pDlgMiniMap->GetRankButton()->Click();
    Frames(2);
    EXPECT_TRUE(catcher.texts.empty());
}

TEST_F(MapScreensTest, DoubleExperienceWarnsAt600SecondsLeft) {
    // The warning includes its limit: 601 seconds left gives no prompt, 600 gives one.
    for (int seconds : {601, 600}) {
        SCOPED_TRACE(seconds);
        catcher.texts.clear();
        Login(20, seconds);
        // A 630 with value 0 means not frozen, and it is this message that triggers the check of
        // the remaining time.
        Game(630, {"u32:0"});
        Frames(2);
        EXPECT_EQ(g_pDlgMiniMap->IsDoubleFrozen(), 0);
        EXPECT_EQ(catcher.texts.size(), seconds <= 600 ? 1u : 0u);
    }
    // The button freezes and tells the server.
    const std::size_t from = SentSize();
    g_pDlgMiniMap->GetDoubleButton()->Click();
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{631});
    // The button's state changes with the click itself; no answer from the server has been
    // delivered at this point.
    EXPECT_EQ(g_pDlgMiniMap->IsDoubleFrozen(), 1);
}

// A double-experience answer or a world level cut short is refused whole: an empty 630 would read as
// "unfrozen" (and warn of the low time), an empty 46 as world level 0.
TEST_F(MapScreensTest, CutDoubleExperienceAndWorldLevelMessagesChangeNothing) {
    // With 600 seconds left, a 630 wrongly read as unfrozen would also raise the low-time prompt,
    // so a mistake shows in two ways.
    Login(20, 600);
    Game(46, {"u32:3", "bits1:1"});
    Frames(1);
    ASSERT_EQ(g_pDlgMiniMap->GetWorldLevel(), 3);
    ASSERT_TRUE(g_pDlgMiniMap->IsWorldLevelReached());
    ASSERT_EQ(g_pDlgMiniMap->IsDoubleFrozen(), 1);
    catcher.texts.clear();
    struct Case {
        std::uint32_t id;
        std::vector<std::string> fields;
    };
    // Each message is cut once to nothing and once partway: the 630 has 16 of its 32 bits, and the
    // 46 has its level but lacks the bit after it. The level 5 in that last case must not be taken
    // over on its own.
    const Case cases[] = {{630, {}}, {630, {"u16:0"}}, {46, {}}, {46, {"u32:5"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " with " << c.fields.size() << " fields");
        Game(c.id, c.fields);
        Frames(2);
        EXPECT_EQ(g_pDlgMiniMap->IsDoubleFrozen(), 1);
        EXPECT_TRUE(catcher.texts.empty());
        EXPECT_EQ(g_pDlgMiniMap->GetWorldLevel(), 3);
        EXPECT_TRUE(g_pDlgMiniMap->IsWorldLevelReached());
    }
}

TEST_F(MapScreensTest, LineSwitchWaitRunsTheCountDownAndItsButtonResumes) {
    Login();
    Game(35, {"u32:1", "u16:2", "u32:1", "u32:2", "u8:1", "u32:2", "u32:2", "u8:1"});
    Frames(1);
    g_pDlgMiniMap->OnBranchChosen(1);
    ASSERT_NE(g_pDlgMiniMap->GetSwitchConfirmBox(), nullptr);
    // A result other than 2 shows no box.
    Game(36, {"u32:5000", "u8:1"});
    Frames(2);
    EXPECT_EQ(g_pDlgMiniMap->GetSwitchWaitBox(), nullptr);
    std::size_t from = 0;
    bool seen = false;
    // The script is set up before the 36 arrives because the wait box is already gone when the
    // calls below return. It can be seen and clicked just while it is up.
    Script({{2, [&] {
                 CDlgTickMessageBox* box = g_pDlgMiniMap->GetSwitchWaitBox();
                 seen = box != nullptr;
                 // The position is taken right before the click, so the list below holds nothing
                 // but what the button sent.
                 from = SentSize();
                 if (box && box->GetButton()) box->GetButton()->Click();
             }}});
    Game(36, {"u32:5000", "u8:2"});
    Frames(1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(g_pDlgMiniMap->GetSwitchWaitBox(), nullptr);
    const std::vector<std::uint32_t> ids = SentIds(from);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], 34u);
}

// The line operations go out as the character screen's line requests, with send flag 0, and the line menu
// shows each line's state text in its state colour.
TEST_F(MapScreensTest, TheLineMenuAndItsRequestsAreTheLoginScreensOwn) {
    Login();
    CHUDMenu* menu = g_pDlgMiniMap->GetBranchMenu();
    ASSERT_NE(menu, nullptr);
    // The branch button asks for the line list: 33 [u32 character 77].
    std::size_t from = SentSize();
    g_pDlgMiniMap->GetBranchButton()->Click();
    ASSERT_EQ(SentIds(from), std::vector<std::uint32_t>{33});
    const host::SentMessage& update = engine_->Sent().back();
    EXPECT_EQ(update.flags, 0u);
    // 96 bits are the 64 that precede every payload plus one 32-bit character id. The payload
    // therefore starts at byte 8, with the low byte first.
    ASSERT_EQ(update.bits, 96u);
    EXPECT_EQ(std::vector<std::uint8_t>(update.bytes.begin() + 8, update.bytes.begin() + 12),
              (std::vector<std::uint8_t>{77, 0, 0, 0}));

    // Lines 1 (the player's, normal), 2 (idle), 3 (full), 4 (busy) and 5 (a state the table lacks).
    Game(35, {"u32:1", "u16:5", "u32:1", "u32:2", "u8:1", "u32:2", "u32:1", "u8:1", "u32:3", "u32:0", "u8:1",
              "u32:4", "u32:3", "u8:1", "u32:5", "u32:9", "u8:1"});
    Frames(1);
    struct Row {
        int line;
        const char* stateKey; // null: no state text
        int colour;
        bool enabled;
    };
    const Row rows[] = {{1, "IDS_DLG_SERVERLIST_WORKLOAD02", 1201, false},
                        {2, "IDS_DLG_SERVERLIST_WORKLOAD01", 1200, true},
                        {3, "IDS_DLG_SERVERLIST_WORKLOAD04", 1203, false},
                        {4, "IDS_DLG_SERVERLIST_WORKLOAD03", 1202, true},
                        {5, nullptr, 10000, true}};
    ASSERT_EQ(menu->GetItemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.line);
        // Items are numbered from 0 in list order, while the line number is kept in the item's
        // data.
        CHUDMenuItem* item = menu->FindItemByID(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetData(), row.line);
        const std::wstring caption = item->GetCaption();
        const std::wstring state = row.stateKey ? GetHUDString(row.stateKey) : std::wstring();
        // An entry missing from the string table would make the expected ending just four spaces,
        // and the caption check could then pass without its state text.
        if (row.stateKey) {
            EXPECT_FALSE(state.empty());
        }
        // The sizes are unsigned, so a caption shorter than its ending would make the subtraction
        // below wrap round.
        ASSERT_GE(caption.size(), state.size() + 4);
        // The state text follows four spaces at the end of the caption. A line without a known
        // state still has the four spaces, and nothing after them.
        EXPECT_EQ(caption.substr(caption.size() - state.size() - 4), L"    " + state);
        ASSERT_NE(item->GetColorStyle(), nullptr);
        EXPECT_EQ(item->GetColorStyle()->id, row.colour);
        EXPECT_EQ(!item->TestState(CHUDItem::kDisabled), row.enabled);
    }

    // OK on the switch question: 34 [mode 0][line 2][character 77]; the wait box's button: the same with mode 1.
    g_pDlgMiniMap->OnBranchChosen(1);
    TZorMessageBox* confirm = g_pDlgMiniMap->GetSwitchConfirmBox();
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(confirm->GetButtonWindow(0), nullptr);
    from = SentSize();
    confirm->GetButtonWindow(0)->Click();
    Frames(1);
    // As in the wait-box test, the click is scripted before the 36 that opens the box.
    Script({{2, [] {
                 if (CDlgTickMessageBox* box = g_pDlgMiniMap->GetSwitchWaitBox())
                     if (box->GetButton()) box->GetButton()->Click();
             }}});
    Game(36, {"u32:5000", "u8:2"});
    Frames(1);
    // Just the game messages with id 34 are collected, since other traffic may fall between the
    // two clicks. The pointers refer to the engine's own records, so nothing should be sent before
    // they have been read.
    std::vector<const host::SentMessage*> switches;
    for (std::size_t i = from; i < engine_->Sent().size(); ++i)
        if (engine_->Sent()[i].engineClass == 6 && engine_->Sent()[i].gameId == 34)
            switches.push_back(&engine_->Sent()[i]);
    ASSERT_EQ(switches.size(), 2u);
    // The index is also the expected mode byte: the confirmation comes first with 0, the wait
    // box's button second with 1.
    for (std::size_t mode : {0u, 1u}) {
        SCOPED_TRACE(mode);
        const host::SentMessage& sent = *switches[mode];
        EXPECT_EQ(sent.flags, 0u);
        // 64 leading bits, 8 for the mode, 32 for the line and 32 for the character make 136. In
        // bytes, the mode is at 8, the line at 9 to 12 and the character at 13 to 16.
        ASSERT_EQ(sent.bits, 136u);
        EXPECT_EQ(std::vector<std::uint8_t>(sent.bytes.begin() + 8, sent.bytes.begin() + 17),
                  (std::vector<std::uint8_t>{static_cast<std::uint8_t>(mode), 2, 0, 0, 0, 77, 0, 0, 0}));
    }
}

// The map-pack watcher in the running shell: the character data (110) brings the death screen back for a
// dead character only, and a click on a window marked "LGS" is reported (748 with the window's name).
TEST_F(MapScreensTest, TheWatcherShowsDeathOnCharacterDataAndReportsMarkedClicks) {
    ASSERT_NE(g_pMapPackWatcher, nullptr);
    ASSERT_NE(g_pZorClientShell, nullptr);
    struct Life {
        const char* name;
        int state;
        std::int32_t effect;
    };
    // -1 stands for no screen effect on top. The living character comes first, so the death effect
    // cannot be left over from the other case.
    const Life lives[] = {{"living", 0, -1}, {"dead", PlayerRecord::kLifeDead, MapPackWatcher::kDeathEffect}};
    for (const Life& life : lives) {
        SCOPED_TRACE(life.name);
        Game(4); // a logout clears the screen effects
        Login(20, 0, life.state);
        Game(110);
        Frames(1);
        EXPECT_EQ(g_pZorClientShell->GetTopScreenEffect(), life.effect);
    }
    // The last case leaves the death effect on the screen, so it is cleared before the clicks are
    // tested.
    Game(4);
    Frames(1);

    CHUDButton* button = dynamic_cast<CHUDButton*>(g_pDlgMiniMap->FindWindowByName("DlgMiniMap_ZoomIn"));
    ASSERT_NE(button, nullptr);
    struct Mark {
        const char* name;
        int lgs; // -1: no such property
        bool reported;
    };
    const Mark marks[] = {{"unmarked", -1, false}, {"marked false", 0, false}, {"marked true", 1, true}};
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.name);
        // The mark is removed first so that each row starts without it. This separates a missing
        // property from one that is set to false; neither may be reported.
        button->GetPropDynamic().Remove("LGS");
        if (mark.lgs >= 0) button->GetPropDynamic().SetBool("LGS", mark.lgs != 0);
        // The button is enabled by hand so that the current zoom level cannot decide whether the
        // click counts.
        button->Enable(1);
        const std::size_t from = SentSize();
        button->Click();
        std::vector<std::string> reports;
        for (std::size_t i = from; i < engine_->Sent().size(); ++i) {
            const host::SentMessage& sent = engine_->Sent()[i];
            if (sent.engineClass != 6 || sent.gameId != 748) continue;
            engine::MessageReader* r = host::NewMessageReader(sent.bytes.data(), sent.bits);
            r->TakeBits(32);
            r->TakeBits(32);
            // The report is a 32-bit length followed by the name. The length includes the
            // terminator: DlgMiniMap_ZoomIn has 17 characters and is sent with 18.
            const std::uint32_t length = r->TakeBits(32);
            reports.push_back(r->TakeString() + "/" + std::to_string(length));
            r->Release();
        }
        EXPECT_EQ(reports, mark.reported ? std::vector<std::string>{"DlgMiniMap_ZoomIn/18"}
                                         : std::vector<std::string>{});
    }
    button->GetPropDynamic().Remove("LGS");
}

TEST_F(MapScreensTest, TheMaskShaderIsSetOnlyWhileTheMiniMapDraws) {
    Login();
    Game(370, {"u32:1000101"});
    g_pDlgMiniMap->Show(1);
    Frames(1);
    auto& prim = engine_->Interfaces().drawPrim;
    // Clearing the list and running a single frame leaves exactly one frame's submissions to
    // examine.
    prim.effectSubmissions.clear();
    Frames(1);
    ASSERT_FALSE(prim.effectSubmissions.empty());
    for (std::int32_t shader : prim.effectSubmissions) EXPECT_EQ(shader, DlgMiniMap::kMaskShader);
    // After the frame the control is back at -1, no shader, so the mask does not stay set between
    // draws.
    EXPECT_EQ(g_pDlgMiniMap->GetMap()->GetMaskShader(), -1);
    // The map picture is seen through the mask, over the dialog's dark background: the town's grass
    // covers a good part of the control.
    const HUD_RECT r = g_pDlgMiniMap->GetMap()->GetScreenRect();
    int grass = 0;
    for (int y = r.pos.y; y < r.pos.y + r.size.height; ++y)
        for (int x = r.pos.x; x < r.pos.x + r.size.width; ++x) {
            const host::Rgba p = engine_->Framebuffer().Pixel(x, y);
            // A pixel counts as grass if its green is above 80 and more than 20 above both red and
            // blue.
            grass += p.g > 80 && p.g > p.r + 20 && p.g > p.b + 20 ? 1 : 0;
        }
    // More than an eighth of the control must be green. For a control of 160 by 160 pixels that
    // would be more than 25600 / 8 = 3200 pixels.
    EXPECT_GT(grass, r.size.width * r.size.height / 8);
}

TEST_F(MapScreensTest, SignsOnTheBorderStayAndOutsideArePinned) {
    // A control without a parent is enough here, as pinning depends on its size and the sign's
    // point. At its initial scale, x = 100 lies on the border of a control 100 wide, and 101 is
    // the first point outside.
    HUDMap map(nullptr, 1, HUD_RECT(0, 0, 100, 100));
    MapSign* edge = map.AddSign(HUD_POSITION(100, 50), 2);
    MapSign* out = map.AddSign(HUD_POSITION(101, 50), 2);
    ASSERT_NE(out, nullptr);
    map.SetEdgeArrow(edge, true);
    map.SetEdgeArrow(out, true);
    EXPECT_FALSE(edge->flags & MapSign::kPinned);
    ASSERT_TRUE(out->flags & MapSign::kPinned);
    EXPECT_LE(out->pinnedPoint.x, 100);
    // Just the coordinate that lies outside is moved: the sign slides to the border at its own
    // height.
    EXPECT_EQ(out->pinnedPoint.y, 50);
}

TEST_F(MapScreensTest, ASignsNameIsWrittenInTheMapsOwnFontAndColours) {
    HUDMap* map = g_pDlgMiniMap->GetMap();
    MapSign* member = map->AddSign(HUD_POSITION(40, 40), 2);
    ASSERT_NE(member, nullptr);
    map->SetSignLabel(member, L"阿青");
    ASSERT_NE(member->label, nullptr);
    ASSERT_NE(map->GetFontStyle(), nullptr);
    // The styles are compared by address: the label uses the very style objects of the map, not
    // ones that merely look alike.
    EXPECT_EQ(member->label->GetFontStyle(), map->GetFontStyle());
    EXPECT_EQ(member->label->GetColorStyle(), map->GetColorStyle());
    EXPECT_NE(map->GetFontStyle()->outline, 0) << "the sample's mini map outlines names over the signs below them";
    // The sign was added by hand and belongs to no team member, so the test takes it away itself.
    map->RemoveSign(member);
}

TEST_F(MapScreensTest, BigMapStretchesToTheScreenAndFiltersSigns) {
    ASSERT_NE(g_pDlgBigMap, nullptr);
    ASSERT_NE(g_pDlgBigMap->GetFlagPanel(), nullptr);
    const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
    EXPECT_EQ(g_pDlgBigMap->GetSize().width, screen.width);
    // The layout places the button at x = 982 on a screen 1024 wide, and it keeps its distance
    // from the right edge. A width of 1224 would put it at 1182.
    EXPECT_EQ(g_pDlgBigMap->GetCloseButton()->GetPos().x, 982 + screen.width - 1024);
    // Flag masks: all checked reads all bits; the mission box clears the five quest bits.
    PnlBigMapFlagSetting* flags = g_pDlgBigMap->GetFlagPanel();
    flags->SetFlags(0xFFFFFFFFu);
    EXPECT_EQ(flags->GetFlags(), 0xFFFFFFFFu);
    flags->GetBox(1)->SetCheck(0);
    // 0x1F00 covers the sign types 256, 512, 1024, 2048 and 4096, the five quest states, which one
    // box switches together.
    EXPECT_EQ(flags->GetFlags(), 0xFFFFFFFFu & ~0x1F00u);
    // One of the five quest bits does not check the box, so the mask read back has none of them: a
    // partial group is not preserved.
    flags->SetFlags(0x200);
    EXPECT_EQ(flags->GetBox(1)->GetCheck(), 0);
    EXPECT_EQ(flags->GetFlags() & 0x1F00u, 0u);
    EXPECT_EQ(flags->GetFlags() & 0x1u, 0x1u) << "the arrow's bit has no box";
    // A box the player changes hands the mask to both maps at once.
    flags->SetFlags(0xFFFFFFFFu);
    CHUDCheckBox* monsters = flags->GetBox(4);
    monsters->SetCheck(0);
    // The check state is set first and the event fired after it, because the handler is told of a
    // change that has already happened.
    CHUDCheckEventArgs changed(monsters, monsters->GetID(), HUDEvent::Checked);
    changed.checked = 0;
    monsters->FireEvent(HUDEvent::Checked, changed);
    // 0x40 is 64, the type of the monster signs.
    EXPECT_EQ(g_pDlgBigMap->GetMap()->GetSignFilter(), 0xFFFFFFFFu & ~0x40u);
    EXPECT_EQ(g_pDlgMiniMap->GetMap()->GetSignFilter(), 0xFFFFFFFFu & ~0x40u);
    flags->SetFlags(0xFFFFFFFFu);
    // Setting the panel's boxes is not relied on to reach the maps, so the full mask is handed
    // back to the map manager directly.
    MapManager::Instance().SetSignFilter(0xFFFFFFFFu);
}

TEST_F(MapScreensTest, TheFlagAndScorePanelsTellTheHUDWhenTheyShowAndHide) {
    ASSERT_NE(g_pDlgBigMap, nullptr);
    PnlBigMapFlagSetting* flags = g_pDlgBigMap->GetFlagPanel();
    ASSERT_NE(flags, nullptr);
    ASSERT_NE(flags->GetPvpScore(), nullptr);
    std::vector<std::pair<bool, CHUDWindow*>> events;
    CHUDShellLinks links;
    links.sideWindowShown = [&](CHUDWindow* w) { events.emplace_back(true, w); };
    links.sideWindowHidden = [&](CHUDWindow* w) { events.emplace_back(false, w); };
    // This replaces the shell's whole set of links, and the new ones write to a local list. The
    // real links have to be put back before the test returns, or a later show or hide would call
    // into a dead list.
    CHUDInterface_Instance().SetShellLinks(links);
    for (CHUDPanel* panel : {static_cast<CHUDPanel*>(flags), static_cast<CHUDPanel*>(flags->GetPvpScore())}) {
        // Each panel is hidden first and the record emptied, so the events that follow come from
        // one known show and one known hide.
        panel->Show(0);
        events.clear();
        panel->Show(1);
        panel->Show(0);
        const std::vector<std::pair<bool, CHUDWindow*>> want = {{true, panel}, {false, panel}};
        EXPECT_EQ(events, want) << (panel == flags ? "the flag panel" : "the PvP score panel");
    }
    CHUDInterface_Instance().SetShellLinks(MakeHUDShellLinks());
}

// How many signs of the type a map control holds.
// The 32 words of a mission image: the mission and its state.
std::vector<std::string> Mission(int id, int state) {
    // Of the 32 words, 1 is the mission's id and 3 its state; the others are sent as 0.
    std::vector<std::string> words(32, "u32:0");
    words[1] = "u32:" + std::to_string(id);
    words[3] = "u32:" + std::to_string(state);
    return words;
}

// Message fields: the given word lists one after the other.
std::vector<std::string> Fields(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Types are compared as whole values, not as bit masks, so a sign is counted under exactly one
// type.
int SignsOf(const HUDMap* map, std::int32_t type) {
    int n = 0;
    for (const MapSign* sign : map->GetSigns()) n += sign->type == type ? 1 : 0;
    return n;
}

TEST_F(MapScreensTest, SignSourcesDrawOnTheMapsTheirMessagesName) {
    // Character 77 on line 1 of 青石镇 (map 101), married to 小雪; the big map shows 青石镇 too.
    std::vector<std::string> fields = {"u16:177"};
    for (int i = 0; i < 177; ++i) {
        // The same words as in Login() are filled in. The message is built here because this test
        // also needs the third text, the spouse's name.
        const int v = i == 0 || i == 89 ? 77 : i == 34 ? 20 : i == 42 ? 1 : i == 43 ? 101 : 0;
        fields.push_back("u32:" + std::to_string(v));
    }
    for (const char* text : {"str:Hero", "str:", "str:小雪", "str:"}) fields.push_back(text);
    Game(3, fields);
    Game(370, {"u32:1000101"});
    Frames(1);
    MapManager& maps = MapManager::Instance();
    // The big map has to be showing the player's map before the messages arrive, since signs are
    // expected on both controls.
    maps.ShowBigMap(true, nullptr);
    ASSERT_EQ(maps.GetShownMapId(), 101);
    HUDMap* mini = g_pDlgMiniMap->GetMap();
    HUDMap* big = g_pDlgBigMap->GetMap();
    // The map's regions: the function NPC (4), teleporter (32) and monsters (64) on both maps, the district
    // name (0x8000) on the big map only.
    for (std::int32_t type : {4, 32, 64}) {
        EXPECT_EQ(SignsOf(mini, type), 1) << type;
        EXPECT_EQ(SignsOf(big, type), 1) << type;
    }
    EXPECT_EQ(SignsOf(mini, 0x8000), 0);
    EXPECT_EQ(SignsOf(big, 0x8000), 1);

    // Team members 88 (on the player's line and map) and 89 (line 2), and the NPC 9001 with a world object.
    Game(153, {"u16:2", "u32:88", "u32:100", "u32:100", "u32:50", "u32:50", "u16:18", "u16:2", "u32:1000101",
               "f32:1100", "f32:0", "f32:900", "str:阿青", "u8:0", "u32:0", "u32:89", "u32:100", "u32:100", "u32:50",
               "u32:50", "u16:18", "u16:2", "u32:2000101", "f32:1000", "f32:0", "f32:900", "str:阿紫", "u8:0",
               "u32:0"});
    host::Scenario::Action object;
    object.verb = "object";
    object.words = {"npc", "at", "1000", "0", "1000"};
    // The object has to exist before the 675 below, which refers to it by its name, npc.
    ASSERT_TRUE(host::Scenario::Run(*engine_, object));
    Game(675, {"u64:9001", "obj:npc", "u32:4", "u8:1", "u32:7001", "u8:3", "u32:0", "u8:0", "u32:18", "u32:50",
               "u32:100", "u64:0", "str:铁匠", "str:"});
    Frames(1);

    struct Expect {
        std::int32_t type;
        int mini, big;
    };
    // The rows are one continuous sequence, not independent cases: each expects the signs left by
    // those before it. Moving or removing a row changes what later ones should find, such as the
    // member that 372 and 373 take away.
    const struct Row {
        const char* name;
        std::uint32_t id;
        std::vector<std::string> fields;
        std::vector<Expect> expect;
    } rows[] = {
        {"257: the spouse on the player's map", 257, {"u32:1000101", "f32:1200", "f32:0", "f32:1000"}, {{0x40000, 1, 1}}},
        {"849 while married keeps the spouse", 849, {}, {{0x40000, 1, 1}}},
        {"177 about another character keeps the spouse", 177, {"u64:78", "u32:1", "bits1:0"}, {{0x40000, 1, 1}}},
        {"177 the player's own status cut before its bit keeps the spouse", 177, {"u64:77", "u32:1"},
         {{0x40000, 1, 1}}},
        {"177 the player's own status, bit clear: the spouse goes", 177, {"u64:77", "u32:1", "bits1:0"},
         {{0x40000, 0, 0}}},
        {"257: the spouse on another map", 257, {"u32:1000102", "f32:1200", "f32:0", "f32:1000"}, {{0x40000, 0, 0}}},
        {"371: a member on the player's line and map", 371, {"u32:88"}, {{2, 1, 1}}},
        {"371: a member on another line draws nothing", 371, {"u32:89"}, {{2, 1, 1}}},
        {"372 removes the member", 372, {"u64:88"}, {{2, 0, 0}}},
        {"371 draws the member again", 371, {"u32:88"}, {{2, 1, 1}}},
        {"373 clears the team", 373, {}, {{2, 0, 0}}},
        {"374: quest state 3 (blue) over the NPC", 374, {"u64:9001", "u32:3", "f32:1000", "f32:0", "f32:1000"},
         {{1024, 1, 1}}},
        {"374: state 1 (silver accept) replaces it and draws nothing", 374,
         {"u64:9001", "u32:1", "f32:1000", "f32:0", "f32:1000"}, {{1024, 0, 0}, {256, 0, 0}}},
        {"374: state 5 (golden complete)", 374, {"u64:9001", "u32:5", "f32:1000", "f32:0", "f32:1000"},
         {{4096, 1, 1}}},
        {"374: an NPC without a world object changes no sign", 374,
         {"u64:9002", "u32:3", "f32:1000", "f32:0", "f32:1000"}, {{1024, 0, 0}, {4096, 1, 1}}},
        {"375 removes the NPC's state", 375, {"u64:9001"}, {{4096, 0, 0}}},
        {"228: quest givers, 7101 blue (switch 2), 7102 golden", 228, {"u32:2", "u32:7101", "u32:7102"},
         {{1024, 1, 1}, {2048, 1, 1}}},
        {"228: an empty list takes them away", 228, {"u32:0"}, {{1024, 0, 0}, {2048, 0, 0}}},
        // The player's own mission 7101, handed in to 铁匠王大锤 (location 2) on 青石镇.
        {"229: mission 7101 ready to hand in (state 0): silver on both maps", 229,
         Fields({{"u32:7101"}, Mission(7101, 0)}), {{512, 1, 1}}},
        {"230: state 1 makes it golden", 230, Fields({{"u32:7101"}, Mission(7101, 0), Mission(7101, 1)}),
         {{512, 0, 0}, {4096, 1, 1}}},
        {"230: state 0 again: the big map does not draw an existing entry's silver sign", 230,
         Fields({{"u32:7101"}, Mission(7101, 1), Mission(7101, 0)}), {{512, 1, 0}, {4096, 0, 0}}},
        {"232 takes the mission's signs away", 232, {"u32:7101"}, {{512, 0, 0}, {4096, 0, 0}}},
        // PvP contest points of line 1's 青石镇: 烽火台 (kind 1, state 3, with an end time), 粮仓 (kind 2,
        // state 4) and 古井 (kind 0).
        {"376: three contest points of the player's map", 376,
         {"u32:1000101", "u16:3", "str:烽火台", "u32:1", "u32:3", "str:青云阵营", "u32:1700000300", "str:粮仓",
          "u32:2", "u32:4", "str:天音阵营", "u32:0", "str:古井", "u32:0", "u32:1", "str:", "u32:0", "u16:3", "u32:1",
          "u32:0", "u32:1000101", "f32:950", "f32:0", "f32:1050", "u32:2", "u32:0", "u32:1000101", "f32:1050",
          "f32:0", "f32:1150", "u32:3", "u32:0", "u32:1000101", "f32:1150", "f32:0", "f32:950"},
         {{16, 3, 3}}},
        {"376 of another map leaves them", 376,
         {"u32:1000102", "u16:1", "str:渡口", "u32:1", "u32:1", "str:", "u32:0"}, {{16, 3, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game(row.id, row.fields);
        Frames(1);
        for (const Expect& e : row.expect) {
            EXPECT_EQ(SignsOf(mini, e.type), e.mini) << "mini map, type " << e.type;
            EXPECT_EQ(SignsOf(big, e.type), e.big) << "big map, type " << e.type;
        }
    }
    // The contest points' signs: the picture by kind and state (kind 0: the default style), and the
    // remaining-time line only for the kind-1 point in state 3.
    CHUDRes& res = CHUDRes_Instance();
    // The expected pictures, in the order the points were sent: 2118 for kind 1 in state 3, 2151
    // for kind 2 in state 4, and the default 10000 for kind 0.
    const struct {
        const CHUDBGStyle* picture;
        bool timer;
    } points[] = {{res.GetBGStyle(2118), true}, {res.GetBGStyle(2151), false}, {res.GetBGStyle(10000), false}};
    // If the contest picture were missing and the default came back in its place, the comparisons
    // below would prove nothing.
    ASSERT_NE(points[0].picture, points[2].picture);
    for (const HUDMap* map : {mini, big}) {
        std::vector<const MapSign*> signs;
        for (const MapSign* sign : map->GetSigns())
            if (sign->type == 16) signs.push_back(sign);
        // The signs are matched to the expected points by position, so the count is checked before
        // indexing.
        ASSERT_EQ(signs.size(), 3u);
        for (std::size_t i = 0; i < signs.size(); ++i) {
            SCOPED_TRACE("point " + std::to_string(i + 1) + (map == mini ? ", mini map" : ", big map"));
            EXPECT_EQ(signs[i]->picture->GetBGStyle(), points[i].picture);
            const auto* tip = dynamic_cast<const RichTooltip*>(signs[i]->picture->GetTipsText());
            ASSERT_NE(tip, nullptr);
            ASSERT_NE(tip->GetDocument(), nullptr);
            // The search returns the first element that the function accepts, or null if there is
            // none. A null here means that the tip has no count-down.
            const RichElement* timer = tip->GetDocument()->FindElement(
                [](RichElement* e, void*) { return dynamic_cast<HUDRichLabelTimer*>(e) ? 1 : 0; }, nullptr);
            EXPECT_EQ(timer != nullptr, points[i].timer);
        }
    }

    // After the team was cleared a refresh draws the member again.
    Game(371, {"u32:88"});
    Frames(1);
    maps.RefreshMiniMapSigns();
    EXPECT_EQ(SignsOf(mini, 2), 1);

    // Logging out takes every contest point's sign away.
    Game(4);
    Frames(1);
    EXPECT_EQ(SignsOf(mini, 16), 0);
    EXPECT_EQ(SignsOf(big, 16), 0);
}

// The big map on a screen 200 pixels wider and 100 taller than its layout.
class WideBigMapTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The system profile chooses the resolution the shell renders and lays out the HUD at.
        root_.Write("Profiles/SystemSetting.xml",
                    "<Profile><Settings><Setting name=\"PPI\" value=\"0\"/></Settings><StringLists>"
                    "<StringList name=\"PPI\"><ListItem value=\"1224*868\"/></StringList></StringLists></Profile>");
        // The size given here matches the 1224*868 in the profile, which is written before the
        // engine starts. It is the layout's 1024 by 768 plus 200 and 100.
        Attach({}, 1224, 868);
        engine_->Console().Execute("connect_to_server 0");
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        Frames(2);
    }
};

TEST_F(WideBigMapTest, TheBigMapStretchesAndItsWorldPageFollowsThePicture) {
    ASSERT_NE(g_pDlgBigMap, nullptr);
    DlgBigMap& dlg = *g_pDlgBigMap;
    EXPECT_EQ(dlg.GetSize(), HUD_SIZE(1224, 868));
    // The map control takes the whole growth, 200 in width and 100 in height, while its top left
    // corner stays. The buttons to its right keep their size and move by 200.
    EXPECT_EQ(dlg.GetMap()->GetSize(), HUD_SIZE(884 + 200, 708 + 100));
    EXPECT_EQ(dlg.GetMap()->GetPos(), HUD_POSITION(20, 40)) << "the map grows to the right and down";
    EXPECT_EQ(dlg.GetCloseButton()->GetPos(), HUD_POSITION(982 + 200, 4));
    EXPECT_EQ(dlg.GetHelpButton()->GetPos(), HUD_POSITION(956 + 200, 4));
    EXPECT_EQ(dlg.GetSwitchButton()->GetPos(), HUD_POSITION(916 + 200, 40));
    EXPECT_EQ(dlg.GetInstructionButton()->GetPos(), HUD_POSITION(916 + 200, 70));
    EXPECT_EQ(dlg.GetFlagPanel()->GetPos().x - 200, 916);
    EXPECT_EQ(dlg.GetWorldPanel()->GetSize(), dlg.GetMap()->GetSize());

    // The world page's buttons keep their place on the world picture: the picture rects of the layout's and
    // the stretched map, each fitted to its control.
    const MapTemplate* world = g_pDataTemplate->GetMapTemplate(MapManager::kWorldMapId);
    ASSERT_NE(world, nullptr);
    const CHUDBGStyle* picture = CHUDRes_Instance().AcquireDynamicBG(world->pictureId);
    ASSERT_NE(picture, nullptr);
    // A separate control works out where the picture lies in the layout's map area of 884 by 708.
    // It is then resized to 1084 by 808 for the stretched one, so the expected places do not come
    // from the dialog under test.
    HUDMap fit(nullptr, 1, HUD_RECT(0, 0, 884, 708));
    fit.SetBackground(picture);
    fit.FitToView();
    const HUD_RECT r0 = fit.GetPictureRect();
    fit.SetSize(1084, 808);
    // The background is set and fitted again after the resize, because the picture's rectangle has
    // to be worked out for the new size.
    fit.SetBackground(picture);
    fit.FitToView();
    const HUD_RECT r1 = fit.GetPictureRect();
    // The control lives until the end of the test, so it lets go of the picture before the picture
    // is released.
    fit.SetBackground(nullptr);
    CHUDRes_Instance().ReleaseDynamicBG(picture);
    // The old picture's size is the divisor below, so a width of zero has to stop the test here.
    ASSERT_GT(r0.size.width, 0);
    ASSERT_NE(r0.size.width, r1.size.width) << "the picture grows with its control";
    const struct {
        const char* name;
        HUD_RECT layout;
    } buttons[] = {{"DlgBigMap_World_Qingshi", HUD_RECT(230, 250, 80, 24)},
                   {"DlgBigMap_World_Luoxia", HUD_RECT(600, 380, 80, 24)}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        CHUDWindow* button = dlg.GetWorldPanel()->FindWindowByName(b.name);
        ASSERT_NE(button, nullptr);
        // The button's centre is taken relative to the picture, not to the control, because the
        // margin beside the picture changes as well.
        const int cx = b.layout.pos.x + b.layout.size.width / 2 - r0.pos.x, cy = b.layout.pos.y + b.layout.size.height / 2 - r0.pos.y;
        // Multiplying before dividing keeps the integer result exact to the pixel. For a square
        // picture, fitted to 708 and then 808 pixels, a width of 80 becomes 80 x 808 / 708 = 91
        // and a height of 24 becomes 27.
        const int w = b.layout.size.width * r1.size.width / r0.size.width, h = b.layout.size.height * r1.size.height / r0.size.height;
        EXPECT_EQ(button->GetSize(), HUD_SIZE(w, h));
        // The centre is scaled and half the new size taken off. With that square picture, the
        // margin goes from 88 to 138 and the first button's centre is 270 - 88 = 182 into the
        // picture. Its new x is 138 + 808 x 182 / 708 - 91 / 2 = 138 + 207 - 45 = 300.
        EXPECT_EQ(button->GetPos(), HUD_POSITION(r1.pos.x + r1.size.width * cx / r0.size.width - w / 2,
                                                 r1.pos.y + r1.size.height * cy / r0.size.height - h / 2));
        // A button left at its layout position would mean that the page did not follow the picture
        // at all.
        EXPECT_NE(button->GetPos(), HUD_POSITION(b.layout.pos.x, b.layout.pos.y));
    }
}

TEST_F(MapScreensTest, BigMapOpensOnThePlayersMapAndWalksOnlyThere) {
    Login();
    Game(370, {"u32:1000101"});
    Frames(1);
    MapManager& maps = MapManager::Instance();
    maps.ShowBigMap(true, nullptr);
    EXPECT_TRUE(maps.IsBigMapScreenActive());
    EXPECT_EQ(maps.GetShownMapId(), 101);
    // The argument selects the map: true asks for the arrow on the big map, false for the one on
    // the mini map.
    EXPECT_NE(maps.GetSelfSign(true), nullptr);
    // The switch button shows the world map; a click there does not walk.
    g_pDlgBigMap->GetSwitchButton()->Click();
    EXPECT_EQ(maps.GetShownMapId(), MapManager::kWorldMapId);
    EXPECT_TRUE(g_pDlgBigMap->GetWorldPanel()->IsVisible());
    std::size_t from = SentSize();
    // The click event is made by hand and fired on the map control, so it reaches the dialog even
    // though the world page lies there now.
    GuiMapPointEvent click(g_pDlgBigMap->GetMap()->GetID(), true);
    click.SetPoint(10, 10);
    g_pDlgBigMap->GetMap()->FireEvent(GuiMapPointEvent::kClickId, click);
    // Not walking is judged by the engine's record: no message of any kind may have been added.
    EXPECT_EQ(SentSize(), from);
    // The same button leads back, and it returns to the player's map.
    g_pDlgBigMap->GetSwitchButton()->Click();
    EXPECT_EQ(maps.GetShownMapId(), 101);
    // Escape closes it.
    Press(27);
    Frames(1);
    EXPECT_FALSE(maps.IsBigMapScreenActive());
}

TEST_F(MapScreensTest, WorldMapClickOnTheWorldPageWalksNowhere) {
    Login();
    Game(370, {"u32:1000101"});
    Frames(1);
    ASSERT_NE(g_pDlgMissionMap, nullptr);
    ASSERT_NE(g_pDlgMissionMap->GetMap(), nullptr);
    EXPECT_EQ(g_pDlgMissionMap->GetShownMap(), MapManager::kWorldMapId);
    const std::size_t from = SentSize();
    // The walk is asked for directly, without a click. On the world page it has to end without
    // sending a message.
    g_pDlgMissionMap->GoToMapPoint(HUD_POSITION(20, 20));
    EXPECT_EQ(SentSize(), from);
    // A map without a picture leaves the shown map.
    g_pDlgMissionMap->SetMap(999);
    EXPECT_EQ(g_pDlgMissionMap->GetShownMap(), MapManager::kWorldMapId);
}

TEST_F(MapScreensTest, InsideAMapInstanceTheButtonLeavesItAfterAConfirmation) {
    Login();
    CHUDButton* button = g_pDlgMiniMap->GetMapInstButton();
    // Inside an instance of 青石镇 adapted to level 30: the name label and a rich tip counting the time down.
    Game(605, {"u8:1", "u32:101", "u32:600", "i32:30"});
    Frames(1);
    // The level from the message, 30, is put in front of the map's name.
    EXPECT_EQ(std::wstring(g_pDlgMiniMap->GetNameLabel()->GetCaption()), L"30级 青石镇");
    auto* tip = dynamic_cast<RichTooltip*>(button->GetTipsText());
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->GetDocument(), nullptr);
    button->Click();
    EXPECT_TRUE(Active()->IsPopup(g_pDlgMiniMap->GetMapInstMenu()));
    // Leaving asks first: Cancel sends nothing, OK sends 606 [1][0].
    CHUDMenu* menu = g_pDlgMiniMap->GetMapInstMenu();
    const std::size_t from = SentSize();
    // The answers are button positions: 2 is Cancel and 0 is OK. Cancel goes first, so that a
    // message sent by mistake would show up as a second 606 in the list below.
    for (int answer : {2, 0}) {
        // The answer is scripted before the menu item is chosen. No frames are run afterwards, so
        // the box has to be answered while the choice is still being handled.
        Script({{1, [answer] {
                     if (CHUDMessageBox* box = TopBox()) box->GetButton(answer)->Click();
                 }}});
        Choose(menu);
    }
    ASSERT_EQ(SentIds(from), std::vector<std::uint32_t>{606});
    const host::SentMessage& sent = engine_->Sent().back();
    // Two 32-bit words, 1 and 0, after the 64 leading bits make 128.
    ASSERT_EQ(sent.bits, 128u);
    EXPECT_EQ(std::vector<std::uint8_t>(sent.bytes.begin() + 8, sent.bytes.begin() + 16),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    // An instance whose time ran out is dropped and the button says the player is in none.
    Game(605, {"u8:1", "u32:101", "u32:0", "i32:-1"});
    Frames(1);
    // With no seconds left the instance is not kept as an expired entry: the list itself is gone,
    // and the button's rich tip with it.
    EXPECT_EQ(g_pMapInstanceDao->GetInstanceList(), nullptr);
    EXPECT_EQ(dynamic_cast<RichTooltip*>(button->GetTipsText()), nullptr);
}

TEST_F(MapScreensTest, TussleQuitCountsDownThirtySecondsUnlessCancelled) {
    Login();
    CHUDButton* tussle = g_pDlgMiniMap->GetTussleButton();
    EXPECT_FALSE(tussle->IsVisible());
    Game(709);
    Frames(1);
    EXPECT_TRUE(tussle->IsVisible());
    // The two buttons take turns: entering with 709 swaps the map-instance button for the tussle
    // button, and 710 swaps them back.
    EXPECT_FALSE(g_pDlgMiniMap->GetMapInstButton()->IsVisible());
    tussle->Click();
    EXPECT_TRUE(Active()->IsPopup(g_pDlgMiniMap->GetTussleMenu()));
    // The box's button stops the count-down.
    const std::size_t from = SentSize();
    Choose(g_pDlgMiniMap->GetTussleMenu());
    TZorMessageBox* box = g_pDlgMiniMap->GetTussleQuitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    box->GetButtonWindow(0)->Click();
    EXPECT_EQ(g_pDlgMiniMap->GetTussleQuitBox(), nullptr);
    // 31 seconds is past the full count, so a count-down that had survived the button would have
    // sent its message by now.
    engine_->StepClock(31000);
    Frames(2);
    EXPECT_TRUE(SentIds(from).empty());
    // Left to run out, it sends 712 once and the box goes.
    Choose(g_pDlgMiniMap->GetTussleMenu());
    ASSERT_NE(g_pDlgMiniMap->GetTussleQuitBox(), nullptr);
    // The box is still counting at 29 s, and 2 s more bring it to 31, past the thirty. The further
    // 31 s after that show that the message is not sent a second time.
    engine_->StepClock(29000);
    Frames(1);
    EXPECT_TRUE(SentIds(from).empty());
    engine_->StepClock(2000);
    Frames(2);
    engine_->StepClock(31000);
    Frames(2);
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{712});
    EXPECT_EQ(g_pDlgMiniMap->GetTussleQuitBox(), nullptr);
    // Leaving the arena gives the map-instance button back.
    Game(710);
    Frames(1);
    EXPECT_FALSE(tussle->IsVisible());
    EXPECT_TRUE(g_pDlgMiniMap->GetMapInstButton()->IsVisible());
}

TEST_F(MapScreensTest, ButtonsOpenAndCloseTheirDialogs) {
    Login();
    struct Case {
        const char* button;
        CHUDWindow* dialog;
    } cases[] = {{"DlgMiniMap_BtnHelp", g_pDlgGuideSystem},
                 {"DlgMiniMap_BtnDaily", g_pDlgDaylyAssistant},
                 {"DlgMiniMap_BtnGrowAssist", g_pDlgGrowAssist},
                 {"DlgMiniMap_BtnClosePlayers", g_pDlgClosePlayers},
                 {"DlgMiniMap_BtnAuto", g_pDlgProperty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(c.dialog, nullptr);
        CHUDButton* button = g_pDlgMiniMap->GetButton(c.button);
        ASSERT_NE(button, nullptr);
        // Each dialog is hidden first, so that the first click has to open it and the second has
        // to close it.
        c.dialog->Show(0);
        button->Click();
        EXPECT_TRUE(c.dialog->IsVisible());
        button->Click();
        EXPECT_FALSE(c.dialog->IsVisible());
    }
    // The help button clicked with the mouse, as a player does: at its centre, where the guide's ring lies
    // over it, and at its corner, where its bang lies.
    g_pDlgMiniMap->Show(1);
    const HUD_RECT help = g_pDlgMiniMap->GetButton("DlgMiniMap_BtnHelp")->GetScreenRect();
    for (const HUD_POSITION& point : {HUD_POSITION(help.pos.x + help.size.width / 2, help.pos.y + help.size.height / 2),
                                      g_pDlgMiniMap->GetHelpSpriteBox()->GetScreenRect().pos}) {
        SCOPED_TRACE(testing::Message() << "help clicked at " << point.x << "," << point.y);
        // Two clicks are made at each point, so the guide opens and closes again and the next
        // point starts with it hidden.
        for (const bool shown : {true, false}) {
            // Unlike Click() above, these calls go through the HUD's own search for the window
            // under the pointer. A sprite over the button that kept the mouse to itself would fail
            // here.
            CHUDInput_Instance().OnMouseMove(point);
            CHUDInput_Instance().OnLeftButtonDown(point);
            CHUDInput_Instance().OnLeftButtonUp(point);
            EXPECT_EQ(g_pDlgGuideSystem->IsVisible(), shown);
        }
    }
    // The auto button opens the property window on its assistant page, and from another page switches to it.
    g_pDlgProperty->ShowPage(0);
    g_pDlgMiniMap->GetButton("DlgMiniMap_BtnAuto")->Click();
    EXPECT_TRUE(g_pDlgProperty->IsVisible());
    EXPECT_TRUE(g_pDlgProperty->IsPageVisible(DlgProperty::kPageAssistant));
    // The mail button asks the server to open the mail box.
    const std::size_t from = SentSize();
    g_pDlgMiniMap->GetButton("DlgMiniMap_Mail")->Click();
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{213});
    // The team button has nothing to open: a click shows, sends and says nothing.
    catcher.texts.clear();
    // The count starts after the mail button's request, which would otherwise be found here.
    const std::size_t beforeTeam = SentSize();
    g_pDlgMiniMap->GetButton("DlgMiniMap_BtnTeam")->Click();
    Frames(2);
    EXPECT_TRUE(catcher.texts.empty());
    EXPECT_TRUE(SentIds(beforeTeam).empty());
}

TEST_F(MapScreensTest, BigMapHelpOpensItsGuidePageOnTheWorldScreen) {
    ASSERT_NE(g_pDlgGuideSystem, nullptr);
    MapManager& maps = MapManager::Instance();
    maps.ShowBigMap(true, nullptr);
    ASSERT_TRUE(maps.IsBigMapScreenActive());
    g_pDlgBigMap->GetHelpButton()->Click();
    // The guide belongs to the world screen, so the big map has to close for it to be seen.
    EXPECT_FALSE(maps.IsBigMapScreenActive());
    EXPECT_TRUE(g_pDlgGuideSystem->IsVisible());
    EXPECT_EQ(g_pDlgGuideSystem->GetHelpId(), 7);
}

TEST_F(MapScreensTest, TheMidnightNoticeGoesOutOnceADayInItsSecond) {
    Login();
    g_pDlgMiniMap->Show(1);
    BulletinCatcher looped;
    // The same catcher type is used on the notice's own id, which shows whether the client
    // receives the message it sends.
    DataLayer_Instance().Subscribe(760, NewDataLayerMessageHandler(&looped, &BulletinCatcher::OnMessage));
    // The status tip is rebuilt once a second; the server's clock walks through 00:00:14 to 00:00:32 local
    // time, past the one second (15 to 30) the notice is drawn for, and then through the next minute.
    std::tm day {};
    day.tm_year = 126;
    day.tm_mon = 11;
    day.tm_mday = 15;
    // The hour, minute and second stay 0 from the initialisation, which makes this local midnight.
    // The -1 leaves it to mktime to find out whether summer time applies.
    day.tm_isdst = -1;
    const std::int64_t midnight = static_cast<std::int64_t>(std::mktime(&day));
    const std::size_t from = SentSize();
    // The remainder keeps the server's clock between 0 and 32 seconds past midnight. It runs from
    // 14 to 32, falls back to 0 at 33 and again at 66, and ends at 26, so the notice's range is
    // entered three times on one day and one notice is still expected.
    for (int second = 14; second <= 92; ++second) {
        // The server's clock is in milliseconds, while mktime gives seconds.
        g_pSystemInfoSpec->SetServerTime((midnight + second % 33) * 1000);
        // The step is longer than a second, so the once-a-second rebuild is due in each turn.
        engine_->StepClock(1100);
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{760});
    EXPECT_EQ(looped.texts.size(), 1u) << "looped back to the client too";
    EXPECT_TRUE(g_pDlgMiniMap->HasSentMidnightNotice());
    // The next midnight brings the next notice.
    for (int second = 14; second <= 32; ++second) {
        // 86400 seconds are one day, so this is the same range of seconds after the following
        // midnight.
        g_pSystemInfoSpec->SetServerTime((midnight + 86400 + second) * 1000);
        engine_->StepClock(1100);
        Frames(1);
    }
    // The catcher is a local, so its handler is removed before it goes out of scope.
    DataLayer_Instance().Unsubscribe(760, &looped);
    EXPECT_EQ(SentIds(from), (std::vector<std::uint32_t>{760, 760}));
    EXPECT_EQ(looped.texts.size(), 2u);
}

} // namespace
} // namespace shelltest
