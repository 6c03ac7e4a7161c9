// An item alteration rule. Magic-item records, socket rules and star-upgrade rules share one id space
// and one record; each kind reads its own fields:
// - magic-item record: equipKindMask, minLevel, maxLevel, bonusId;
// - socket rule (id = the template's socket rule base + the item's opened sockets): currencyType, cost,
//   minLevel and maxLevel (the item levels it serves), toolTemplateId, rates[1] (the success rate);
// - star-upgrade rule (id = the item's star bonus id): currencyType, cost, toolTemplateId, rates[1..4]
//   (consuming 1 to 4 tools), nextRuleId (-1 at the top; also the next star bonus id),
//   guaranteeTemplateId (0 none) and guaranteeCount.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/RecordLists.h"

struct AlterationRule {
    static constexpr int kRateCount = 5;

    std::int32_t id = 0;
    // Success rates 0..1: entry 0 the rule's own rate, entries 1..4 the rates for consuming 1..4 tools
    // (a socket rule's success rate is entry 1, the first of the four).
    std::vector<float> rates;
    std::int32_t equipKindMask = 0;
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = -1; // -1: no upper bound
    std::int32_t bonusId = 0;
    std::int32_t currencyType = 0;
    std::int32_t cost = 0;
    std::int32_t toolTemplateId = 0;
    std::int32_t nextRuleId = -1;
    std::int32_t guaranteeTemplateId = 0;
    std::int32_t guaranteeCount = 0;

    float Rate(int i) const { return datalayer::ListValue(rates, i); }
    // The success rate of a socket rule.
    float SocketRate() const { return Rate(1); }
};
