// An item alteration rule (magic-item record, socket rule or star-upgrade rule; one id space).
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/RecordLists.h"

struct AlterationRule {
    static constexpr int kRateCount = 5;

    std::int32_t id = 0;
    // Success rates 0..1: entry 0 the rule's own rate, entries 1..4 the rates for consuming 1..4 tools.
    std::vector<float> rates;
    // Magic-item records: the equipment kinds allowed (bit n = kind n), the equipment's level range
    // (maximum -1 = none) and the bonus attached.
    std::int32_t equipKindMask = 0;
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = -1;
    std::int32_t bonusId = 0;

    float Rate(int i) const { return datalayer::ListValue(rates, i); }
};
