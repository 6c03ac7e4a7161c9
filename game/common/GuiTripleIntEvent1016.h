// Three integers of an embedded check or radio click (1016); built from (a, b, c) it holds c, a, b.
#pragma once

#include <cstdint>

#include "hudlib/HUDEventArgs.h"

class GuiTripleIntEvent1016 : public CHUDEventArgs {
public:
    static constexpr std::int32_t kEventId = 1016;

    GuiTripleIntEvent1016(std::int32_t senderId, std::int32_t a, std::int32_t b, std::int32_t c)
        : CHUDEventArgs(nullptr, senderId, kEventId), first(c), second(a), third(b) {}

    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
};
