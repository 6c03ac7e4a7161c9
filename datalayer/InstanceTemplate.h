// An instance (dungeon) as the data files describe it.
#pragma once

#include <cstdint>
#include <string>

struct InstanceTemplate {
    std::int32_t id = 0;
    std::string name;            // UTF-8
    std::string description;     // UTF-8
    std::int32_t queueFlag = 0;  // non-zero: may be queued for
    std::int32_t locationId = 0; // location of the instance's NPC (0 none)
    std::int32_t teamFlag = 0;   // non-zero: team queueing offered (and listed in the queue's menu)
    std::int32_t minLevel = 0;
    std::string schedule;        // "0" always, "day,HH:MM" or "week,D,HH:MM"
    std::int32_t openSeconds = 0;
};
