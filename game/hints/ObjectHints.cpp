#include "game/hints/ObjectHints.h"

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
RichTooltip* ShowRewardHint(const RewardRecord*) {
    return nullptr;
}
RichTooltip* ShowGangTechnologyHint(const GangTechnologyRecord*) {
    return nullptr;
}
RichTooltip* ShowFellowInnateHint(const FellowInnateEntry*, std::int32_t) {
    return nullptr;
}
