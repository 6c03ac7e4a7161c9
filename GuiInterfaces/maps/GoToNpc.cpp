/*
 * Resolves a location id to a map and a stand point, then takes the first of three ways that
 * works. On the player's own map it starts the walk directly; otherwise it asks the route planner,
 * and if that finds no route it opens the big map with a labelled mark. The mission proxies are
 * told the target before any way is chosen, so they hold it even when no walk starts.
 */
#include "GuiInterfaces/maps/GoToNpc.h"

#include <string>

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "hudlib/HUDStringTable.h"
#include "scene/AutoPathRoute.h"
#include "scene/PickStandPoint.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"

namespace {

constexpr int kGuideEventGoToNpc = 23;

} // namespace

void GoToNpc(std::int32_t locationId) {
    if (g_pMissionTrackGuiProxy) g_pMissionTrackGuiProxy->SetAutoPathTarget(locationId);
    ReportGuideEvent(kGuideEventGoToNpc, 0);

    // An unknown id ends here, after the track proxy and the guide event have already been served.
    // Past this check g_pDataTemplate is known to be non-null, which the map lookup below relies
    // on.
    const LocationTemplate* location = g_pDataTemplate ? g_pDataTemplate->GetLocationTemplate(locationId) : nullptr;
    if (!location) return;
    const std::int32_t targetMap = AutoPathRoute::TargetMapOf(*location);
    MapManager& maps = MapManager::Instance();
    const std::int32_t currentMap = maps.GetPlayerMapRecord().id;
    if (g_pMissionGuiProxy) g_pMissionGuiProxy->SetAutoPathTarget(locationId);
    // A location without stand points has nowhere to walk to.
    engine::LTVector point;
    if (!PickStandPoint(*location, point)) return;

    if (currentMap == targetMap) {
        maps.AutoMoveTo(targetMap, point, 1);
        return;
    }
    AutoPathRoute& route = AutoPathRoute_Instance();
    if (route.PlanRoute(currentMap, targetMap, point)) {
        route.SetTargetLocation(locationId);
        route.NextLeg();
        return;
    }
    const MapTemplate* map = g_pDataTemplate->GetMapTemplate(targetMap);
    maps.ShowBigMap(true, map);
    int x = 0, z = 0;
    // Without a map template the label shows 0, 0, but the mark is still set at the point.
    if (map) MapManager::WorldToDisplayCoords(x, z, point, *map);
    std::wstring name, text;
    MultiByteToWide(location->name.c_str(), name, true);
    FormatTextW(text, GetHUDString("IDS_DLG_BIGMAP_FMT_FUNCNPC2"), x, z, name);
    maps.MarkTarget(point, text);
}
