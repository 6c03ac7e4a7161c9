// One label of a label guide and the conditions that complete it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct GuideLabelTemplate {
    static constexpr int kConditionCount = 3;

    std::int32_t id = 0;
    std::int32_t nextId = 0;
    // Completion conditions 0..2 {kind, value, text}.
    std::vector<std::int32_t> conditionKinds;
    std::vector<std::int32_t> conditionValues;
    std::vector<std::string> conditionTexts;

    std::int32_t ConditionKind(int i) const { return datalayer::ListValue(conditionKinds, i); }
    std::int32_t ConditionValue(int i) const { return datalayer::ListValue(conditionValues, i); }
    const std::string& ConditionText(int i) const { return datalayer::ListText(conditionTexts, i); }
};
