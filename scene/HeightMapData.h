// The terrain heights of one map: 1024 x 1024 16-bit samples between the lowest and the highest height.
#pragma once

#include <cstdint>
#include <vector>

struct HeightMapData {
    static constexpr int kSize = 1024;

    std::vector<std::uint16_t> samples; // sample (u, v) at v * kSize + u
    float highest = 0.0f;
    float lowest = 0.0f;

    std::uint16_t Sample(int u, int v) const { return samples[static_cast<std::size_t>(v) * kSize + u]; }
};
