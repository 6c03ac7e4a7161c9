// A key or character message for the focused window.
#pragma once

#include <cstdint>

class CHUDWindow;

class CHUDKeyMsg {
public:
    std::int32_t virtualKey = 0;
    std::uint16_t character = 0;
    std::int32_t reserved = 0;
    CHUDWindow* handledBy = nullptr;
};
