// The engine's main window as the shell hooks it: the replacement window procedure, the saved engine
// procedure, and the display mode set for fullscreen play and restored at shut-down.
#pragma once

#include <cstdint>

#include "engine/EngineWindow.h"

constexpr std::uintptr_t kSizeMinimized = 1;

// 1 when the window was hooked, 0 without a window.
int InstallMainWindowHook();
std::intptr_t MainWindowProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);
void RestoreMainWindowProc();
engine::IEngineWindow* GetMainWindow();
// The engine's own procedure saved by the hook (null before).
engine::WindowProc GetEngineWindowProc();

// Fullscreen flag set by the video options (fullscreen unless "Window" is set).
void SetFullscreenFlag(bool fullscreen);
bool GetFullscreenFlag();
// Before rendering starts: for fullscreen play the display mode is changed (the old one saved). 1.
int SetDisplayModeForRender(std::int32_t* width, std::int32_t* height, std::int32_t bitDepth);
// At shut-down: the saved mode is set again when the fullscreen flag is still set.
void RestoreDisplayMode();
