/*
 * Puts its own window procedure in front of the engine's on the game window and switches that
 * window between windowed and fullscreen. Once the hook is installed, mouse, character and F10
 * messages go to the input handlers and the client shell, and messages without a case here go on
 * to the engine's procedure. The display half first fits the window style, then looks for a listed
 * display mode, and falls back to windowed when none fits. Both halves work on the main window set
 * at installation, and file-level state keeps the replaced procedure, the first window style and
 * the earlier display mode for restoring.
 */
#include "shelltop/MainWindowHook.h"

#include <string>

#include "GuiInterfaces/login/DlgHarrierLogin.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Clock.h"
#include "platform/DisplayModes.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "services/system/FileHelpers.h"
#include "services/system/ShellHelpers.h"
#include "services/text/TextConversion.h"
#include "shelltop/CZorClientShell.h"
#include "shelltop/DoubleByteCharInput.h"
#include "shell/EngineInterfaces.h"
#include "shell/MainWindow.h"
#include "shelltop/WorldMouseInput.h"

namespace {

// Null while no hook is installed; MainWindowProc then answers 0 for whatever it does not handle
// itself.
engine::WindowProc g_engineProc = nullptr;
bool g_fullscreen = false;
// Set once and not cleared, so g_savedStyle keeps the style from before the first change and a
// later call cannot overwrite it with the popup style.
bool g_styleSaved = false;
std::uint32_t g_savedStyle = 0;
bool g_modeSaved = false;
platform::DisplayMode g_savedMode;
std::uint32_t g_savedRefreshRate = 60;

constexpr std::size_t kIniValueSize = 261;
constexpr std::uint32_t kDisplaySwitchPauseMs = 300;
constexpr int kWheelStep = 42;

void Print(const std::string& text) {
    if (g_pLTClient) g_pLTClient->DebugPrint(text.c_str());
}

// The cast to 16 bits keeps the sign: with the mouse captured, a pointer left of the window gives
// a low word of 0xFFFF, which must read as -1, not 65535.
int LowWordSigned(std::intptr_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
}

int HighWordSigned(std::intptr_t value) {
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF);
}

// One try at a display mode: the platform offers it at that size (and depth, when one is given).
bool TryDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitDepth, std::uint32_t refreshRate) {
    auto& modes = platform::DisplayModes::Instance();
    for (const platform::DisplayMode& mode : modes.Modes()) {
        if (std::int32_t(mode.width) != width || std::int32_t(mode.height) != height) continue;
        // A bitDepth of 0 matches every depth, so the first listed mode of the right size wins.
        if (bitDepth != 0 && std::int32_t(mode.bitDepth) != bitDepth) continue;
        modes.SetCurrent(mode);
        return true;
    }
    Print(
        platform::FormatNarrow("ChangeDisplaySetting failed dmPelsWidth= %d dmPelsHeight = %d dmDisplayFrequency = %d",
                               width, height, static_cast<std::int32_t>(refreshRate)));
    return false;
}

} // namespace

engine::WindowProc GetEngineWindowProc() {
    return g_engineProc;
}

void PublishUpdateTag() {
    char name[kIniValueSize] = {};
    char id[kIniValueSize] = {};
    ReadIniString("company", "name", "", name, sizeof name, "..\\update\\config.ini");
    ReadIniString("version", "id", "", id, sizeof id, "..\\update\\config.ini");
    // The variable is set only when both values were read: name "abc" and id "12" give "abc[12]".
    if (name[0] != '\0' && id[0] != '\0') SetEnvVar("env_up_tag", platform::FormatNarrow("%s[%s]", name, id).c_str());
}

// Returns 1 when hooked, or 0 with nothing changed. Must not run again before
// RestoreMainWindowProc: it would take MainWindowProc for the engine's procedure, and forwarded
// messages would then call themselves without end.
int InstallMainWindowHook() {
    if (!g_pLTClient) return 0;
    void* handle = nullptr;
    if (g_pLTClient->GetEngineHandle("HWND", &handle) != engine::LT_OK || !handle) return 0;
    auto* window = static_cast<engine::IEngineWindow*>(handle);
    engine::WindowProc engineProc = window->GetWindowProc();
    if (!engineProc) return 0;
    SetMainWindow(window);
    // Stored before the procedure is swapped, because MainWindowProc may be called as soon as it
    // is in place and forwards through this pointer.
    g_engineProc = engineProc;
    window->SetWindowProc(&MainWindowProc);
    std::string title;
    WideToString(GetHUDString("IDS_MAIN_WND_TITLE"), title, false);
    window->SetTitle(title.c_str());
    PublishUpdateTag();
    return 1;
}

