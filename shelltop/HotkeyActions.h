// The world hotkeys: engine commands turned into keys through the binding table, and the action of
// each key (dialogs toggled, shortcut slots used, the target cleared ...).
#pragma once

#include <cstdint>

class CHUDWindow;

// Unless a key went down this frame and the HUD took it, runs the command's bound hotkey.
void DispatchCommandHotkey(std::uint32_t command, int modifier, int unused);
// The hotkey of the command's key; a true result marks the input as taken.
int RunBoundHotkey(std::uint32_t command, int modifier);
// The action of a key; true when it was handled.
int HotkeyAction(int modifier, std::uint32_t virtualKey);

// Switches the HUD to the empty screen (5), or back to the screen active before.
void ToggleEmptyScreen();
// The backquote hotkey: flips the game-option state.
void ToggleGameOptionHotkey();
// A visible dialog whose bool property "CanClose" is set.
bool IsCloseableDialog(CHUDWindow* dialog);
// The active screen's focused dialog has an edit control with the focus.
bool IsEditControlFocused();
// Shows a hidden dialog, hides a shown one; nothing for null.
void ToggleDialog(CHUDWindow* dialog);
