/*
 * Turns engine commands into keys and keys into actions on the HUD and the world. A command enters
 * at DispatchCommandHotkey, which drops it if the HUD already took this frame's key press;
 * RunBoundHotkey then finds its key in the binding table, and HotkeyAction carries it out. A
 * result of 1 travels back up and sets g_hudTookInput, while 0 leaves that flag as it was, even
 * for keys that did act. Apart from Escape on the login screen, keys work only while the game
 * status reports the player in the world.
 */
#include "shelltop/HotkeyActions.h"

#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/combat/DlgFastRide.h"
#include "GuiInterfaces/partner/DlgFellow.h"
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
#include "datalayer/GameData.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CMiscSpec.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "GuiInterfaces/settings/PanelSysOptGameHead.h"
#include "GuiInterfaces/settings/PanelSystOptVideoDisplay.h"
#include "hudlib/HUDConfirmShutDown.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "platform/VirtualKeys.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"
#include "shell/EngineInterfaces.h"
#include "shell/KeyBindings.h"
#include "shell/KeyStates.h"
#include "shelltop/WorldMouseInput.h"

namespace {

constexpr int kLoginScreen = 1;
constexpr int kWorldScreen = 2;
constexpr int kEmptyScreen = 5;
constexpr std::int32_t kMallBlockingBuffKind = 114;

// The screen ToggleEmptyScreen returns to; 0 means none is remembered, and then no switch back is
// made.
int g_screenBeforeEmpty = 0;

CHUDDesktop* ActiveScreen() {
    return CHUDInput_Instance().GetActiveScreen();
}

bool IsInWorld() {
    return g_pGameStatusSpec && g_pGameStatusSpec->IsInWorld();
}

// Windows key codes for digits equal their ASCII characters and F1 to F12 are consecutive, so
// range checks suffice. Together with minus and plus this accepts 24 keys.
bool IsShortcutKey(std::uint32_t key) {
    return (key >= '0' && key <= '9') || (key >= platform::VK_F1 && key <= platform::VK_F12) ||
           key == platform::VK_OEM_MINUS || key == platform::VK_OEM_PLUS;
}

// Adapts IsCloseableDialog to the callback form FindDialogIf takes; the context pointer is unused.
bool IsCloseablePredicate(CHUDWindow* dialog, void*) {
    return IsCloseableDialog(dialog);
}

// Escape on the login screen: quitting needs an explicit yes.
void ConfirmQuitFromLogin() {
    if (HUDConfirmShutDown() && g_pLTClient) g_pLTClient->StopEngine();
}

void SendEscapeTo(CHUDWindow* window) {
    CHUDKeyMsg msg;
    msg.virtualKey = platform::VK_ESCAPE;
    window->OnKeyDown(msg);
}

// Escape in the world: the drag, a closeable dialog, the chat input, the target, then the system menu.
int WorldEscape() {
    CHUDDesktop* screen = ActiveScreen();
    if (!screen) {
        RefreshHoverAtLastPoint();
        return 1;
    }
    // On another screen Escape is reported as not handled, so the input is not marked as taken.
    if (screen->GetScreenId() != kWorldScreen) return 0;
    // The branches exclude each other, so one press undoes one thing. With a drag under way over
    // an open closeable dialog, the first press cancels the drag and a later one reaches the
    // dialog.
    if (CHUDInput_Instance().IsDragging()) {
        CHUDInput_Instance().CancelDrag();
    } else if (CHUDWindow* dialog = screen->FindDialogIf(&IsCloseablePredicate, nullptr, true)) {
        // The dialog hears Escape first (some close with more than a hide); one that only routes the key
        // to its controls is hidden, as its key or close button would: a layout gives "CanClose" to a
        // window the player closes with Escape, so one press closes it.
        std::weak_ptr<const char> alive = dialog->GetLifeToken();
        // The key handler may destroy the dialog, so the life token has to be taken before this
        // call. Afterwards the dialog pointer may be used only if the token has not expired.
        SendEscapeTo(dialog);
        if (!alive.expired() && dialog->IsVisible()) dialog->Show(0);
        HUDSwallowInput(platform::VK_ESCAPE, 0, 1);
    } else if (CHUDWindow* input = ChatManager::Instance().GetInputWindow(); input && ChatManager::Instance().IsInputOpen()) {
        SendEscapeTo(input);
    } else if (g_pMiscSpec && g_pMiscSpec->GetSelectedTargetId() != 0) {
        ClearTarget();
    } else if (g_pDlgSystem && !g_pDlgSystem->IsVisible()) {
        g_pDlgSystem->Show(1);
    }
    RefreshHoverAtLastPoint();
    return 1;
}

} // namespace

