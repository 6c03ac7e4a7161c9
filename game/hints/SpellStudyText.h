// What studying or raising a spell needs: the prerequisite spell, the study costs with their affordability
// and the level-up line. Met requirements are white, unmet ones red.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/hints/ParseIdList.h"

struct SpellTemplate;
class RichTooltip;

// One paragraph per cost of the list whose record exists and has a text.
std::string BuildStudyCostText(const std::string& costList);
// The prerequisite spell's name and level; empty without one.
std::string BuildPrerequisiteText(const SpellTemplate* spell);
// The prerequisite followed by the study costs.
std::string BuildSpellRequirementText(const SpellTemplate* spell);
// The study (flag 0) or upgrade (flag set) heading with the requirements; empty for a spell with nothing to
// study.
std::string BuildSpellUpgradeText(const SpellTemplate* spell, int upgrade);
// For a learned spell: "from level to level" with the next level's requirements, or the last-level line.
std::string BuildSpellLevelUpText(const SpellTemplate* spell);
// The study button's tooltip (body width 133, no icon); null for a null spell or one with nothing to study.
RichTooltip* ShowSpellStudyHint(const SpellTemplate* spell);