std::intptr_t MainWindowProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    // The partner login window sees every message first while it is up; its answer is not used.
    if (g_pDlgHarrierLogin && g_pDlgHarrierLogin->GetMode() == 1 && g_pDlgHarrierLogin->IsVisible())
        if (engine::PartnerLoginLibrary* library = DlgHarrierLogin::LoadedLibrary())
            if (library->windowMessage) {
                std::intptr_t ignored = 0;
                library->windowMessage(&ignored, window, message, wParam, lParam);
            }
    const int x = LowWordSigned(lParam);
    const int y = HighWordSigned(lParam);
    switch (message) {
        case engine::kWmSize:
            // Any size message other than minimising lifts the suspension again.
            if (g_pZorClientShell) g_pZorClientShell->SetSuspended(wParam == engine::kSizeMinimized);
            return 0;
        case engine::kWmActivateApp:
            return 0;
        case engine::kWmActivate:
            if (g_pZorClientShell) {
                // The low word tells activation, the high word a minimised window. So 0x00000001
                // counts as activated, while 0x00010001 (active but minimised) counts as
                // deactivated.
                const bool activated = (wParam & 0xFFFF) != 0 && ((wParam >> 16) & 0xFFFF) == 0;
                g_pZorClientShell->OnEngineEvent(activated ? engine::kEventActivated : engine::kEventDeactivated,
                                                 nullptr);
            }
            return 0;
        case engine::kWmDisplayChange:
            Print(platform::FormatNarrow("WM_DISPLAYCHANGE horizontal = %d vertical = %d",
                                         static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)));
            return 1;
        case engine::kWmChar:
            HandleCharInput(static_cast<std::uint32_t>(wParam));
            return 1;
        case engine::kWmSysKeyDown:
            // Windows delivers F10 as a system key, so it is picked out here; other system keys go
            // on to the engine's procedure.
            if (wParam == platform::VK_F1 + 9) {
                if (g_pZorClientShell)
                    g_pZorClientShell->OnKeyPressed(platform::VK_F1 + 9, static_cast<std::uint32_t>(lParam & 0x7FFF));
                return 1;
            }
            break;
        case engine::kWmSysKeyUp:
            if (wParam == platform::VK_F1 + 9) {
                if (g_pZorClientShell) g_pZorClientShell->OnKeyReleased(platform::VK_F1 + 9);
                return 1;
            }
            break;
        case engine::kWmMouseMove:
            OnMainMouseMove(x, y);
            return 1;
        case engine::kWmLButtonDown:
            // Capture keeps mouse messages coming while the button is held, so a release outside
            // the window still arrives.
            window->SetCapture();
            OnMainLeftButtonDown(x, y);
            return 1;
        case engine::kWmLButtonUp:
            window->ReleaseCapture();
            OnMainLeftButtonUp(x, y);
            return 1;
        case engine::kWmLButtonDblClk:
            OnMainLeftButtonDoubleClick(x, y);
            return 1;
        case engine::kWmRButtonDown:
            window->SetCapture();
            OnMainRightButtonDown(x, y);
            return 1;
        case engine::kWmRButtonUp:
            window->ReleaseCapture();
            OnMainRightButtonUp(x, y);
            return 1;
        case engine::kWmRButtonDblClk:
            OnMainRightButtonDoubleClick(x, y);
            return 1;
        case engine::kWmMButtonDown:
            window->SetCapture();
            return 1;
        case engine::kWmMButtonUp:
            window->ReleaseCapture();
            return 1;
        case engine::kWmMouseWheel:
            // Only the sign of the wheel delta counts: 120 and 240 both give 42, -120 gives -42.
            OnMainMouseWheel(static_cast<std::int16_t>((wParam >> 16) & 0xFFFF) < 0 ? -kWheelStep : kWheelStep, x, y);
            return 1;
        default:
            break;
    }
    return g_engineProc ? g_engineProc(window, message, wParam, lParam) : 0;
}

