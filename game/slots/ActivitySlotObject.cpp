/*
 * Builds the activity hint from the slot's record on request, or answers null without tooltip_.
 */
#include "game/slots/ActivitySlotObject.h"

#include "game/hints/TooltipEntryPoints.h"
#include "game/richtext/RichTooltip.h"

CHUDTipItem* ActivitySlotObject::GetTooltip() {
    if (!tooltip_) return nullptr;
    return ShowActivityHint(record_.activityId, 1, record_.doneCount, record_.totalCount);
}
