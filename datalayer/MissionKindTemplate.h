// A circle-mission kind: the awards every mission of the kind gives and what giving one up costs.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/RecordLists.h"

struct MissionKindTemplate {
    static constexpr int kAwardItemCount = 6;
    static constexpr int kMoneyAwardCount = 4;

    std::int32_t id = 0;
    // Contributions lost on giving a mission of the kind up.
    std::int32_t clanContributionLost = 0;
    std::int32_t guildContributionLost = 0;
    std::int32_t campContributionLost = 0;
    // Awards (money and experience are formula ids when a formula of that id exists).
    std::vector<std::int32_t> moneyAwards; // 1..4
    std::int32_t experienceAward = 0;
    std::int32_t campContribution = 0;
    std::int32_t guildContribution = 0;
    std::int32_t clanContribution = 0;
    std::int32_t clanFunds = 0;
    std::int32_t guildFunds = 0;
    std::int32_t clanBoom = 0;
    std::int32_t guildBoom = -1; // none unless given
    std::int32_t reputationId = 0;
    std::int32_t reputationAmount = 0;
    std::int32_t imageValueAward = 0;
    // Award items 0..5 {item template id, count}.
    std::vector<std::int32_t> awardItemIds;
    std::vector<std::int32_t> awardItemCounts;

    std::int32_t MoneyAward(int i) const { return datalayer::ListValue(moneyAwards, i); }
    std::int32_t AwardItemId(int i) const { return datalayer::ListValue(awardItemIds, i); }
    std::int32_t AwardItemCount(int i) const { return datalayer::ListValue(awardItemCounts, i); }
};
