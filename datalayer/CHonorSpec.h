// PvP honour counters.
#pragma once

#include <cstdint>

class CHonorSpec {
public:
    // The character's honour (glory) points.
    std::uint32_t GetHonorPoints() const { return points_; }
    void SetHonorPoints(std::uint32_t points) { points_ = points; }

private:
    std::uint32_t points_ = 0;
};
