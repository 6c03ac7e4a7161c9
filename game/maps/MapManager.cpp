#include "game/maps/MapManager.h"

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDWindow.h"
#include "scene/CAStarTools.h"
#include "scene/HeightMapCache.h"
#include "shell/ConsoleVariables.h"

MapManager& MapManager::Instance() {
    static MapManager manager;
    return manager;
}

bool MapManager::RegisterMessages() {
    if (CHUDInput_Instance().FindScreen(2)) registered_ = true;
    return true;
}

void MapManager::SetMap(const MapTemplate* map, std::int32_t mapId) {
    if (mapId != map_.id && IsRenderAStarEnabled() && !CAStarTools_Instance().LoadMap(map))
        CHUDManager_Instance().DebugPrintf("CAStarTools.SetMap Failed");
    if (mapId != map_.id && IsShowHeightMapEnabled()) HeightMap_Instance().SetCurrentMap(mapId);
    if (map)
        map_ = *map;
    else
        map_ = MapTemplate();
    map_.id = mapId;
}

void MapManager::OnAccountLogout() {
    map_ = MapTemplate();
}

bool MapManager::IsBigMapShown() const {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen && screen->GetScreenId() == 3;
}

void MapManager::ShowBigMap(bool show, void*) {
    CHUDInput& input = CHUDInput_Instance();
    input.SetActiveScreen(show ? 3 : 2);
    if (CHUDDesktop* bigMap = input.FindScreen(3))
        if (CHUDWindow* dialog = bigMap->FindDialog("DlgBigMap")) dialog->Show(show ? 1 : 0);
}
