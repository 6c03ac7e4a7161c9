// A sign of a map's data: a function NPC, a teleporter, monsters and the like, with its picture, its place
// and four lines of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct MapRegion {
    static constexpr int kTextCount = 4;

    std::int32_t mapId = 0;
    std::int32_t type = 0;      // the sign type bit (4 function NPC, 32 teleporter, 64 monsters, ...)
    std::int32_t pictureId = 0; // a dynamic background or a background style
    float x = 0;
    float y = 0;
    float z = 0;
    std::vector<std::string> texts; // UTF-8; empty lines are left out of the tip

    const std::string& Text(int i) const { return datalayer::ListText(texts, i); }
};
