// The entry point of every request to walk the player to an NPC's location: on the same map at once,
// over the cross-map route, or, with no route, by a sign on the big map at the target.
#pragma once

#include <cstdint>

void GoToNpc(std::int32_t locationId);
