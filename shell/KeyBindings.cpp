/*
 * Fills the command table and answers lookups from one shared instance. Init must run before Find
 * can succeed. Letters and digits are written as characters because their virtual-key codes equal
 * the ASCII codes.
 */
#include "shell/KeyBindings.h"

#include "platform/VirtualKeys.h"

void KeyBindings::Init() {
    using namespace platform;
    Bind(1, VK_UP);
    Bind(2, VK_DOWN);
    Bind(3, VK_LEFT);
    Bind(4, VK_RIGHT);
    Bind(5, 'W');
    Bind(6, 'S');
    Bind(7, 'A');
    Bind(8, 'D');
    Bind(9, VK_SPACE);
    // Commands 11 to 22 get F1 to F12.
    for (std::uint32_t i = 0; i < 12; ++i) Bind(11 + i, VK_F1 + i);
    Bind(23, VK_RETURN);
    // Commands 31 to 39 get the keys 1 to 9; the 0 key follows separately as command 40.
    for (std::uint32_t i = 0; i < 9; ++i) Bind(31 + i, '1' + i);
    Bind(40, '0');
    Bind(41, VK_OEM_MINUS);
    Bind(42, VK_OEM_PLUS);
    // Return also serves command 23, as several commands may share a key.
    Bind(43, VK_RETURN);
    Bind(44, VK_ESCAPE);
    Bind(110, 'B');
    Bind(111, 'C');
    Bind(112, 'K');
    Bind(113, 'L');
    Bind(114, 'M');
    Bind(115, 'O');
    Bind(116, 'Q');
    Bind(117, 'T');
    Bind(118, 'Y');
    Bind(120, 'F');
    Bind(121, 'G');
    Bind(122, 'H');
    Bind(123, 'R');
    Bind(124, VK_TAB);
    Bind(125, 'X');
    Bind(126, VK_OEM_3);
    Bind(127, 'Z');
    Bind(128, 'V');
    Bind(129, 'N');
}

bool KeyBindings::Find(std::uint32_t command, std::uint32_t& key) const {
    auto it = keys_.find(command);
    // On a miss the caller's key is left untouched.
    if (it == keys_.end()) return false;
    key = it->second;
    return true;
}

KeyBindings& KeyBindings_Instance() {
    static KeyBindings bindings;
    return bindings;
}

void InitKeyBindings() {
    KeyBindings_Instance().Init();
}
