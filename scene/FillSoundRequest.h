// Fills an engine sound request from the sound attribute of the name, or from the name as a file name.
#pragma once

#include <cstdint>

#include "engine/SoundTypes.h"

// False when the attribute's play chance says no sound this time.
bool FillSoundRequest(const char* name, engine::SoundRequest& request, float outerRadius, std::uint8_t priority,
                      std::uint8_t volume, float pitch, float innerRadius);
