// The display name of an item kind (equip part).
#pragma once

#include <cstdint>
#include <string>

struct ItemKindTemplate {
    std::int32_t id = 0;
    std::string name; // UTF-8
    // Items of this kind may be put on the shortcut bar.
    std::uint8_t shortcut = 0;
};
