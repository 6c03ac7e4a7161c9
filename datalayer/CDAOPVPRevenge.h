// The PvP revenge list and its transport cost.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/RevengeRecord.h"

namespace datalayer {
class DataIntake;
}

class CDAOPVPRevenge {
public:
    // Arrival order, oldest first.
    const std::vector<RevengeRecord>& GetRecords() const { return records_; }
    // The money a transport costs (currency kind 3).
    std::int32_t GetTransportCost() const { return cost_; }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::vector<RevengeRecord> records_;
    std::int32_t cost_ = 0;
};
