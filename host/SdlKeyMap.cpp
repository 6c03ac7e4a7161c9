/*
 * Turns SDL key symbols into Windows virtual-key codes, and those codes into the control
 * characters some keys type. A key goes first by the symbol the keyboard layout gives it, then, if
 * that has no code, by its place on the keyboard. Zero means no code throughout, and no state is
 * kept between calls.
 */
#include "host/SdlKeyMap.h"

#include "platform/VirtualKeys.h"

namespace host {

namespace {

using namespace platform;

struct KeyRow {
    SDL_Keycode key;
    std::uint32_t virtualKey;
};

// Keys whose codes are not in a run of their own.
constexpr KeyRow kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Letters, digits, function keys and keypad 1 to 9 are runs in both numberings, so an offset
// carries over: SDLK_c is SDLK_a + 2 and gives 'A' + 2, which is 'C'. Other symbols are looked up
// in the table.
std::uint32_t FromKeycode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + std::uint32_t(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + std::uint32_t(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + std::uint32_t(key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F1 + 12 + std::uint32_t(key - SDLK_F13);
    // SDL numbers keypad 0 after keypad 9, not before 1, so it has a table row instead.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + std::uint32_t(key - SDLK_KP_1);
    for (const KeyRow& row : kKeys)
        if (row.key == key) return row.virtualKey;
    return 0;
}

// Scancodes follow the US layout and put 0 after 9, so 0 is tested apart from the run.
std::uint32_t FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return 'A' + std::uint32_t(code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return '1' + std::uint32_t(code - SDL_SCANCODE_1);
    if (code == SDL_SCANCODE_0) return '0';
    return 0;
}

} // namespace

// The fallback covers a Cyrillic layout, where the key in the A position has a non-Latin symbol:
// FromKeycode gives 0 and the scancode gives 'A'.
std::uint32_t SdlKeyMap::VirtualKey(const SDL_Keysym& key) {
    const std::uint32_t code = FromKeycode(key.sym);
    return code ? code : FromScancode(key.scancode);
}

// These four virtual-key codes equal their ASCII control characters, so the code itself is
// returned. Keypad Enter shares VK_RETURN and so types 13 too.
std::uint32_t SdlKeyMap::ControlCharacter(std::uint32_t virtualKey) {
    switch (virtualKey) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            return virtualKey;
        default:
            return 0;
    }
}

} // namespace host
