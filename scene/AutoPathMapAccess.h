// What the cross-map route needs of the map manager: the map the player is on and the walk on it. The
// map manager installs itself when it is made.
#pragma once

#include <cstdint>

#include "datalayer/MapTemplate.h"
#include "engine/LTTypes.h"

class AutoPathMapAccess {
public:
    virtual ~AutoPathMapAccess() = default;
    // The template of the map the player is on (its id is the map id).
    virtual const MapTemplate& GetPlayerMapRecord() const = 0;
    // Asks for the walk to the point; the result of the request (1 sent, 0 refused).
    virtual int AutoMoveTo(std::int32_t mapId, const engine::LTVector& point, std::uint32_t flag) = 0;

    static void Install(AutoPathMapAccess* access) { installed_ = access; }
    static AutoPathMapAccess* Installed() { return installed_; }

private:
    inline static AutoPathMapAccess* installed_ = nullptr;
};
