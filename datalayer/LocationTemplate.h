// A place that texts can link to: its name and the colour its links are drawn in.
#pragma once

#include <cstdint>
#include <string>

struct LocationTemplate {
    std::int32_t id = 0;
    std::string name;      // UTF-8
    std::string linkColor; // colour text as the rich-text markup takes it ("0xFF00FF00")
    std::int32_t mapId = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
};
