// The map the player is on. A map code is line x 1000000 + map id; ids above 1000 are instances of
// template id / 1000.
#pragma once

#include <cstdint>

namespace datalayer {
class DataIntake;
}

class CWorldInfoSpec {
public:
    std::int32_t GetCurrentMapId() const { return MapIdOfCode(mapCode_); }
    std::uint32_t GetCurrentMapCode() const { return mapCode_; }
    static std::int32_t MapIdOfCode(std::uint32_t code) {
        std::uint32_t id = code % 1000000;
        return static_cast<std::int32_t>(id > 1000 ? id / 1000 : id);
    }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::uint32_t mapCode_ = 0;
};
