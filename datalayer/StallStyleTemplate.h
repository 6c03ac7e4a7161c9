// A stall style (the stall's look): its name and how many of the 28 stall slots it opens.
#pragma once

#include <cstdint>
#include <string>

struct StallStyleTemplate {
    static constexpr std::int32_t kMaxSlots = 28;

    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t usableSlots = 0; // 0..28; other values change nothing where they are read
};
