// Field accessors into data-layer records, so callers need not know the records' layouts. A null
// record gives 0; only the low 8 bits of the index count, and an index outside the record's entries
// gives 0 (a null text for the text accessors).
#pragma once

#include <cstdint>

struct ActivityTemplate;
struct AlterationRule;
struct GuideLabelTemplate;
struct GuideTemplate;
struct ItemTemplate;
struct MissionKindTemplate;
struct MissionTemplate;
struct NobleLevelTemplate;
struct SuiteTemplate;

// Value and rate of one of an item template's three value/rate pairs (0 for a pair it does not have).
std::int32_t GetItemPairValue(const ItemTemplate* item, int index);
float GetItemPairRate(const ItemTemplate* item, int index);

// Privilege entries 0..4 of a noble level: mode (1 this level only, 2 this level and the levels above),
// type, parameter and limit.
std::int32_t GetNoblePrivilegeMode(const NobleLevelTemplate* level, int index);
std::int32_t GetNoblePrivilegeType(const NobleLevelTemplate* level, int index);
std::int32_t GetNoblePrivilegeParam(const NobleLevelTemplate* level, int index);
std::int32_t GetNoblePrivilegeLimit(const NobleLevelTemplate* level, int index);

// Conditions 0..5 of a mission: kind, required count, target location id and description text (empty
// when the mission leaves it blank).
std::int32_t GetMissionConditionKind(const MissionTemplate* mission, int index);
std::int32_t GetMissionConditionCount(const MissionTemplate* mission, int index);
std::int32_t GetMissionConditionTarget(const MissionTemplate* mission, int index);
const char* GetMissionConditionText(const MissionTemplate* mission, int index);

// Award items 0..5 and optional award items 0..5 of a mission: item template id and count.
std::int32_t GetMissionItemAwardId(const MissionTemplate* mission, int index);
std::int32_t GetMissionItemAwardCount(const MissionTemplate* mission, int index);
std::int32_t GetMissionOptionalAwardId(const MissionTemplate* mission, int index);
std::int32_t GetMissionOptionalAwardCount(const MissionTemplate* mission, int index);
// How many of the six optional award item ids are not 0.
int CountMissionOptionalAwards(const MissionTemplate* mission);

// Award items 0..5 of a circle-mission kind: item template id and count.
std::int32_t GetMissionContributionKind(const MissionKindTemplate* kind, int index);
std::int32_t GetMissionContributionValue(const MissionKindTemplate* kind, int index);

// Prize rows 1..4 of a guide (also the quit-time award rows): item id, count and picture style.
std::int32_t GetMissionAwardId(const GuideTemplate* guide, int row);
std::int32_t GetMissionAwardParam(const GuideTemplate* guide, int row);
std::int32_t GetMissionAwardImage(const GuideTemplate* guide, int row);

// Reward item ids 0..9 of an activity.
std::int32_t GetRecordItemId(const ActivityTemplate* activity, int index);

// Member item template ids 0..7 of an equipment suite.
std::int32_t GetSuiteMemberItem(const SuiteTemplate* suite, int index);
// Bonus 1..7 of a suite: suite bonus id, value and description text; index 0 gives 0 (a null text).
std::int32_t GetSuiteBonusKind(const SuiteTemplate* suite, int index);
std::int32_t GetSuiteBonusValue(const SuiteTemplate* suite, int index);
const char* GetSuiteBonusText(const SuiteTemplate* suite, int index);

// Success rate 0..4 of an alteration rule: 0 the rule's own rate, 1..4 the rates for 1..4 tools.
float GetAlterationRate(const AlterationRule* rule, int index);

// Completion conditions 0..2 of a guide label: kind, value and text.
std::int32_t GetGuideConditionKind(const GuideLabelTemplate* label, int index);
std::int32_t GetGuideConditionValue(const GuideLabelTemplate* label, int index);
const char* GetGuideConditionText(const GuideLabelTemplate* label, int index);
