// A city of origin offered by the character creation, in its province.
#pragma once

#include <cstdint>
#include <string>

struct City {
    std::int32_t id = 0;
    std::int32_t provinceId = 0;
    std::string name; // UTF-8
};
