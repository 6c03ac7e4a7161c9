/*
 * Searches the battle list for a state from 2 to 11, both included; no battle data means false.
 */
#include "game/pvp/GuildBattleChecks.h"

#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/GameData.h"

bool HasPendingGuildBattle() {
    if (!g_pGuildBattleSpec) return false;
    for (const GuildBattleRecord& b : g_pGuildBattleSpec->GetBattleList())
        if (b.state >= 2 && b.state <= 11) return true;
    return false;
}
