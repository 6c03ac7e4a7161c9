// A map: its files, size and presentation. Ids 998 (world map) and 999 (blank map) exist.
#pragma once

#include <cstdint>
#include <string>

struct MapTemplate {
    std::int32_t id = 0;
    std::string name; // internal name
    std::string displayName;
    float width = 0;
    float depth = 0;
    float terrainWidth = 0;
    float terrainDepth = 0;
    std::int32_t pictureId = 0; // dynamic background
    std::int32_t mapType = 0;   // 100, 101, 110: instance-like maps
    std::int32_t musicId = 0;
    std::string mapFile;   // matched case-insensitively with downloaded pack names
    std::string worldFile; // world file path ("runworld" matches its file-name part)
    std::int32_t loadingPictureId = 0;
    std::string pictureName; // the map's picture file in the HUD folder
};
