/*
 * Puts the shell's procedure in front of the engine's window procedure and manages the fullscreen
 * display mode. Size and activation messages are answered here, and the rest goes on to the saved
 * engine procedure. The display half saves the old mode once, switches, and sets it back at
 * shut-down; both halves keep their state in file-level variables.
 */
#include "shell/MainWindowHook.h"

#include "platform/DisplayModes.h"
#include "shell/CZorClientShell.h"
#include "shell/EngineInterfaces.h"

namespace {

engine::IEngineWindow* g_mainWindow = nullptr;
engine::WindowProc g_engineProc = nullptr;
bool g_fullscreen = false;
bool g_modeSaved = false;
platform::DisplayMode g_savedMode;

constexpr std::uint32_t kWmActivate = 0x0006;

}  // namespace

engine::IEngineWindow* GetMainWindow()
{
    return g_mainWindow;
}

engine::WindowProc GetEngineWindowProc()
{
    return g_engineProc;
}

int InstallMainWindowHook()
{
    if (!g_pLTClient)
        return 0;
    void* handle = nullptr;
    if (g_pLTClient->GetEngineHandle("HWND", &handle) != engine::LT_OK || !handle)
        return 0;
    auto* window = static_cast<engine::IEngineWindow*>(handle);
    engine::WindowProc engineProc = window->GetWindowProc();
    // Without a procedure to forward to, the window is left unhooked.
    if (!engineProc)
        return 0;
    g_mainWindow = window;
    // Saved before the switch, so that the first message to reach MainWindowProc can already be
    // forwarded.
    g_engineProc = engineProc;
    window->SetWindowProc(&MainWindowProc);
    return 1;
}

std::intptr_t MainWindowProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam)
{
    switch (message) {
    case engine::kWmSize:
        if (g_pZorClientShell)
            g_pZorClientShell->SetSuspended(wParam == kSizeMinimized);
        return 0;
    case engine::kWmActivateApp:
        return 0;
    case kWmActivate:
        if (g_pZorClientShell) {
            // The low word is the activation state and the high word the minimized flag.
            // 0x00000001 counts as activated, while 0x00010001 is active but minimized and counts
            // as deactivated.
            const bool activated = (wParam & 0xFFFF) != 0 && ((wParam >> 16) & 0xFFFF) == 0;
            g_pZorClientShell->OnEngineEvent(activated ? engine::kEventActivated : engine::kEventDeactivated, nullptr);
        }
        return 0;
    default:
        break;
    }
    return g_engineProc ? g_engineProc(window, message, wParam, lParam) : 0;
}

void RestoreMainWindowProc()
{
    if (g_mainWindow && g_engineProc)
        g_mainWindow->SetWindowProc(g_engineProc);
    // Forgetting both pointers makes a second call harmless.
    g_mainWindow = nullptr;
    g_engineProc = nullptr;
}

void SetFullscreenFlag(bool fullscreen)
{
    g_fullscreen = fullscreen;
}

bool GetFullscreenFlag()
{
    return g_fullscreen;
}

int SetDisplayModeForRender(std::int32_t* width, std::int32_t* height, std::int32_t bitDepth)
{
    if (!g_fullscreen || !width || !height)
        return 1;
    auto& modes = platform::DisplayModes::Instance();
    const platform::DisplayMode current = modes.Current();
    // Saved only once, so a later call cannot replace the original mode with one set here.
    if (!g_modeSaved) {
        g_savedMode = current;
        g_modeSaved = true;
    }
    // A bit depth of 0 means 32.
    const platform::DisplayMode wanted{unsigned(*width), unsigned(*height), unsigned(bitDepth ? bitDepth : 32)};
    if (wanted == current)
        return 1;
    // Only width and height are compared with the list; the depth is not checked.
    bool offered = false;
    for (const auto& mode : modes.Modes())
        if (mode.width == wanted.width && mode.height == wanted.height)
            offered = true;
    if (offered)
        modes.SetCurrent(wanted);
    else
        g_fullscreen = false;   // no such mode: windowed play
    return 1;
}

void RestoreDisplayMode()
{
    // After a fall back to windowed play the flag is false, so a mode that was never changed is
    // not set again.
    if (g_fullscreen && g_modeSaved)
        platform::DisplayModes::Instance().SetCurrent(g_savedMode);
    // Cleared in any case, so the next switch saves the mode afresh.
    g_modeSaved = false;
}
