// Keys of an SDL window as the engine hands them on: Windows virtual-key codes, and the characters that
// the platform's key translation adds for keys without text of their own.
#pragma once

#include <cstdint>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace host {

class SdlKeyMap {
public:
    // The virtual key of a pressed key: the key as the keyboard layout names it, else (a letter or digit
    // key of a layout without Latin letters) its place on the keyboard. 0 when the engine has no code.
    static std::uint32_t VirtualKey(const SDL_Keysym& key);
    // The control character a key down also types (Backspace 8, Tab 9, Enter 13, Escape 27), else 0.
    static std::uint32_t ControlCharacter(std::uint32_t virtualKey);
};

} // namespace host
