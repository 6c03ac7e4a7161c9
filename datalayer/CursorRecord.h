// One cursor file of a cursor set (index 1..33).
#pragma once

#include <cstdint>
#include <string>

struct CursorRecord {
    std::int32_t set = 0;
    std::int32_t index = 0;
    std::string file; // .cur / .ani file name
};
