// The dialog read from "DlgMissionMap.xml" on the world screen: the world map of the tracked missions.
// Until the map is built it keeps the marks the tracker hands it (mission id to number).
#pragma once

#include <cstdint>
#include <map>

#include "hudlib/HUDDialog.h"

class DlgMissionMap : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMissionMap();
    ~DlgMissionMap() override;
    DlgMissionMap(const DlgMissionMap&) = delete;
    DlgMissionMap& operator=(const DlgMissionMap&) = delete;

    void AddMissionPoints(std::int32_t missionId, int number) { marks_[missionId] = number; }
    void RefreshMissionPoints(std::int32_t missionId) {}
    void RemoveMissionPoints(std::int32_t missionId) { marks_.erase(missionId); }
    void SetMissionNumber(std::int32_t missionId, int number) {
        if (marks_.count(missionId)) marks_[missionId] = number;
    }
    void SelectMission(std::int32_t missionId) { selected_ = missionId; }
    void ShowMap(std::int32_t mapId) { shownMap_ = mapId; }

    const std::map<std::int32_t, int>& GetMarks() const { return marks_; }
    std::int32_t GetSelectedMission() const { return selected_; }
    std::int32_t GetShownMap() const { return shownMap_; }

private:
    std::map<std::int32_t, int> marks_;
    std::int32_t selected_ = 0;
    std::int32_t shownMap_ = 0;
};

// Null while the dialog does not exist.
extern DlgMissionMap* g_pDlgMissionMap;
