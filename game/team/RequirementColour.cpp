/*
 * Maps a met or unmet requirement to an opaque ARGB colour.
 */
#include "game/team/RequirementColour.h"

std::uint32_t GetRequirementColour(bool met) {
    return met ? 0xFFFFFFFFu : 0xFFFF0000u;
}
