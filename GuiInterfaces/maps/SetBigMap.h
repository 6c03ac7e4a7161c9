// The script function "SetBigMap": while the big map shows the world map it shows the map there; otherwise,
// while the world map dialog is visible, that dialog shows the map.
#pragma once

#include <cstdint>

void SetBigMap(std::int32_t mapId);
