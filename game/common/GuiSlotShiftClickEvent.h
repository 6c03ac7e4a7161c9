// Shift-click on a slot (1018): the slot and a handled flag that a handler sets to 1 to consume the click.
#pragma once

#include <cstdint>

#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDWindow.h"

class GuiSlotShiftClickEvent : public CHUDEventArgs {
public:
    static constexpr std::int32_t kEventId = 1018;

    GuiSlotShiftClickEvent(std::int32_t senderId, std::int32_t v)
        : CHUDEventArgs(nullptr, senderId, kEventId), value(v) {}
    explicit GuiSlotShiftClickEvent(CHUDWindow* window)
        : CHUDEventArgs(window, window ? window->GetID() : 0, kEventId), slot(window) {}

    std::int32_t value = 0;
    std::int32_t second = 0;
    CHUDWindow* slot = nullptr;
    std::int32_t handled = 0;
};
