// The tooltips of spells, buffs, actions, rewards, gang technologies and partner innate entries. Until
// their builders exist the reward and gang technology tooltips answer null, which shows no tooltip.
#pragma once

#include <cstdint>

#include "game/hints/ActionHint.h"
#include "game/hints/BuffHint.h"
#include "game/hints/FellowInnateHint.h"
#include "game/hints/SpellHint.h"

struct GangTechnologyRecord;
struct RewardRecord;
class RichTooltip;

RichTooltip* ShowRewardHint(const RewardRecord* reward);
RichTooltip* ShowGangTechnologyHint(const GangTechnologyRecord* technology);
