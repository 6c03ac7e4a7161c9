/*
 * Both functions let a text builder fill a fresh string and make a tooltip from it when the
 * builder returns nonzero; a zero result becomes null.
 */
#include "game/hints/ObjectHints.h"

#include <string>

#include "game/hints/GangTechnologyText.h"
#include "game/hints/RewardHints.h"
#include "game/richtext/TooltipConventions.h"

RichTooltip* ShowRewardHint(const RewardRecord* reward) {
    std::string document;
    return BuildRewardText(document, reward) ? MakeRichTooltip(document) : nullptr;
}

RichTooltip* ShowGangTechnologyHint(const GangTechnologyRecord* technology) {
    std::string document;
    return BuildGangTechnologyText(document, technology) ? MakeRichTooltip(document) : nullptr;
}
