// The missions the player has taken, in arrival order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datalayer/PlayerMissionRecord.h"

namespace datalayer {
class DataIntake;
}

class CMissionManage {
public:
    static constexpr int kMaxMissions = 50;

    // Null when the mission is not taken.
    PlayerMissionRecord* GetMission(std::int32_t missionId) const;
    int GetMissionCount() const { return static_cast<int>(missions_.size()); }
    std::vector<PlayerMissionRecord*> GetMissionList() const;
    // False while the server is sending the mission list.
    bool IsMissionListReady() const { return ready_; }
    void OnMissionLeftLog(std::int32_t missionId) {}

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    PlayerMissionRecord& Take(std::int32_t missionId);
    void Remove(std::int32_t missionId);

    std::vector<std::unique_ptr<PlayerMissionRecord>> missions_;
    bool ready_ = false;
};
