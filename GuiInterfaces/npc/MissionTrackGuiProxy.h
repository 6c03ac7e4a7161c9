// The dialog read from "DlgMissionTrack.xml" on the world screen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/LTTypes.h"

#include "hudlib/HUDDialog.h"

class MissionTrackGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    MissionTrackGuiProxy();
    ~MissionTrackGuiProxy() override;

    // The location the player is being walked to (0: none).
    void SetAutoPathTarget(std::int32_t locationId) { autoPathTarget_ = locationId; }
    std::int32_t GetAutoPathTarget() const { return autoPathTarget_; }

    // A tracked mission and the number it shows.
    struct Entry {
        std::int32_t missionId = 0;
        std::int32_t number = 0;
    };
    // Where the last walk went: the target (-1 a point), the map and the world position.
    struct PathTarget {
        std::int32_t targetId = 0;
        std::int32_t mapId = 0;
        engine::LTVector position;
    };
    const std::vector<Entry>& GetEntries() const { return entries_; }
    void SetEntries(std::vector<Entry> entries) { entries_ = std::move(entries); }
    // The entry of a mission, or null.
    const Entry* FindEntry(std::int32_t missionId) const {
        for (const Entry& e : entries_)
            if (e.missionId == missionId) return &e;
        return nullptr;
    }
    std::int32_t GetSelectedMission() const { return selected_; }
    void SetSelectedMission(std::int32_t missionId) { selected_ = missionId; }
    void SetLastAutoPathTarget(std::int32_t targetId, std::int32_t mapId, const engine::LTVector& position) {
        lastTarget_.targetId = targetId;
        lastTarget_.mapId = mapId;
        lastTarget_.position = position;
    }
    const PathTarget& GetLastAutoPathTarget() const { return lastTarget_; }

private:
    std::int32_t autoPathTarget_ = 0;
    std::vector<Entry> entries_;
    std::int32_t selected_ = 0;
    PathTarget lastTarget_;
};

// Null while the dialog does not exist.
extern MissionTrackGuiProxy* g_pMissionTrackGuiProxy;
