// Debug lines drawn over the world, each with an id.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/LTTypes.h"

struct DebugLine {
    engine::LTVector start;
    engine::LTVector end;
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    std::int32_t id = 0;
};

class DebugLineSet {
public:
    // Replaces the line with the same id, or appends it.
    void AddOrReplace(const DebugLine& line);
    void Remove(std::int32_t id);
    void Clear() { lines_.clear(); }
    // Draws the lines within 4000 units of the first active camera whose start lies within 60
    // degrees of its view axis; nothing without an active camera.
    void DrawDebugLines() const;
    const std::vector<DebugLine>& Lines() const { return lines_; }

private:
    std::vector<DebugLine> lines_;
};

DebugLineSet& DebugLineSet_Instance();
