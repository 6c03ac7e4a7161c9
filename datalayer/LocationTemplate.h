// A place that texts link to and that the player can be walked to: its name, the colour its links are
// drawn in, the maps it lies on and the points where a walk to it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct LocationTemplate {
    static constexpr int kMapCount = 3;
    static constexpr int kStandPointCount = 10;

    std::int32_t id = 0;
    std::string name;               // UTF-8
    std::string linkColor;          // colour text as the rich-text markup takes it ("0xFF00FF00")
    std::vector<std::int32_t> maps; // the maps the place exists on; the first is its home map
    std::vector<float> standX;      // stand points (x, z); a pair with both values 0 is empty
    std::vector<float> standZ;

    std::int32_t Map(int i) const { return datalayer::ListValue(maps, i); }
    std::int32_t HomeMap() const { return Map(0); }
    float StandX(int i) const { return datalayer::ListValue(standX, i); }
    float StandZ(int i) const { return datalayer::ListValue(standZ, i); }
};
