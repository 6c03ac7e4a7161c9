// The engine's main window as the shell hooks it: the replacement window procedure (size,
// activation, characters, system keys, mouse and capture), the saved engine procedure, the title and
// the update tag set at hook time, and the window style and display mode set for fullscreen play and
// restored at shut-down. Display modes are the platform's host-level setting.
#pragma once

#include <cstdint>

#include "engine/EngineWindow.h"
#include "shell/MainWindow.h"

constexpr std::uintptr_t kSizeMinimized = engine::kSizeMinimized;

// 1 when the window was hooked, 0 without a window.
int InstallMainWindowHook();
std::intptr_t MainWindowProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);
void RestoreMainWindowProc();
// The engine's own procedure saved by the hook (null before).
engine::WindowProc GetEngineWindowProc();
// From "..\update\config.ini": "env_up_tag" := "<company name>[<version id>]" when both are set.
void PublishUpdateTag();

// Fullscreen flag set by the video options (fullscreen unless "Window" is set).
void SetFullscreenFlag(bool fullscreen);
bool GetFullscreenFlag();
// Before rendering starts: the window style, and for fullscreen play the display mode (the old one
// saved); a mode that cannot be set leaves the game windowed. Width and height may change. 1.
int SetDisplayModeForRender(std::int32_t* width, std::int32_t* height, std::int32_t bitDepth);
// The window style for the play mode; windowed sizes are kept inside the desktop's work area.
void ApplyWindowStyle(std::int32_t* width, std::int32_t* height, bool fullscreen);
// Sets the style and tells the window its frame changed; answers the previous style.
std::uint32_t SetWindowLongLogged(engine::IEngineWindow* window, std::uint32_t style);
// Tries the mode at the current refresh rate, at 75, at 60, then without the bit depth.
bool ChangeDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitDepth);
// At shut-down: the saved mode is set again when the fullscreen flag is still set.
void RestoreDisplayMode();