void ToggleDialog(CHUDWindow* dialog) {
    if (dialog) dialog->Show(dialog->IsVisible() ? 0 : 1);
}

bool IsCloseableDialog(CHUDWindow* dialog) {
    bool canClose = false;
    // canClose starts false and is read after GetBool has run, so a dialog counts as closeable
    // only when the lookup succeeds and the value is true.
    return dialog && dialog->IsVisible() && dialog->GetPropDynamic().GetBool("CanClose", canClose) && canClose;
}

bool IsEditControlFocused() {
    CHUDDesktop* screen = ActiveScreen();
    CHUDWindow* focus = screen ? screen->GetFocusWindow() : nullptr;
    // The type id is compared for equality, so a focused window that reports any other id gives
    // false here. The cast to a container below relies on this check.
    if (!focus || focus->GetTypeID() != CHUDDialog::kTypeId) return false;
    CHUDWindow* child = static_cast<CHUDContainer*>(focus)->GetFocusChild();
    if (!child) return false;
    switch (child->GetTypeID()) {
        case 7:  // CHUDComboBox
        case 10: // CHUDEditBox
        case 22: // CHUDMultilineEditBox
        case 25: // CHUDNumberEditBox
        case 28: // CHUDPasswordEditBox
        case 47: // the shell's rich edit box
            return true;
        default:
            return false;
    }
}

void ToggleEmptyScreen() {
    CHUDInput& input = CHUDInput_Instance();
    CHUDDesktop* screen = input.GetActiveScreen();
    // From the world screen, the first call remembers 2 and activates 5; the next call finds 5
    // active, goes back to 2 and clears the memory.
    if (screen && screen->GetScreenId() == kEmptyScreen) {
        if (g_screenBeforeEmpty != 0) input.SetActiveScreen(g_screenBeforeEmpty);
        g_screenBeforeEmpty = 0;
        return;
    }
    g_screenBeforeEmpty = screen ? screen->GetScreenId() : 0;
    input.SetActiveScreen(kEmptyScreen);
}

// Everything shown -> other players' models hidden -> their head labels hidden too -> everything shown.
void ToggleGameOptionHotkey() {
    PanelSystOptVideoDisplay* display = g_pPanelSystOptVideoDisplay;
    PanelSysOptGameHead* head = g_pPanelSysOptGameHead;
    if (!display || !head) return;
    // The step is chosen from the options as they stand, not from a counter, so changes made
    // elsewhere are respected. Hiding the models puts the label option back to its stored choice.
    // If that choice is off, there are no labels left to hide and the next press shows the models
    // again, making the cycle two presses instead of three.
    if (display->IsAnyModelShown()) {
        display->SetPlayerModels(false);
        head->SetOtherPlayers(head->StoredOtherPlayers());
    } else if (!head->IsOtherPlayersChecked()) {
        display->SetPlayerModels(true);
        if (head->StoredOtherPlayers()) head->SetOtherPlayers(true);
    } else {
        head->SetOtherPlayers(false);
    }
}

