// One entry of the server-owned shortcut bar.
#pragma once

#include <cstdint>

struct ShortcutEntry {
    std::int8_t slot = 0; // shortcut slot index
    std::uint8_t kind = 0; // 0 spell, 1 item, 2 action or privilege, 3 item entry not shown
    std::int32_t id = 0;   // book position, action key, or item template id (bits 0-23) with bit 24 bound stock
};
