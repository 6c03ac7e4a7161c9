// The background music of a map: up to three tracks, the pause between them and the play mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct MusicTemplate {
    static constexpr int kTrackCount = 3;

    std::int32_t id = 0;
    std::vector<std::string> tracks; // 128 characters each
    std::uint32_t minPause = 0;      // ms
    std::uint32_t maxPause = 0;      // ms
    std::int32_t playMode = 0;       // 0 in order, 1 at random

    const std::string& Track(int i) const { return datalayer::ListText(tracks, i); }
};
