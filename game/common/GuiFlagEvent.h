// An 8-bit flag of a mission-log event (1022).
#pragma once

#include <cstdint>

#include "hudlib/HUDEventArgs.h"

// Carries a single byte to the event's handlers under a fixed id; the flag stays 0 until it is
// set.
class GuiFlagEvent : public CHUDEventArgs {
public:
    static constexpr std::int32_t kEventId = 1022;

    explicit GuiFlagEvent(std::int32_t senderId) : CHUDEventArgs(nullptr, senderId, kEventId) {}

    void SetFlag(std::uint8_t value) { flag = value; }

    std::uint8_t flag = 0;
};
