/*
 * Builds the tooltip of a partner innate entry from the template found by the entry's id and from
 * the entry's own level.
 */
#include "game/slots/FellowSlotObject.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/FellowInnateEntry.h"
#include "datalayer/GameData.h"
#include "game/hints/ObjectHints.h"
#include "game/richtext/RichTooltip.h"

CHUDTipItem* FellowSlotObject::GetTooltip() {
    if (!record_ || !g_pDataTemplate) return nullptr;
    return ShowFellowInnateHint(g_pDataTemplate->GetFellowInnateTemplate(record_->id), record_->level);
}
