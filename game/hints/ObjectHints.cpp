#include "game/hints/ObjectHints.h"

RichTooltip* ShowRewardHint(const RewardRecord*) {
    return nullptr;
}
RichTooltip* ShowGangTechnologyHint(const GangTechnologyRecord*) {
    return nullptr;
}
