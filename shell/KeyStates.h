// The shell's keyboard state: one byte per virtual-key code (1 while the key is down) and the
// per-frame flags that tell the frame and the hotkeys whether the HUD took the input. Codes outside
// the array are not kept.
#pragma once

#include <cstdint>

constexpr std::uint32_t kKeyStateCount = 1024;

extern std::uint8_t g_keyStates[kKeyStateCount];
extern std::int32_t g_keyDownThisFrame;
extern std::int32_t g_hudTookInput;
extern std::int32_t g_hudTookChar;

// Sets the key's state; false (nothing kept) for a code outside the array.
bool SetKeyState(std::uint32_t key, bool down);
// 1 while the key is down; 0 for a code outside the array.
int GetKeyState(std::uint32_t key);
// Engine event 4: every key is up.
void ClearKeyStates();
// End of frame: the key-down and character flags are cleared.
void ClearFrameKeyFlags();
