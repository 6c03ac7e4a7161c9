// A mission template: what the mission log, the taken-mission records and the award lines read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct MissionTemplate {
    static constexpr int kAwardItemCount = 6;
    static constexpr int kConditionCount = 6;

    std::int32_t id = 0;
    std::string name;
    std::int32_t type = 0; // 0..5
    std::int32_t level = 0;
    std::int32_t giverId = 0;
    std::int32_t handInId = 0;
    std::int32_t switchValue = 0; // 2 or 4: a blue quest-giver sign on the maps
    // Award items 0..5 {item template id, count} and optional award items 0..5 (0 = none).
    std::vector<std::int32_t> awardItemIds;
    std::vector<std::int32_t> awardItemCounts;
    std::vector<std::int32_t> optionalAwardIds;
    std::vector<std::int32_t> optionalAwardCounts;
    // Conditions 0..5 {kind, required count, description, target location id}.
    std::vector<std::int32_t> conditionKinds;
    std::vector<std::int32_t> conditionCounts;
    std::vector<std::int32_t> conditionTargets;
    std::vector<std::string> conditionTexts;

    std::int32_t AwardItemId(int i) const { return datalayer::ListValue(awardItemIds, i); }
    std::int32_t AwardItemCount(int i) const { return datalayer::ListValue(awardItemCounts, i); }
    std::int32_t OptionalAwardId(int i) const { return datalayer::ListValue(optionalAwardIds, i); }
    std::int32_t OptionalAwardCount(int i) const { return datalayer::ListValue(optionalAwardCounts, i); }
    std::int32_t ConditionKind(int i) const { return datalayer::ListValue(conditionKinds, i); }
    std::int32_t ConditionCount(int i) const { return datalayer::ListValue(conditionCounts, i); }
    std::int32_t ConditionTarget(int i) const { return datalayer::ListValue(conditionTargets, i); }
    const std::string& ConditionText(int i) const { return datalayer::ListText(conditionTexts, i); }
};
