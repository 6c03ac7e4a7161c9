// One entry of the server-owned shortcut bar.
#pragma once

#include <cstdint>

struct ShortcutEntry {
    std::int8_t slot = 0;  // slot number; the main row of stance p is (p-1)*48 .. (p-1)*48+11
    std::uint8_t kind = 0; // 0 spell, 1 item, 2 action or noble privilege, 3 item entry not shown
    std::int32_t id = 0;   // book position, action key, or item template (bits 0..23, bit 24 bound stock)
};
