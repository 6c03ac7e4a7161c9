// The state of one PvP contest point.
#pragma once

#include <cstdint>
#include <string>

struct ContestPointSide {
    enum State : std::int32_t { kUnable = 1, kUnoccupied = 2, kContesting = 3, kOccupied = 4 };
    std::int32_t pointId = 0;
    std::string holder; // UTF-8
    std::int32_t side = 0;
    std::int32_t state = 0;
    std::uint32_t start = 0; // server time, seconds
    std::uint32_t end = 0;
    std::string extraLine;
};
