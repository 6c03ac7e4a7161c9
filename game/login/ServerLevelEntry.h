// A server level's description (rich-text markup, UTF-8), shown as the tooltip of the servers of that level.
#pragma once

#include <cstdint>
#include <string>

struct ServerLevelEntry {
    std::int32_t level = 0;
    std::string description;
};
