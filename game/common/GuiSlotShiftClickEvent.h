// Shift-click on a slot (1018).
#pragma once

#include <cstdint>

#include "hudlib/HUDEventArgs.h"

class GuiSlotShiftClickEvent : public CHUDEventArgs {
public:
    static constexpr std::int32_t kEventId = 1018;

    GuiSlotShiftClickEvent(std::int32_t senderId, std::int32_t v)
        : CHUDEventArgs(nullptr, senderId, kEventId), value(v) {}

    std::int32_t value = 0;
    std::int32_t second = 0;
};
