// Three integers of a rich-text element event (1011), in the order given.
#pragma once

#include <cstdint>

#include "hudlib/HUDEventArgs.h"

class GuiTripleIntEvent : public CHUDEventArgs {
public:
    static constexpr std::int32_t kEventId = 1011;

    GuiTripleIntEvent(std::int32_t senderId, std::int32_t a_, std::int32_t b_, std::int32_t c_)
        : CHUDEventArgs(nullptr, senderId, kEventId), a(a_), b(b_), c(c_) {}

    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};
