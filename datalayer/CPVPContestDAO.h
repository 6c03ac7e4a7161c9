// PvP contest areas and points.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "datalayer/ContestPointSide.h"

namespace datalayer {
class DataIntake;
}

class CPVPContestDAO {
public:
    // Null for a point the server has not described.
    const ContestPointSide* GetContestSide(std::int32_t pointId) const;

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::unordered_map<std::int32_t, std::unique_ptr<ContestPointSide>> sides_;
};
