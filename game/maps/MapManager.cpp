/*
 * Keeps a copy of the current map's template and drives what depends on it: loading path and
 * height data, switching between the world and big map screens, and one map sign. The manager
 * installs itself as the AutoPathMapAccess when built, and through that interface it offers the
 * auto-move and the map record. MarkHangUpPlace turns a world point into display coordinates with
 * WorldToDisplayCoords and hands point and tip to PlaceMapSign.
 */
#include "game/maps/MapManager.h"

#include <algorithm>
#include <cmath>

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWindow.h"
#include "scene/CAStarTools.h"
#include "scene/HeightMapCache.h"
#include "scene/PlayerMgr.h"
#include "services/text/FormatText.h"
#include "shell/ConsoleVariables.h"

MapManager& MapManager::Instance() {
    static MapManager manager;
    return manager;
}

MapManager::MapManager() {
    AutoPathMapAccess::Install(this);
}

MapManager::~MapManager() {
    // Another object may have been installed since, so only this one's own entry is withdrawn.
    if (AutoPathMapAccess::Installed() == this) AutoPathMapAccess::Install(nullptr);
}

bool MapManager::RegisterMessages() {
    if (CHUDInput_Instance().FindScreen(2)) registered_ = true;
    return true;
}

void MapManager::SetMap(const MapTemplate* map, std::int32_t mapId) {
    // Both loads compare against the old id, so they must come before map_ is overwritten.
    if (mapId != map_.id && IsRenderAStarEnabled() && !CAStarTools_Instance().LoadMap(map))
        CHUDManager_Instance().DebugPrintf("CAStarTools.SetMap Failed");
    if (mapId != map_.id && IsShowHeightMapEnabled()) HeightMap_Instance().SetCurrentMap(mapId);
    if (map)
        map_ = *map;
    else
        map_ = MapTemplate();
    // Set last because the copy brings the template's own id; with a null map the given id is
    // still kept.
    map_.id = mapId;
}

void MapManager::OnAccountLogout() {
    map_ = MapTemplate();
}

void MapManager::Reset() {
    map_ = MapTemplate();
    hasSign_ = false;
    signPoint_ = engine::LTVector{};
    signText_.clear();
    signSprite_.clear();
}

bool MapManager::IsBigMapShown() const {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen && screen->GetScreenId() == 3;
}

void MapManager::ShowBigMap(bool show, const MapTemplate* map) {
    if (show && map) bigMapShownMap_ = map->id;
    CHUDInput& input = CHUDInput_Instance();
    input.SetActiveScreen(show ? 3 : 2);
    if (CHUDDesktop* bigMap = input.FindScreen(3))
        if (CHUDWindow* dialog = bigMap->FindDialog("DlgBigMap")) dialog->Show(show ? 1 : 0);
}

int MapManager::AutoMoveTo(std::int32_t mapId, const engine::LTVector& point, std::uint32_t flag) {
    PlayerMgr& player = PlayerMgr_Instance();
    const int result = player.AutoMoveTo(static_cast<std::uint32_t>(mapId), point, flag);
    if (player.GetFollowTarget()) player.StopFollow();
    return result;
}

void MapManager::WorldToDisplayCoords(int& x, int& z, const engine::LTVector& point, const MapTemplate& map) {
    const float size = std::max(map.width, map.depth);
    x = z = 0;
    // Written this way round so that a NaN size is refused together with zero and negative ones.
    if (!(size > 0)) return;
    const auto display = [size](float v) {
        // On a 2000 by 1000 map the point x 500, z 1000 gives 250 and 500, since both axes share
        // one scale.
        const double d = std::round(static_cast<double>(v) / size * 1000.0);
        if (std::isnan(d)) return 0;
        // Converting a double outside the int range is undefined, so the result is clamped first.
        return d > 2147483647.0 ? 2147483647 : d < -2147483648.0 ? -2147483647 - 1 : static_cast<int>(d);
    };
    x = display(point.x);
    z = display(point.z);
}

void MapManager::MarkHangUpPlace(const LocationTemplate& place) {
    for (int i = 0; i < LocationTemplate::kStandPointCount; ++i) {
        const float x = place.StandX(i);
        const float z = place.StandZ(i);
        // A stand point at exactly (0, 0) counts as unset.
        if (x == 0.0f && z == 0.0f) continue;
        const engine::LTVector point{x, 0.0f, z};
        int px = 0;
        int pz = 0;
        WorldToDisplayCoords(px, pz, point, map_);
        std::wstring tip;
        FormatTextW(tip, GetHUDString("IDS_DLG_BIGMAP_FMT_HANGUP_MAPTIP"), px, pz);
        PlaceMapSign(point, tip);
        return;
    }
}

void MapManager::PlaceMapSign(const engine::LTVector& point, const std::wstring& text) {
    hasSign_ = true;
    signPoint_ = point;
    signText_ = text;
    signSprite_ = kMapSignSprite;
}
