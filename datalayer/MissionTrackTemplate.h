// A mission-track record: the instance a mission's team-finding button queues for, and its name.
#pragma once

#include <cstdint>
#include <string>

struct MissionTrackTemplate {
    std::int32_t id = 0;
    std::int32_t instanceId = 0; // the instance handed to the instance queue (GetInstanceTemplate)
    std::string name;
};
