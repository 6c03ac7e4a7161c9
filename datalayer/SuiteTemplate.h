// An equipment suite: its member items and the bonuses for wearing several of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct SuiteTemplate {
    static constexpr int kMemberCount = 8;
    static constexpr int kBonusCount = 7;

    std::int32_t id = 0;
    std::string name;
    std::vector<std::int32_t> memberItems; // item template ids 0..7 (0 = none)
    // Bonuses 1..7 (entry 0 of each list is bonus 1): suite bonus id, value and description
    // (empty or "null" = none).
    std::vector<std::int32_t> bonusKinds;
    std::vector<std::int32_t> bonusValues;
    std::vector<std::string> bonusTexts;

    std::int32_t MemberItem(int i) const { return datalayer::ListValue(memberItems, i); }
    std::int32_t BonusKind(int n) const { return datalayer::ListValue(bonusKinds, n - 1); }
    std::int32_t BonusValue(int n) const { return datalayer::ListValue(bonusValues, n - 1); }
    const std::string& BonusText(int n) const { return datalayer::ListText(bonusTexts, n - 1); }
};
