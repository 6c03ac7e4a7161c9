// One line of the mission tracker: the id it belongs to (a mission, or a condition's target) and its markup.
#pragma once

#include <cstdint>
#include <string>

struct MissionTrackLine {
    std::int32_t id = 0;
    std::string markup;
};