int HotkeyAction(int modifier, std::uint32_t key) {
    CHUDDesktop* screen = ActiveScreen();
    // This test must stay ahead of the in-world check, which would otherwise return 0 before the
    // login screen's Escape was seen.
    if (key == platform::VK_ESCAPE && screen && screen->GetScreenId() == kLoginScreen) {
        ConfirmQuitFromLogin();
        return 1;
    }
    if (!IsInWorld()) return 0;

    switch (key) {
        case platform::VK_TAB: {
            const std::uint64_t id = FindNextAttackTarget();
            // An id of 0 means no target was found. The id is then looked up in the object
            // manager, and a null object leaves the current selection alone.
            if (id != 0)
                if (engine::HOBJECT object =
                        g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(id) : engine::kNullObject)
                    SelectTarget(object);
            RefreshHoverAtLastPoint();
            return 0;
        }
        case platform::VK_RETURN:
            ChatManager::Instance().OpenInput();
            break;
        case platform::VK_ESCAPE:
            return WorldEscape();
        // These two keys have no action here but still reach the common end, so they return 1 and
        // count as taken.
        case 'P':
        case 'V':
            break;
        case 'A':
            // Without the modifier this key is left unhandled.
            if (!modifier) return 0;
            if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->ChangePKMode(0, 0);
            return 1;
        case 'B':
            ToggleDialog(g_pDlgPackage);
            break;
        case 'C':
            ToggleDialog(g_pDlgProperty);
            break;
        case 'F':
        case 'G':
        case 'H':
            // The pet commands go out only while their bar is visible. Either way the result is 0,
            // so the input is not marked as taken.
            if (g_pDlgPetShortcutBar && g_pDlgPetShortcutBar->IsVisible()) {
                if (key == 'F')
                    g_pDlgPetShortcutBar->CommandAggressive();
                else if (key == 'G')
                    g_pDlgPetShortcutBar->CommandGuard();
                else
                    g_pDlgPetShortcutBar->CommandCooperative();
            }
            RefreshHoverAtLastPoint();
            return 0;
        case 'K':
            ToggleDialog(g_pDlgSpell);
            break;
        case 'L':
            ToggleDialog(g_pMissionGuiProxy);
            break;
        case 'M':
            // With the modifier the HUD switches to or from the empty screen; without it the big
            // map is set to the opposite of its present state.
            if (modifier)
                ToggleEmptyScreen();
            else
                MapManager::Instance().ShowBigMap(!MapManager::Instance().IsBigMapScreenActive(), nullptr);
            break;
        case 'N':
            // The NPC list: a world screen without an NPC spawn window shows the mini map's find-NPC menu,
            // the NPCs of the map by kind (a click walks the player there).
            if (!FindWorldScreenDialog("DlgNpcSpawn")) {
                if (g_pDlgMiniMap) g_pDlgMiniMap->ToggleFindNpcMenu();
            } else {
                ToggleWorldScreenDialog("DlgNpcSpawn");
            }
            break;
        case 'O':
            ToggleDialog(g_pDlgSociality);
            break;
        case 'Q':
            if (g_pDlgTrumpShortcutBar) g_pDlgTrumpShortcutBar->RequestActivateXP();
            break;
        case 'R': {
            ChatManager& chat = ChatManager::Instance();
            chat.WhisperTo(std::wstring(), true);
            break;
        }
        case 'T':
            if (g_pDlgFastRide && g_pDlgFastRide->HasMount()) g_pDlgFastRide->Ride();
            break;
        case 'X':
            ToggleDialog(g_pDlgFellow);
            break;
        case 'Y':
            ToggleDialog(g_pDlgAction);
            break;
        case 'Z':
            // The modifier form returns at once, skipping the hover refresh at the end, and counts
            // as taken even when there is no property dialog.
            if (modifier) {
                if (g_pDlgProperty) g_pDlgProperty->SetAutoBattle(!g_pDlgProperty->IsAutoBattleOn());
                return 1;
            }
            // This comes before the toggle, so while the buff lasts the key neither opens nor
            // closes the mall window, and the input stays untaken.
            if (g_pBuffSpec && g_pBuffSpec->LocalHasBuffKind(kMallBlockingBuffKind)) return 0;
            ToggleDialog(g_pMallGuiProxy);
            break;
        case platform::VK_OEM_3:
            ToggleGameOptionHotkey();
            break;
        default:
            // Shortcut keys are passed on to the bar and return 0, so using a slot does not mark
            // the input as taken.
            if (IsShortcutKey(key)) {
                if (g_pDlgShortcutBar) g_pDlgShortcutBar->OnHotkey(key);
                RefreshHoverAtLastPoint();
                return 0;
            }
            return 0;
    }
    // Cases that break out of the switch end here: the hover is refreshed, since a window may have
    // appeared or gone under a resting pointer, and the key counts as taken.
    RefreshHoverAtLastPoint();
    return 1;
}

int RunBoundHotkey(std::uint32_t command, int modifier) {
    std::uint32_t key = 0;
    // A command without a binding gives 0, the same answer as a key that was not handled.
    if (!KeyBindings_Instance().Find(command, key)) return 0;
    return HotkeyAction(modifier, key);
}

void DispatchCommandHotkey(std::uint32_t command, int modifier, int) {
    // Both flags are needed to skip the command. If a chat input takes Enter in this frame, both
    // are set and the bound command does not open the chat again; a taken flag without a fresh key
    // press does not block it.
    if (g_keyDownThisFrame && g_hudTookInput) return;
    // The flag is only ever raised here, so an unhandled command cannot undo a claim already made
    // by the HUD.
    if (RunBoundHotkey(command, modifier)) g_hudTookInput = 1;
}
