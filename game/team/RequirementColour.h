// The colour of a requirement line: white when the requirement is met, red when it is not.
#pragma once

#include <cstdint>

std::uint32_t GetRequirementColour(bool met);
// The same colour under the name the tooltip builders use.
inline std::uint32_t RequirementColor(bool met) {
    return GetRequirementColour(met);
}
