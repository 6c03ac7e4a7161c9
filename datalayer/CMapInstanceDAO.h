// The current map instance.
#pragma once

#include <cstdint>

namespace datalayer {
class DataIntake;
}

struct MapInstanceRecord {
    std::int32_t mapId = 0;       // @4
    std::int32_t secondsLeft = 0; // @8
    std::int32_t adaptedLevel = -1; // @12, -1 none
};

class CMapInstanceDAO {
public:
    // The instance the player is in, or null outside instances.
    const MapInstanceRecord* GetInstanceList() const { return inside_ ? &current_ : nullptr; }
    // The number of current instances (0 or 1); with 0 a record whose time has run out is dropped first.
    int GetInstanceCount(int dropExpired) {
        if (dropExpired == 0 && inside_ && current_.secondsLeft <= 0) inside_ = false;
        return inside_ ? 1 : 0;
    }
    void EnterInstance(std::int32_t mapId) {
        current_ = MapInstanceRecord();
        current_.mapId = mapId;
        inside_ = true;
    }
    void LeaveInstance() { inside_ = false; }
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    MapInstanceRecord current_;
    bool inside_ = false;
};
