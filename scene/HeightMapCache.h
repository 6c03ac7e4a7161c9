// The terrain height maps the world scene has loaded, one per map id ("<map name>_heightmap.zu2", with
// "Worlds" in the name replaced by "maps"). A map whose file fails to load is remembered as having none.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/HeightMapData.h"

class HeightMapCache {
public:
    // The map's height map, loaded on first use; null when it has none.
    const HeightMapData* GetMap(std::int32_t mapId);
    // The ground height at (x, z) of the map; false outside the map or without a height map.
    bool GetHeight(std::int32_t mapId, float x, float z, float& height);
    // The height on the current map; 0 when there is none.
    float GetHeightAt(float x, float z);
    // False when the data layer has no template for the map (the id is set either way).
    bool SetCurrentMap(std::int32_t mapId);
    std::int32_t CurrentMap() const { return currentMap_; }

    // The file name of a map name text.
    static std::string FileNameOf(const std::string& mapName);
    // Reads a height-map file; false (data untouched) for another format or a short file.
    static bool Parse(const std::vector<std::uint8_t>& file, HeightMapData& data);

private:
    std::map<std::int32_t, std::unique_ptr<HeightMapData>> maps_;
    std::int32_t currentMap_ = 0;
};

HeightMapCache& HeightMap_Instance();
