// A gang technology template: what studying it requires and costs. Ids and levels of 0 mean "none".
#pragma once

#include <cstdint>
#include <string>

struct GangTechnologyRecord {
    std::int32_t id = 0;
    std::int32_t level = 0;
    std::int32_t iconStyle = 0;
    std::string name; // UTF-8, at most 63 bytes
    std::string description;
    std::int32_t requiredGangLevel = 0;
    std::int32_t requiredTechnology = 0;      // a technology the gang must have
    std::int32_t prerequisiteTechnology = 0;  // a technology that must reach prerequisiteLevel
    std::int32_t prerequisiteLevel = 0;
    std::int32_t requiredPoints = 0;          // gang technology points
    std::int32_t requiredFunds = 0;           // money (wen)
    std::int32_t requiredProsperity = 0;
    std::int32_t requiredItem = 0;            // item template id, counted in the bag
    std::int32_t requiredCount = 0;
    std::int32_t studyCost = 0;               // money (wen)
    std::int32_t studyValue = 0;
    std::int32_t requiredBuilding = 0;        // gang building id that must reach buildingLevel
    std::int32_t buildingLevel = 0;
    // Where the technology tree places it (from 1) and whether its prerequisite is joined by an arrow.
    std::int32_t gridRow = 0;
    std::int32_t gridColumn = 0;
    std::int32_t prerequisiteArrow = 0;
    std::int32_t tierPoints = 0;              // points the gang needs in `tier` (tier 0: none)
    std::int32_t tier = 0;
    // Up to four conditions {kind, building id}; kind 9: that building must be in good state.
    std::int32_t conditionKind1 = 0, conditionBuilding1 = 0;
    std::int32_t conditionKind2 = 0, conditionBuilding2 = 0;
    std::int32_t conditionKind3 = 0, conditionBuilding3 = 0;
    std::int32_t conditionKind4 = 0, conditionBuilding4 = 0;
};
