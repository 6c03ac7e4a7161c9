// A province of origin offered by the character creation.
#pragma once

#include <cstdint>
#include <string>

struct Province {
    std::int32_t id = 0;
    std::string name; // UTF-8
};
