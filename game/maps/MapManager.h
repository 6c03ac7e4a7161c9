// The map manager: the current map (a copy of its template) and its per-frame work.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/LocationTemplate.h"
#include "datalayer/MapTemplate.h"
#include "engine/LTTypes.h"
#include "scene/AutoPathMapAccess.h"

class MapManager : public AutoPathMapAccess {
public:
    static constexpr const char* kMapSignSprite = "HUD\\Sprite\\MapSignSpr\\MapSignSprSelf.spr";

    // The one manager; it serves the cross-map route from its making on.
    static MapManager& Instance();
    MapManager();
    ~MapManager() override;
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // Once the HUD has started: registers the manager's game messages when the world screen (2)
    // exists; true either way.
    bool RegisterMessages();
    bool IsRegistered() const { return registered_; }

    void SetMap(const MapTemplate* map, std::int32_t mapId);
    const MapTemplate& CurrentMap() const { return map_; }
    std::int32_t CurrentMapId() const { return map_.id; }
    void Update() { ++updates_; }
    void OnAccountLogout();
    std::uint32_t Updates() const { return updates_; }

    // The big map screen (3) is active.
    bool IsBigMapShown() const;
    // Shows the big map on screen 3, or goes back to screen 2 and hides it.
    void ShowBigMap(bool show, const MapTemplate* map);
    // The map the big map was last opened on (0 before).
    std::int32_t GetBigMapShownMap() const { return bigMapShownMap_; }

    // Walks the player to the point (the local player manager's auto-move), then stops following a
    // follow target; the walk request's result.
    int AutoMoveTo(std::int32_t mapId, const engine::LTVector& point, std::uint32_t flag) override;
    const MapTemplate& GetPlayerMapRecord() const override { return map_; }
    // A world point as display coordinates 0 to 1000 of the map: x and z over the larger of the map's
    // width and depth, times 1000, rounded; (0, 0) for a map without a size.
    static void WorldToDisplayCoords(int& x, int& z, const engine::LTVector& point, const MapTemplate& map);
    // Replaces the big map's one sign by one at the point with the text.
    void PlaceMapSign(const engine::LTVector& point, const std::wstring& text);
    // Marks the hang-up place: the sign at the place's first stand point, its tip the place's point on the
    // map ("IDS_DLG_BIGMAP_FMT_HANGUP_MAPTIP"); nothing for a place without stand points.
    void MarkHangUpPlace(const LocationTemplate& place);
    bool HasMapSign() const { return hasSign_; }
    // Removes the sign and forgets the map; tests start from it.
    void Reset();
    const engine::LTVector& GetMapSignPoint() const { return signPoint_; }
    const std::wstring& GetMapSignText() const { return signText_; }
    const std::string& GetMapSignSprite() const { return signSprite_; }

private:
    MapTemplate map_;
    std::uint32_t updates_ = 0;
    bool registered_ = false;
    std::int32_t bigMapShownMap_ = 0;
    bool hasSign_ = false;
    engine::LTVector signPoint_;
    std::wstring signText_;
    std::string signSprite_;
};
