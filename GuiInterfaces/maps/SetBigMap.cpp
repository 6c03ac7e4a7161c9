/*
 * Sends a requested map to the one window in a position to show it, trying the big map before the
 * mission map dialog.
 */
#include "GuiInterfaces/maps/SetBigMap.h"

#include "GuiInterfaces/maps/DlgMissionMap.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "GuiInterfaces/maps/MapManager.h"

void SetBigMap(std::int32_t mapId) {
    MapManager& maps = MapManager::Instance();
    if (maps.GetShownMapId() == MapManager::kWorldMapId && maps.IsBigMapScreenActive()) {
        if (const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr)
            maps.ShowMapOnBigMap(*map);
        // Reached even for an id without a template, so the dialog is not tried as a second
        // choice.
        return;
    }
    if (g_pDlgMissionMap && g_pDlgMissionMap->IsVisible()) g_pDlgMissionMap->ShowMap(mapId);
}