void RestoreMainWindowProc() {
    if (GetMainWindow() && g_engineProc) GetMainWindow()->SetWindowProc(g_engineProc);
    SetMainWindow(nullptr);
    g_engineProc = nullptr;
}

// Only records the wish; window and display change at the next SetDisplayModeForRender.
void SetFullscreenFlag(bool fullscreen) {
    g_fullscreen = fullscreen;
}

bool GetFullscreenFlag() {
    return g_fullscreen;
}

std::uint32_t SetWindowLongLogged(engine::IEngineWindow* window, std::uint32_t style) {
    Print("MySetWindowLong");
    if (!window) return 0;
    const std::uint32_t previous = window->SetStyle(style);
    // A changed style does not show in the window's frame until the frame is recalculated.
    window->FrameChanged();
    return previous;
}

// Fullscreen leaves the size alone; windowed may shrink it through the pointers, either of which
// may be null.
void ApplyWindowStyle(std::int32_t* width, std::int32_t* height, bool fullscreen) {
    engine::IEngineWindow* window = GetMainWindow();
    if (!window) return;
    if (!g_styleSaved) {
        g_savedStyle = window->GetStyle();
        g_styleSaved = true;
    }
    if (fullscreen) {
        SetWindowLongLogged(window, engine::kWsPopup | engine::kWsVisible);
        return;
    }
    if (window->GetStyle() != g_savedStyle) SetWindowLongLogged(window, g_savedStyle);
    std::int32_t workWidth = 0, workHeight = 0, frameX = 0, frameY = 0, caption = 0;
    window->GetWorkArea(&workWidth, &workHeight);
    window->GetFrameMetrics(&frameX, &frameY, &caption);
    // With a work area 1920 wide and a frame of 8, a request for 1920 becomes 1904, leaving room
    // for both side borders.
    if (width && *width >= workWidth) *width = workWidth - 2 * frameX;
    if (height && *height >= workHeight) *height = workHeight - frameY - caption;
}

// Keeps the current mode for RestoreDisplayMode even when it already fits and no switch follows.
bool ChangeDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitDepth) {
    g_savedMode = platform::DisplayModes::Instance().Current();
    g_modeSaved = true;
    if (std::int32_t(g_savedMode.width) == width && std::int32_t(g_savedMode.height) == height &&
        std::int32_t(g_savedMode.bitDepth) == bitDepth)
        return true;
    if (TryDisplayMode(width, height, bitDepth, g_savedRefreshRate)) return true;
    if (TryDisplayMode(width, height, bitDepth, 75)) return true;
    if (TryDisplayMode(width, height, bitDepth, 60)) return true;
    // Last resort with the depth condition dropped: a size listed only at 16 bits is accepted for
    // a 32-bit request.
    return TryDisplayMode(width, height, 0, 60);
}

// Returns 1 in every case; the caller learns the outcome from GetFullscreenFlag and the possibly
// reduced size.
int SetDisplayModeForRender(std::int32_t* width, std::int32_t* height, std::int32_t bitDepth) {
    if (!width || !height) return 1;
    ApplyWindowStyle(width, height, g_fullscreen);
    if (!g_fullscreen) return 1;
    if (ChangeDisplayMode(*width, *height, bitDepth)) {
        platform::SleepMs(kDisplaySwitchPauseMs);
    } else {
        // With the flag cleared, the second ApplyWindowStyle brings back the saved style and fits
        // the size to the work area, and RestoreDisplayMode will leave the display alone.
        g_fullscreen = false;
        ApplyWindowStyle(width, height, false);
    }
    return 1;
}

// Needs the fullscreen flag still set, so call it before clearing that flag. A second call does
// nothing until ChangeDisplayMode has saved a mode again.
void RestoreDisplayMode() {
    if (g_fullscreen && g_modeSaved) platform::DisplayModes::Instance().SetCurrent(g_savedMode);
    g_modeSaved = false;
}
