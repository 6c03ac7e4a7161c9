// PvP contest areas and points.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <vector>

#include "datalayer/ContestArea.h"
#include "datalayer/ContestPointSide.h"

namespace datalayer {
class DataIntake;
}

class CPVPContestDAO {
public:
    // Null for a point not described.
    const ContestPointSide* GetContestSide(std::int32_t pointId) const;
    // Describes a point (replacing what was known of it).
    void SetContestSide(const ContestPointSide& side);
    // The areas in the server's order.
    const std::vector<ContestArea>& GetContestAreas() const { return areas_; }
    const ContestArea* GetContestArea(std::int32_t areaId) const;
    // Null for an area whose points the server has not announced.
    const std::vector<ContestPoint>* GetContestPoint(std::int32_t areaId) const;
    // Null when the server has announced no scores under the key.
    const ContestScore* GetContestScore(std::int32_t key) const;

    // The points of the last point update with their places; null before one.
    const MapContestInfo* GetMapContestInfo() const { return hasMapInfo_ ? &mapInfo_ : nullptr; }
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::unordered_map<std::int32_t, std::unique_ptr<ContestPointSide>> sides_;
    std::vector<ContestArea> areas_;
    std::unordered_map<std::int32_t, std::vector<ContestPoint>> points_;
    std::unordered_map<std::int32_t, ContestScore> scores_;
    MapContestInfo mapInfo_;
    bool hasMapInfo_ = false;
};
