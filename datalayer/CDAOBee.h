// Recorded teleport places, by record index.
#pragma once

#include <cstdint>
#include <map>

#include "datalayer/TeleportRecord.h"

namespace datalayer {
class DataIntake;
}

class CDAOBee {
public:
    // Null for a place nothing was recorded in.
    const TeleportRecord* GetTeleportRecord(std::int32_t index) const;
    void SetTeleportRecord(std::int32_t index, const TeleportRecord& record) { records_[index] = record; }
    void Clear() { records_.clear(); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::map<std::int32_t, TeleportRecord> records_;
};
