/*
 * Chooses a map id for a place by comparing its map slots with the current map.
 */
#include "scene/NpcMapForPlayer.h"

#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CWorldInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/LocationTemplate.h"

std::int32_t GetNpcMapForPlayer(const LocationTemplate* place) {
    if (!place) return 0;
    const std::int32_t first = place->Map(0);
    if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetLocalPlayerRecord() || !g_pWorldInfoSpec) return first;
    const std::int32_t current = g_pWorldInfoSpec->GetCurrentMapId();
    // Slots holding 0 are skipped, so a current map of 0 can't match. Slots 3 and 7 on map 7 give
    // 7.
    for (int i = 0; i < LocationTemplate::kMapCount; ++i)
        if (place->Map(i) != 0 && place->Map(i) == current) return current;
    return first;
}
