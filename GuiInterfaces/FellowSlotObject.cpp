/*
 * Builds the slot's tooltip from its record at the record's level, or null without one.
 */
#include "GuiInterfaces/FellowSlotObject.h"

#include "datalayer/FellowInnateEntry.h"
#include "game/hints/ObjectHints.h"
#include "game/richtext/RichTooltip.h"

CHUDTipItem* FellowSlotObject::GetTooltip() {
    return record_ ? ShowFellowInnateHint(record_, record_->level) : nullptr;
}
