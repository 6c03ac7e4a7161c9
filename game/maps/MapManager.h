// The map manager: the current map (a copy of its template) and its per-frame work.
#pragma once

#include <cstdint>

#include "datalayer/MapTemplate.h"

class MapManager {
public:
    static MapManager& Instance();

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
    void ShowBigMap(bool show, void*);

private:
    MapTemplate map_;
    std::uint32_t updates_ = 0;
    bool registered_ = false;
};
