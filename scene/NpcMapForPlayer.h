// Which of a place's maps the player should be shown: the player's own map when the place lies on it,
// else the place's first (home) map.
#pragma once

#include <cstdint>

struct LocationTemplate;

// 0 for a null place.
std::int32_t GetNpcMapForPlayer(const LocationTemplate* place);
