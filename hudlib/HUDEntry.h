// The HUD's engine-facing input functions, called by the client shell's key and mouse callbacks. They
// keep the HUD's key and button flags, the swallow counters and the last cursor position, then hand the
// input to the input front end. Key arrays take virtual-key codes 0-255; other codes are not taken.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

constexpr int kHUDKeyCount = 256;

int HUDOnLeftButtonDown(int x, int y);
int HUDOnLeftButtonUp(int x, int y);
int HUDOnRightButtonDown(int x, int y);
int HUDOnRightButtonUp(int x, int y);
int HUDOnLeftButtonDblClk(int x, int y);
int HUDOnRightButtonDblClk(int x, int y);
int HUDOnMouseMove(int x, int y);
int HUDOnMouseWheel(int delta, int x, int y);
int HUDOnKeyDown(int virtualKey, int repeatCount);
int HUDOnKeyUp(int virtualKey, int unused);
int HUDOnChar(std::uint16_t character);
// Sets both swallow counters of a key (1 is the left button, 2 the right button).
int HUDSwallowInput(int index, int downCount, int upCount);
int IsHUDKeyDown(int virtualKey);
int IsHUDLeftButtonDown();
int IsHUDRightButtonDown();
// The cursor of the last button or move entry, clamped to the screen.
HUD_POSITION HUDGetCursorPos();
// The system cursor in the client coordinates of the main window (0, 0 without a window).
HUD_POSITION GetCursorClientPos();
