// An NPC template.
#pragma once

#include <cstdint>
#include <string>

struct NpcTemplate {
    std::int32_t id = 0;
    std::string name;
    std::string cursor;             // cursor number as text
    std::int32_t missionId = 0;     // mission condition: 0 none
    std::int32_t conditionCode = 0; // six decimal digits tested against the mission's condition states
    std::int32_t gatherSkill = 0;
    std::int32_t gatherSkillLevel = 0;
    std::int32_t gatherTime = 0;
    std::string skillNodeName;
    std::string toolName;
};
