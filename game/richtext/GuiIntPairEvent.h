// An event record with two integers (1010 paragraph double click, 1015 image click, and others).
#pragma once

#include "hudlib/HUDEventArgs.h"

class GuiIntPairEvent : public CHUDEventArgs {
public:
    GuiIntPairEvent(std::int32_t senderId, std::int32_t eventId) : CHUDEventArgs(nullptr, senderId, eventId) {}
    void SetPair(std::int32_t a, std::int32_t b) {
        first = a;
        second = b;
    }
    std::int32_t first = 0;
    std::int32_t second = 0;
};
