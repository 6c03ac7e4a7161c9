// A guide the player has in progress, as the server last described it.
#pragma once

#include <cstdint>

struct GuideProgressEntry {
    static constexpr int kCheckPointCount = 4;

    std::uint32_t guideId = 0;
    std::int32_t finished = 0;
    std::int32_t operated = 0; // 1: the guide was shown to the player
    std::int32_t prizeTaken = 0;
    std::int32_t checkPoints[kCheckPointCount] = {}; // 0 open, 1 complete, 2 failed
};
