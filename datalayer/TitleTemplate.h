// A title and the requirement pair that names it.
#pragma once

#include <cstdint>
#include <string>

struct TitleTemplate {
    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t requirementA = 0;
    std::int32_t requirementB = 0;
    // A quality index (colour of the title line) or the background style of the title's icon.
    std::int32_t displayValue = 0;
};
