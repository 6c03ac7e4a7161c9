/*
 * Starts the sweep partway through: with a total of 10 and 4 already elapsed, 6 are left to play.
 */
#include "game/slots/ItemCooldownSweep.h"

#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "hudlib/HUDSprite.h"

bool StartItemCooldownSweep(CHUDSprite* sweep, std::int32_t templateId) {
    float total = 0;
    float elapsed = 0;
    if (!sweep || !g_pItemDAO || !g_pItemDAO->GetItemCooldown(total, elapsed, templateId)) return false;
    sweep->SetPlayTime(total);
    sweep->SetTimeOffset(elapsed);
    sweep->ResetTime();
    sweep->Show(1);
    return true;
}
