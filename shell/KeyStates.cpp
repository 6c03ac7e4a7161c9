/*
 * Stores key states in a fixed array whose bounds are checked on each access by key code.
 */
#include "shell/KeyStates.h"

#include <cstring>

std::uint8_t g_keyStates[kKeyStateCount] = {};
std::int32_t g_keyDownThisFrame = 0;
std::int32_t g_hudTookInput = 0;
std::int32_t g_hudTookChar = 0;

bool SetKeyState(std::uint32_t key, bool down) {
    if (key >= kKeyStateCount) return false;
    g_keyStates[key] = down ? 1 : 0;
    return true;
}

int GetKeyState(std::uint32_t key) {
    return key < kKeyStateCount ? g_keyStates[key] : 0;
}

void ClearKeyStates() {
    std::memset(g_keyStates, 0, sizeof g_keyStates);
}

void ClearFrameKeyFlags() {
    // g_hudTookInput is not reset here, so its value carries over the frame end.
    g_keyDownThisFrame = 0;
    g_hudTookChar = 0;
}
