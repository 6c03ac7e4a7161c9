// What a screen tells itself after each step of a caption drag (event 128).
#pragma once

#include <cstdint>

class CHUDWindow;

class CHUDDialogDragArgs {
public:
    CHUDDialogDragArgs(std::int32_t screen, CHUDWindow* moved) : screenId(screen), window(moved) {}
    virtual ~CHUDDialogDragArgs() = default;

    std::int32_t screenId;
    std::int32_t eventId = 128;
    CHUDWindow* window;
};
