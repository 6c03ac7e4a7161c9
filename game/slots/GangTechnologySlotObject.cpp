/*
 * Shows the hint of the stored technology record, or none without one.
 */
#include "game/slots/GangTechnologySlotObject.h"

#include "game/hints/ObjectHints.h"
#include "game/richtext/RichTooltip.h"

CHUDTipItem* GangTechnologySlotObject::GetTooltip() {
    return record_ ? ShowGangTechnologyHint(record_) : nullptr;
}
