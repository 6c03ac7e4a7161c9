// Whether another team member is near enough to count as present: within 5000 units horizontally of the
// local player and in the same place (the same instance for a member in an instance, else the same line).
#pragma once

#include <cstdint>

// The rule itself: the member's map code (line x 1000000 + map part), the player's line and map code (on an
// open map the template id alone, in an instance the whole instance code) and horizontal positions.
bool IsTeammateNearAt(std::uint32_t memberMapCode, float memberX, float memberZ, std::uint32_t playerLine,
                      std::uint32_t playerMapCode, float playerX, float playerZ);

// For a member of the team at that position, against the local player's record and engine object; false
// when the member, the local player record or its object is not found.
bool IsTeammateNear(std::uint32_t memberId, float x, float y, float z);
