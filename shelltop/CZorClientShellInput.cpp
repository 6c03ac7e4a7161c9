// The client shell's keyboard callbacks.
#include "shelltop/CZorClientShell.h"

#include "GuiInterfaces/character/DlgIntonate.h"
#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CGuideManage.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "platform/VirtualKeys.h"
#include "scene/AutoPathRoute.h"
#include "shell/EngineInterfaces.h"
#include "shelltop/HotkeyActions.h"
#include "shell/KeyStates.h"

namespace {

// Command 47 is answered with an engine message and 99 and 106 are dropped, while 45 and 46 are
// polled as modifiers for whatever command goes on to the hotkey dispatch.
constexpr std::uint32_t kCommandEngine260 = 47;
constexpr std::uint32_t kCommandIgnoredA = 99;
constexpr std::uint32_t kCommandIgnoredB = 106;
constexpr std::uint32_t kCommandModifierA = 45;
constexpr std::uint32_t kCommandModifierB = 46;
constexpr std::uint32_t kEngineClass260 = 260;
constexpr int kGuideKeyEvent = 21;

// The unshifted character of a virtual key (letters upper case), 0 for keys without one.
std::uint32_t VirtualKeyToChar(std::uint32_t key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == platform::VK_SPACE ||
        key == platform::VK_RETURN || key == platform::VK_TAB || key == platform::VK_BACK || key == platform::VK_ESCAPE)
        return key;
    // The keypad digits are consecutive, so the offset from VK_NUMPAD0 is the digit: VK_NUMPAD7
    // gives '0' + 7, which is '7', the same character as the main row's key.
    if (key >= platform::VK_NUMPAD0 && key <= platform::VK_NUMPAD9) return '0' + (key - platform::VK_NUMPAD0);
    switch (key) {
        case platform::VK_MULTIPLY:
            return '*';
        case platform::VK_ADD:
            return '+';
        case platform::VK_SUBTRACT:
            return '-';
        case platform::VK_DECIMAL:
            return '.';
        case platform::VK_DIVIDE:
            return '/';
        case platform::VK_OEM_1:
            return ';';
        case platform::VK_OEM_PLUS:
            return '=';
        case platform::VK_OEM_COMMA:
            return ',';
        case platform::VK_OEM_MINUS:
            return '-';
        case platform::VK_OEM_PERIOD:
            return '.';
        case platform::VK_OEM_2:
            return '/';
        case platform::VK_OEM_3:
            return '`';
        case platform::VK_OEM_4:
            return '[';
        case platform::VK_OEM_5:
            return '\\';
        case platform::VK_OEM_6:
            return ']';
        case platform::VK_OEM_7:
            return '\'';
        default:
            return 0;
    }
}

} // namespace

// Returns 1 when the chant dialog or the HUD used the key. The range check comes first because the
// key indexes the state table, and the state is set before the HUD runs so that its handlers
// already see the key as down.
int CZorClientShell::HandleKeyDown(std::uint32_t key, std::uint32_t repeatCount) {
    if (key >= kKeyStateCount) return 0;
    g_keyDownThisFrame = 1;
    SetKeyState(key, true);
    g_hudTookInput = 0;
    CHUDInput& input = CHUDInput_Instance();
    // An open modal marks the input as taken even if the HUD then declines the key, so the flag
    // can be 1 while the result is 0.
    if (CHUDDesktop* screen = input.GetActiveScreen(); screen && screen->HasModal()) g_hudTookInput = 1;
    // Escape cancels the automatic route, then a visible chant, and in that case the HUD never
    // gets the key. During a drag both steps are skipped and Escape goes straight to the HUD.
    if (key == platform::VK_ESCAPE && !input.IsDragging()) {
        AutoPathRoute_Instance().Cancel();
        if (g_pDlgIntonate && g_pDlgIntonate->IsVisible()) {
            g_pDlgIntonate->CancelChant();
            g_hudTookInput = 1;
            return 1;
        }
    }
    if (HUDOnKeyDown(static_cast<int>(key), static_cast<int>(repeatCount))) {
        g_hudTookInput = 1;
        return 1;
    }
    return 0;
}

int CZorClientShell::HandleKeyUp(std::uint32_t key, std::uint32_t unused) {
    if (key >= kKeyStateCount) return 0;
    SetKeyState(key, false);
    return HUDOnKeyUp(static_cast<int>(key), static_cast<int>(unused)) != 0 ? 1 : 0;
}

engine::LTRESULT CZorClientShell::HandleKeyPressed(std::uint32_t key, std::uint32_t repeatCount) {
    HandleKeyDown(key, repeatCount);
    // Tested after HandleKeyDown, so a focus change made by this very key counts. While text is
    // being edited, the guides hear nothing.
    if (IsEditControlFocused()) return 1;
    const std::uint32_t character = VirtualKeyToChar(key);
    // Both guide receivers get the event, with character 0 for a key that has none, but only the
    // label system's answer decides the result.
    if (g_pGuideManage) g_pGuideManage->NotifyGuideEvent(kGuideKeyEvent, static_cast<int>(character), nullptr);
    return GuideLabelSystem_Instance().OnGuideEvent(kGuideKeyEvent, static_cast<int>(character), nullptr) ? 1 : 0;
}

void CZorClientShell::HandleCommandStart(std::uint32_t command) {
    if (!g_pGameStatusSpec) return;
    if (command == kCommandEngine260) {
        SendToServer(NewEngineMessage(kEngineClass260), 0);
        return;
    }
    if (command == kCommandIgnoredA || command == kCommandIgnoredB) return;
    // Without an engine client the modifier counts as not held, and the command is still
    // dispatched.
    const bool modifier = g_pLTClient && (g_pLTClient->IsCommandActive(kCommandModifierA) ||
                                          g_pLTClient->IsCommandActive(kCommandModifierB));
    DispatchCommandHotkey(command, modifier ? 1 : 0, 0);
}
