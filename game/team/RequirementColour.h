// The colour of a requirement line: white when the requirement is met, red when it is not.
#pragma once

#include <cstdint>

std::uint32_t GetRequirementColour(bool met);
