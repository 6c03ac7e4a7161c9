// A point of the map control: hover (1020) or click (1021).
#pragma once

#include <cstdint>

#include "hudlib/HUDEventArgs.h"

// Carries a map position under one of two event ids, chosen at construction; the point is 0, 0
// until it is set.
class GuiMapPointEvent : public CHUDEventArgs {
public:
    static constexpr std::int32_t kHoverId = 1020;
    static constexpr std::int32_t kClickId = 1021;

    // Without a click argument the event is a hover.
    explicit GuiMapPointEvent(std::int32_t senderId) : CHUDEventArgs(nullptr, senderId, kHoverId) {}
    GuiMapPointEvent(std::int32_t senderId, bool click)
        : CHUDEventArgs(nullptr, senderId, click ? kClickId : kHoverId) {}

    void SetPoint(std::int32_t px, std::int32_t py) {
        x = px;
        y = py;
    }

    std::int32_t x = 0;
    std::int32_t y = 0;
};
