// The walk values of a walkability map, one byte per 100 x 100 cell, cell (x, z) at x + z * width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class WalkGrid {
public:
    // Allocates width * height zeroed cells; false (and an invalid grid) for a size of 0 or less or a
    // failed allocation.
    bool Init(int width, int height);
    void Free();

    bool IsValid() const { return valid_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t CellCount() const { return cells_.size(); }
    std::uint8_t Value(int x, int z) const;
    void SetValue(int x, int z, std::uint8_t value);

private:
    bool valid_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
};
