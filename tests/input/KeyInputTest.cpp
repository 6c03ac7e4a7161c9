/*
 * Follows a key from the binding tables through the shell to the HUD, the guides and the hot key
 * actions. A key arrives as up to three steps, the press, its character and the command bound to
 * it, and each step may be swallowed before the next. The per-frame flags g_keyDownThisFrame and
 * g_hudTookInput link these steps, so the tests set or clear them on purpose. The tests of the
 * binding tables run without a shell; the others build on the input fixture, and the hot key tests
 * also need filled bindings and a player in the world.
 */
#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/combat/DlgFastRide.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/character/DlgIntonate.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/combat/DlgPetShortcutBar.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "shell/DataLayer.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "host/KeyCommandTable.h"
#include "hudlib/CHUDRes.h"
#include "platform/SystemSinks.h"
#include "platform/VirtualKeys.h"
#include "shelltop/DoubleByteCharInput.h"
#include "shell/KeyBindings.h"
#include "GuiInterfaces/maps/DlgBigMap.h"
#include "input/ShellInputFixture.h"

namespace {

using inputtest::RecordingDialog;
using inputtest::ShellInputTest;

// Init runs twice because filling the table again must leave the answers as they were. The keys
// are virtual key codes: command 5 is on 87, the W key, and command 11 on 112, which is F1.
TEST(KeyBindings, TableKeepsTheFirstKeyOfACommand) {
    KeyBindings bindings;
    bindings.Init();
    bindings.Init();
    // Key 13 stands here twice, for commands 23 and 43. A key may serve several commands, so a
    // lookup from key to command has more than one right answer.
    const struct {
        std::uint32_t command, key;
    } rows[] = {{1, 38},   {4, 39},   {5, 87},   {8, 68},   {9, 32},   {11, 112}, {22, 123},  {23, 13},
                {31, 49},  {39, 57},  {40, 48},  {41, 189}, {42, 187}, {43, 13},  {44, 27},   {110, 66},
                {114, 77}, {118, 89}, {120, 70}, {122, 72}, {123, 82}, {124, 9},  {126, 192}, {129, 78}};
    for (const auto& row : rows) {
        std::uint32_t key = 0;
        EXPECT_TRUE(bindings.Find(row.command, key)) << row.command;
        EXPECT_EQ(key, row.key) << row.command;
    }
    for (std::uint32_t unbound : {0u, 10u, 24u, 45u, 47u, 119u, 130u}) {
        std::uint32_t key = 0;
        EXPECT_FALSE(bindings.Find(unbound, key)) << unbound;
    }
}

// The window's key table of the sample client (zorhost --window) starts, for each key of the shell's
// bindings, a command bound to that very key, so that every hot key works in the window; and the
// modifiers are held as the shell's commands 45 and 46.
TEST(KeyBindings, TheSampleClientsKeyTableStartsACommandOfEveryBoundKey) {
    KeyBindings bindings;
    bindings.Init();
    host::KeyCommandTable table;
    std::vector<std::string> refusals;
    ASSERT_TRUE(table.Load(std::string(ZOR_SOURCE_DIR) + "/sample/client/" + host::KeyCommandTable::kFileName, refusals));
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(refusals.empty()) << refusals.front();
    std::size_t keys = 0;
    // Command 0 is left out because it is never bound, as the test above checks.
    for (std::uint32_t command = 1; command < 1024; ++command) {
        std::uint32_t key = 0;
        if (!bindings.Find(command, key)) continue;
        ++keys;
        const std::uint32_t started = table.CommandOf(key);
        std::uint32_t boundKey = 0;
        // The started command need not be the one being looked up. Commands 23 and 43 share key
        // 13, and the key can start only one of them, so the check compares the keys and not the
        // commands.
        EXPECT_TRUE(started != 0 && bindings.Find(started, boundKey) && boundKey == key)
            << "command " << command << ": key " << key << " starts " << started;
    }
    // Without a lower bound the loop would also pass if Find refused every command.
    EXPECT_GE(keys, 50u);
    // Command 45 has no key in the shell's bindings, so the loop above does not reach it and the
    // modifiers are checked on their own.
    EXPECT_EQ(table.CommandOf(platform::VK_SHIFT), 45u);
    EXPECT_EQ(table.CommandOf(platform::VK_CONTROL), 46u);
}

TEST_F(ShellInputTest, KeyStatesFollowPressAndReleaseAndIgnoreCodesOutsideTheArray) {
    // The state array is indexed by key code and 1023 is the last code it takes; 1024 in the
    // second loop is the first one refused.
    for (std::uint32_t key : {0u, 27u, 255u, 256u, 1023u}) {
        shell_->OnKeyPressed(key, 1);
        EXPECT_EQ(g_keyStates[key], 1) << key;
        EXPECT_EQ(g_keyDownThisFrame, 1);
        shell_->OnKeyReleased(key);
        EXPECT_EQ(g_keyStates[key], 0) << key;
    }
    // The presses above left the flag at 1. It is cleared here so that the check after the loop
    // shows that refused codes do not raise it.
    g_keyDownThisFrame = 0;
    for (std::uint32_t key : {1024u, 5000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(shell_->OnKeyPressed(key, 1), 0u);
        EXPECT_EQ(shell_->OnKeyReleased(key), 0u);
        EXPECT_EQ(GetKeyState(key), 0);
    }
    EXPECT_EQ(g_keyDownThisFrame, 0);
    shell_->OnKeyPressed('W', 1);
    shell_->OnEngineEvent(engine::kEventDeactivated - 2, nullptr); // event 4: every key up
    EXPECT_EQ(g_keyStates['W'], 0);
}

TEST_F(ShellInputTest, EscapeWhileCastingCancelsTheChantAndNeverReachesTheHud) {
    auto* focus = new RecordingDialog(1, "DlgFocus");
    screen->AddDialog(focus);
    screen->SetFocusWindow(focus);
    DlgIntonate castingBar;
    // The server starts a chant of kind 3 for one second: the bar shows.
    engine::MessageWriter* start = host::NewMessageWriter();
    // The reader takes the fields in the order they are written: the kind, then the duration in
    // milliseconds, so 1000 is the one second.
    start->PutBits(3, 32);
    start->PutBits(1000, 32);
    engine::MessageReader* reader = start->ToReader();
    DataLayer_Instance().Dispatch(66, reader);
    reader->Release();
    start->Release();
    ASSERT_TRUE(castingBar.IsVisible());
    // The key counts as handled and g_hudTookInput is set although no dialog saw it. That flag is
    // what keeps the key's command from acting as well.
    EXPECT_EQ(shell_->HandleKeyDown(27, 1), 1);
    EXPECT_EQ(g_hudTookInput, 1);
    EXPECT_TRUE(focus->keys.empty());
    // Reading the sent ids also empties the list, so the check at the end of the test sees only
    // what the second Escape sent.
    EXPECT_EQ(TakeSentGameIds(), (std::vector<std::uint32_t>{69}));

    // The chant ends: Escape reaches the focused dialog again.
    engine::MessageWriter* stop = host::NewMessageWriter();
    reader = stop->ToReader();
    DataLayer_Instance().Dispatch(68, reader);
    reader->Release();
    stop->Release();
    ASSERT_FALSE(castingBar.IsVisible());
    shell_->HandleKeyDown(27, 1);
    EXPECT_EQ(focus->keys, (std::vector<int>{27}));
    EXPECT_TRUE(TakeSentGameIds().empty());
}

TEST_F(ShellInputTest, DoubleByteCharactersReachTheHudOnceAndControlCharactersNot) {
    auto* focus = new RecordingDialog(1, "DlgFocus");
    screen->AddDialog(focus);
    screen->SetFocusWindow(focus);
    // A lead byte is held back until its trail byte arrives, and the pair is then delivered as one
    // UTF-16 unit: 0xD6 followed by 0xD0 gives 0x4E2D. Each message is answered with 1, even when
    // its character is dropped or still waiting for its second half.
    const struct {
        std::vector<std::uintptr_t> typed;
        std::vector<std::uint16_t> received;
    } rows[] = {
        {{0xD6, 0xD0}, {0x4E2D}}, // one GBK character in two messages
        {{'a', 0xB9, 0xFA, 'b'}, {'a', 0x56FD, 'b'}},
        {{9, 1, 31}, {}},            // tab and other control characters
        {{8, 13, 27}, {8, 13, 27}},  // backspace, Enter and Escape pass
        {{0xD6, 9, 0xD0}, {0x4E2D}}, // a dropped control character keeps the lead byte
        {{0x4E2D}, {0x4E2D}},        // already a whole character
    };
    for (const auto& row : rows) {
        focus->chars.clear();
        for (std::uintptr_t c : row.typed) EXPECT_EQ(Window().SendMessage(engine::kWmChar, c, 1), 1);
        EXPECT_EQ(focus->chars, row.received);
        // A lead byte left over would join the first character of the next row and spoil its
        // result.
        EXPECT_FALSE(DoubleByteCharInput_Instance().IsLeadPending());
    }
}

TEST_F(ShellInputTest, AKeysCharacterReachesTheGuidesAsEvent21UnlessAnEditBoxHasTheFocus) {
    ASSERT_NE(g_pGuideManage, nullptr);
    auto* focus = new RecordingDialog(1, "DlgFocus");
    screen->AddDialog(focus);
    screen->SetFocusWindow(focus);
    const struct {
        std::uint32_t key;
        int focusChildType; // 0: no child has the focus
        int character;      // -1: the guides hear nothing
    } rows[] = {
        {'A', 0, 'A'},
        {platform::VK_NUMPAD0 + 3, 0, '3'},
        {platform::VK_OEM_1, 0, ';'},
        {platform::VK_F1, 0, 0}, // a key without a character still reaches them, as 0
        {'B', 1, 'B'},           // a plain window with the focus
        {'C', 10, -1},           // an edit box
        {'D', 28, -1},           // a password box
        {'E', 7, -1},            // a combo box
        {'F', 47, -1},           // the rich edit box
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        CHUDWindow* child = nullptr;
        if (row.focusChildType) {
            child = new CHUDWindow(row.focusChildType, focus, 5, HUD_RECT(0, 0, 50, 20));
            focus->SetFocusChild(child);
        }
        // Both listeners are put back to type 0 and argument -1 before each key. This tells
        // silence apart from a key without a character: F1 leaves 21 and 0, while C in an edit box
        // leaves 0 and -1.
        g_pGuideManage->NotifyGuideEvent(0, -1, nullptr);
        GuideLabelSystem_Instance().OnGuideEvent(0, -1, nullptr);
        shell_->OnKeyPressed(row.key, 1);
        shell_->OnKeyReleased(row.key);
        const int expectedType = row.character < 0 ? 0 : 21;
        const int expectedArgument = row.character < 0 ? -1 : row.character;
        EXPECT_EQ(g_pGuideManage->LastEvent().type, expectedType);
        EXPECT_EQ(g_pGuideManage->LastEvent().argument, expectedArgument);
        EXPECT_EQ(GuideLabelSystem_Instance().GetLastEventType(), expectedType);
        EXPECT_EQ(GuideLabelSystem_Instance().GetLastEventArgument(), expectedArgument);
        // Rows without a child pass a null pointer here, for which delete does nothing.
        delete child;
    }
}

// Fixture for commands in the world. The bindings must be filled and the world entered after the
// base set-up, because hot keys do nothing in another game status.
class HotkeyTest : public ShellInputTest {
protected:
    void SetUp() override {
        ShellInputTest::SetUp();
        InitKeyBindings();
        EnterWorld();
    }
    // Starts a command without a key press before it. The modifier is simulated by marking command
    // 45 as active. Clearing g_keyDownThisFrame matters: a key flag left over from earlier,
    // together with g_hudTookInput, would make the shell drop the command. g_hudTookInput itself
    // is left as it is.
    void Command(std::uint32_t command, bool modifier) {
        Client().activeCommands.clear();
        if (modifier) Client().activeCommands.insert(45);
        g_keyDownThisFrame = 0;
        shell_->OnCommandStart(command);
    }
};

TEST_F(HotkeyTest, EachBoundKeyRunsItsAction) {
    DlgPackage bag;
    DlgProperty property;
    DlgSpell spells;
    MissionGuiProxy missions;
    DlgSociality sociality;
    DlgFellow fellow;
    DlgAction action;
    MallGuiProxy mall;
    DlgShortcutBar shortcuts;
    PanelShortcutFunc& shortcutFunc = *new PanelShortcutFunc(&shortcuts); // the bar owns its panel
    DlgPetShortcutBar petBar;
    DlgTrumpShortcutBar trumpBar;
    DlgFastRide fastRide;
    // Every dialog starts hidden, so that being visible after a command can only come from that
    // command.
    for (CHUDWindow* dialog :
         std::initializer_list<CHUDWindow*>{&bag, &property, &spells, &missions, &sociality, &fellow, &action, &mall})
        dialog->Show(0);
    auto* npcSpawn = new RecordingDialog(7, "DlgNpcSpawn");
    screen->AddDialog(npcSpawn);
    npcSpawn->Show(0);
    auto* bigMapScreen = new CHUDDesktop(3, "ScreenBigMap");
    CHUDInput_Instance().AddScreen(bigMapScreen);
    // The big map key needs the big map's dialog.
    auto* bigMap = new DlgBigMap();
    bigMapScreen->AddDialog(bigMap);
    // This screen has id 5, the one the big map key switches to when the modifier is held.
    CHUDInput_Instance().AddScreen(new CHUDDesktop(5, "ScreenEmpty"));
    auto* chatInput = new RecordingDialog(8, "DlgChat_Input");
    screen->AddDialog(chatInput);
    chatInput->Show(0);
    ChatManager::Instance().SetInputWindow(chatInput);
    ChatManager::Instance().SetReplyTarget(L"friend");

    // The rows run in this order on shared state and cannot be shuffled. The second Z expects the
    // mall that the first one opened, each M back row undoes the row before it, and A alone passes
    // because the change count stays at the 1 that A with the modifier left.
    const struct {
        const char* name;
        std::uint32_t command;
        bool modifier;
        std::function<bool()> done;
    } rows[] = {
        {"B bag", 110, false, [&] { return bag.IsVisible(); }},
        {"C property", 111, false, [&] { return property.IsVisible(); }},
        {"K spells", 112, false, [&] { return spells.IsVisible(); }},
        {"L missions", 113, false, [&] { return missions.IsVisible(); }},
        {"O sociality", 115, false, [&] { return sociality.IsVisible(); }},
        {"X partner", 125, false, [&] { return fellow.IsVisible(); }},
        {"Y action", 118, false, [&] { return action.IsVisible(); }},
        {"Z mall", 127, false, [&] { return mall.IsVisible(); }},
        {"Z again", 127, false, [&] { return !mall.IsVisible(); }},
        {"Z with modifier", 127, true, [&] { return property.IsAutoBattleOn() && !mall.IsVisible(); }},
        {"A with modifier", 7, true, [&] { return shortcutFunc.GetChangeRequests() == 1; }},
        {"A alone", 7, false, [&] { return shortcutFunc.GetChangeRequests() == 1; }},
        {"1 shortcut", 31, false, [&] { return shortcuts.GetLastKey() == '1'; }},
        {"= shortcut", 42, false, [&] { return shortcuts.GetLastKey() == 187; }},
        {"F11 shortcut", 21, false, [&] { return shortcuts.GetLastKey() == 122; }},
        {"F companion", 120, false, [&] { return petBar.GetLastMode() == 2; }},
        {"H companion", 122, false, [&] { return petBar.GetLastMode() == 1; }},
        {"Q trump", 116, false, [&] { return trumpBar.GetState() == 3; }},
        {"T ride without a mount", 117, false, [&] { return fastRide.GetRides() == 0; }},
        {"N npc spawn", 129, false, [&] { return npcSpawn->IsVisible(); }},
        {"M big map", 114, false, [&] { return CHUDInput_Instance().GetActiveScreen() == bigMapScreen; }},
        {"M back", 114, false, [&] { return CHUDInput_Instance().GetActiveScreen() == screen; }},
        {"M with modifier", 114, true, [&] { return CHUDInput_Instance().GetActiveScreen()->GetScreenId() == 5; }},
        {"M with modifier back", 114, true, [&] { return CHUDInput_Instance().GetActiveScreen() == screen; }},
        {"Enter chat", 23, false, [&] { return chatInput->IsVisible(); }},
        {"R reply", 123, false, [&] { return ChatManager::Instance().GetWhisperTarget() == "friend"; }},
    };
    petBar.Show(1);
    g_pMiscSpec->SetFollowTargetId(55); // the companion keys command a summoned creature
    // The bar starts in state 2 so that the Q row can see it move to 3.
    trumpBar.SetState(2);
    for (const auto& row : rows) {
        Command(row.command, row.modifier);
        EXPECT_TRUE(row.done()) << row.name;
    }
    // These are the game messages of the whole table in the order sent, so a row that starts to
    // send one, or a changed row order, shows up here.
    EXPECT_EQ(TakeSentGameIds(), (std::vector<std::uint32_t>{288, 288, 413}));
    // The target id lives in a global object and would otherwise carry over into later tests.
    g_pMiscSpec->SetFollowTargetId(0);
}

TEST_F(HotkeyTest, NothingOutsideTheWorldAndNothingWhenTheHudTookTheKey) {
    DlgPackage bag;
    bag.Show(0);
    g_pGameStatusSpec->SetGameStatus(CGameStatusManage::kCharacterSelection);
    Command(110, false);
    EXPECT_FALSE(bag.IsVisible());
    EnterWorld();
    // Both flags set together mean that the HUD took a key in this frame, and the command is
    // dropped. The last call clears only g_keyDownThisFrame, and the bag opens although
    // g_hudTookInput is still 1.
    g_keyDownThisFrame = 1;
    g_hudTookInput = 1;
    shell_->OnCommandStart(110);
    EXPECT_FALSE(bag.IsVisible());
    Command(110, false);
    EXPECT_TRUE(bag.IsVisible());
    EXPECT_EQ(g_hudTookInput, 1);
}

TEST_F(HotkeyTest, EscapeClosesADialogThenClearsTheTargetThenShowsTheSystemMenu) {
    DlgSystem systemMenu;
    systemMenu.Show(0);
    auto* closeable = new RecordingDialog(3, "DlgCloseable");
    // The property is what lets Escape hide this dialog, since the dialog itself only records the
    // key and does not mark it as handled.
    closeable->GetPropDynamic().SetBool("CanClose", true);
    screen->AddDialog(closeable);

    Command(44, false);
    EXPECT_EQ(closeable->keys, (std::vector<int>{27}));
    EXPECT_FALSE(closeable->IsVisible()) << "a closeable dialog that only routes the key is hidden by it";
    EXPECT_FALSE(systemMenu.IsVisible());

    Command(44, false);
    EXPECT_TRUE(systemMenu.IsVisible());
    // Engine class 8 carries target requests. This test selects no target, so neither Escape may
    // send one.
    for (const auto& sent : TakeSent()) EXPECT_NE(sent.engineClass, 8u);
}

// A window that closes itself on Escape takes the key; the key's character that follows (the window is
// gone, nobody takes it) must not let the key's command open the system menu as well.
TEST_F(HotkeyTest, OneEscapeThatAWindowTookDoesNotAlsoOpenTheSystemMenu) {
    DlgSystem systemMenu;
    systemMenu.Show(0);
    struct ClosingDialog : RecordingDialog {
        using RecordingDialog::RecordingDialog;
        void OnKeyDown(CHUDKeyMsg& msg) override {
            RecordingDialog::OnKeyDown(msg);
            if (msg.virtualKey == platform::VK_ESCAPE) {
                // Naming itself as the handler is what marks the key as taken; hiding alone would
                // look the same as the closeable dialog of the test above.
                msg.handledBy = this;
                Show(0);
            }
        }
    };
    auto* input = new ClosingDialog(4, "DlgClosesOnEscape");
    screen->AddDialog(input);
    input->Show(1);
    screen->ActivateDialog(input);
    ASSERT_EQ(screen->GetFocusWindow(), input);

    // The order of a key in the window: the key, its character, then its command.
    shell_->OnKeyPressed(platform::VK_ESCAPE, 1);
    HandleCharInput(platform::VK_ESCAPE);
    // OnCommandStart is called directly because the Command helper clears g_keyDownThisFrame, and
    // that flag has to survive from the press for this check to mean anything.
    shell_->OnCommandStart(44);
    EXPECT_FALSE(input->IsVisible());
    EXPECT_FALSE(systemMenu.IsVisible()) << "one Escape closed the window and opened the menu";

    // The next Escape, with nothing open, shows the menu.
    shell_->OnKeyReleased(platform::VK_ESCAPE);
    // This begins a new frame. Flags kept from the first Escape could otherwise hold back the
    // second one's command too.
    ClearFrameKeyFlags();
    shell_->OnKeyPressed(platform::VK_ESCAPE, 1);
    HandleCharInput(platform::VK_ESCAPE);
    shell_->OnCommandStart(44);
    EXPECT_TRUE(systemMenu.IsVisible());
}

TEST_F(HotkeyTest, EscapeOnTheLoginScreenQuitsOnlyOnAnExplicitYes) {
    // The HUD message box asks: the sample's HUD resources and its layout.
    std::filesystem::copy(std::string(ZOR_SOURCE_DIR) + "/sample/client/HUD", folder_.File("client") + "/HUD",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
    ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
    CHUDManager_Instance().SetHUDFolder("HUD\\");
    CHUDInput_Instance().AddScreen(new CHUDDesktop(1, "ScreenLogin"));
    CHUDInput_Instance().SetActiveScreen(1);
    // Each nested frame of the box presses the key of the row; 0 quits the frame pump at once.
    for (int key : std::vector<int>{'N', 0, platform::VK_ESCAPE, 'Y'}) {
        CHUDEngineHooks hooks;
        // The range check protects the index into held, which has one entry per virtual key code.
        hooks.isKeyDown = [this](int k) { return k >= 0 && k < 256 && held[k]; };
        hooks.isQuitRequested = [key] {
            if (!key) return 1;
            HUDOnKeyDown(key, 0);
            HUDOnKeyUp(key, 0);
            return 0;
        };
        CHUDManager_Instance().SetEngineHooks(hooks);
        // The call returns once the message box is done. The hooks above supply the answer from
        // inside it, so they have to be installed first.
        Command(44, false);
        EXPECT_EQ(engine_->QuitRequested(), key == 'Y') << key;
        // A box left open would take the keys of the next row.
        EXPECT_FALSE(CHUDInput_Instance().GetActiveScreen()->IsModalActive());
    }
}

} // namespace
