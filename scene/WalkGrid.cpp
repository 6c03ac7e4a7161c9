/*
 * Keeps a grid of bytes in one row-by-row vector; outside the grid, reads give 0 and writes do
 * nothing, which also covers a grid not initialised.
 */
#include "scene/WalkGrid.h"

#include <new>
#include <stdexcept>

bool WalkGrid::Init(int width, int height) {
    Free();
    if (width <= 0 || height <= 0) return false;
    try {
        cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // The size is set only after the allocation succeeded, so the bounds checks never admit a
    // missing cell.
    width_ = width;
    height_ = height;
    valid_ = true;
    return true;
}

void WalkGrid::Free() {
    valid_ = false;
    width_ = 0;
    height_ = 0;
    // Swapping releases the memory; clear would keep the capacity.
    std::vector<std::uint8_t>().swap(cells_);
}

std::uint8_t WalkGrid::Value(int x, int z) const {
    if (x < 0 || z < 0 || x >= width_ || z >= height_) return 0;
    return cells_[static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * width_];
}

void WalkGrid::SetValue(int x, int z, std::uint8_t value) {
    if (x < 0 || z < 0 || x >= width_ || z >= height_) return;
    cells_[static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * width_] = value;
}
