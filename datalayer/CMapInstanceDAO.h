// The current map instance.
#pragma once

#include <cstdint>

struct MapInstanceRecord {
    std::int32_t mapId = 0;
};

class CMapInstanceDAO {
public:
    // The instance the player is in, or null outside instances.
    const MapInstanceRecord* GetInstanceList() const { return inside_ ? &current_ : nullptr; }
    void EnterInstance(std::int32_t mapId) {
        current_.mapId = mapId;
        inside_ = true;
    }
    void LeaveInstance() { inside_ = false; }

private:
    MapInstanceRecord current_;
    bool inside_ = false;
};
