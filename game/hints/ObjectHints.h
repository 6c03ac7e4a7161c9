// The tooltips of spells, buffs, actions, rewards, gang technologies and partner innate entries. Until
// their builders exist each answers null, which shows no tooltip.
#pragma once

#include <cstdint>

struct ActionSlotRecord;
struct BuffInstance;
struct FellowInnateEntry;
struct GangTechnologyRecord;
struct RewardRecord;
struct SpellLevelInfo;
struct SpellTemplate;
class RichTooltip;

RichTooltip* ShowSpellHint(const SpellTemplate* spell, int showNextLevel, int markUnstudied);
RichTooltip* ShowLearnedSpellHint(const SpellLevelInfo* spell, int showNextLevel, int markUnstudied);
RichTooltip* ShowBuffHint(const BuffInstance* buff);
RichTooltip* ShowActionHint(const ActionSlotRecord* action);
RichTooltip* ShowRewardHint(const RewardRecord* reward);
RichTooltip* ShowGangTechnologyHint(const GangTechnologyRecord* technology);
RichTooltip* ShowFellowInnateHint(const FellowInnateEntry* entry, std::int32_t level);
