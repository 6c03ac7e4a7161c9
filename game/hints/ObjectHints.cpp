#include "game/hints/ObjectHints.h"

#include <string>

#include "game/hints/GangTechnologyText.h"
#include "game/hints/RewardHints.h"
#include "game/richtext/TooltipConventions.h"

namespace {

RichTooltip* ShowRewardHintImpl(const RewardRecord* reward) {
    std::string document;
    return BuildRewardText(document, reward) ? MakeRichTooltip(document) : nullptr;
}

RichTooltip* ShowGangTechnologyHintImpl(const GangTechnologyRecord* technology) {
    std::string document;
    return BuildGangTechnologyText(document, technology) ? MakeRichTooltip(document) : nullptr;
}

} // namespace

RichTooltip* ShowSpellHint(const SpellTemplate*, int, int) {
    return nullptr;
}
RichTooltip* ShowLearnedSpellHint(const SpellLevelInfo*, int, int) {
    return nullptr;
}
RichTooltip* ShowBuffHint(const BuffInstance*) {
    return nullptr;
}
RichTooltip* ShowActionHint(const ActionSlotRecord*) {
    return nullptr;
}
RichTooltip* ShowRewardHint(const RewardRecord* reward) {
    return ShowRewardHintImpl(reward);
}
RichTooltip* ShowGangTechnologyHint(const GangTechnologyRecord* technology) {
    return ShowGangTechnologyHintImpl(technology);
}
RichTooltip* ShowFellowInnateHint(const FellowInnateEntry*, std::int32_t) {
    return nullptr;
}
