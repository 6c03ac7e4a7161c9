// A mission template: what the mission log, the NPC talk pages, the tracker and the award lines read.
// Texts are UTF-8; the brief, description and completion text are rich-text markup fragments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct MissionTemplate {
    static constexpr int kAwardItemCount = 6;
    static constexpr int kConditionCount = 6;
    static constexpr int kMoneyAwardCount = 4;
    // Switch values.
    static constexpr std::int32_t kSwitchFundsFormula = 1; // the clan and guild funds awards are formula ids
    static constexpr std::int32_t kSwitchNotInLog = 4;     // the mission log leaves the mission out
    static constexpr std::int32_t kTypeBusiness = 4;
    static constexpr std::int32_t kTypeCircle = 5;

    std::int32_t id = 0;
    std::string name;
    std::string giverText;      // the text of the link to the giver
    std::string groupText;      // the group of an offered mission in the mission log's search page
    std::string brief;          // markup fragment
    std::string description;    // markup fragment
    std::string completionText; // markup fragment
    std::int32_t type = 0;      // 0..5 (names); 4 business, 5 circle mission
    std::int32_t switchFlags = 0;
    std::int32_t level = 0;
    std::int32_t timeLimit = 0;     // seconds; > 0 a timed mission
    std::int32_t formulaSwitch = 0; // non-zero: money, experience, guild contribution and image values are formula ids
    std::vector<std::int32_t> moneyAwards; // 1..4
    std::int32_t experienceAward = 0;
    std::int32_t sinAward = 0;
    std::int32_t titleAward = 0; // title id
    std::int32_t imageValueAward = 0;
    std::int32_t cooperateAward = 0;
    std::int32_t campContribution = 0;
    std::int32_t guildContribution = 0;
    std::int32_t clanContribution = 0;
    std::int32_t clanFunds = 0;
    std::int32_t guildFunds = 0;
    std::int32_t clanBoom = 0;
    std::int32_t guildBoom = -1; // none unless given: 0 is an award (of nothing) that still heads the award section
    std::int32_t reputationId = 0;
    std::int32_t reputationAmount = 0;
    std::int32_t imageValueAward2 = 0;
    std::int32_t giverId = 0;
    std::int32_t handInId = 0;
    std::int8_t pathButtons = 0; // > 0: the tracker offers path buttons
    std::int32_t teamFinding = 0; // 1 quest team finding; other non-zero: an instance (mission-track id)
    std::int32_t sequential = 0;  // 1: condition i > 0 shows only once condition i-1 is done
    std::int32_t switchValue = 0; // 2 or 4: a blue quest-giver sign on the maps
    // Award items 0..5 {item template id, count} and optional award items 0..5 {award id, count} (0 = none).
    std::vector<std::int32_t> awardItemIds;
    std::vector<std::int32_t> awardItemCounts;
    std::vector<std::int32_t> optionalAwardIds;
    std::vector<std::int32_t> optionalAwardCounts;
    // Conditions 0..5 {kind, required count, description, target location id}.
    std::vector<std::int32_t> conditionKinds;
    std::vector<std::int32_t> conditionCounts;
    std::vector<std::int32_t> conditionTargets;
    std::vector<std::string> conditionTexts;

    std::int32_t MoneyAward(int i) const { return datalayer::ListValue(moneyAwards, i); }
    std::int32_t AwardItemId(int i) const { return datalayer::ListValue(awardItemIds, i); }
    std::int32_t AwardItemCount(int i) const { return datalayer::ListValue(awardItemCounts, i); }
    std::int32_t OptionalAwardId(int i) const { return datalayer::ListValue(optionalAwardIds, i); }
    std::int32_t OptionalAwardCount(int i) const { return datalayer::ListValue(optionalAwardCounts, i); }
    std::int32_t ConditionKind(int i) const { return datalayer::ListValue(conditionKinds, i); }
    std::int32_t ConditionCount(int i) const { return datalayer::ListValue(conditionCounts, i); }
    std::int32_t ConditionTarget(int i) const { return datalayer::ListValue(conditionTargets, i); }
    const std::string& ConditionText(int i) const { return datalayer::ListText(conditionTexts, i); }
};
