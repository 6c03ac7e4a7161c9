// A prompt's sound: the sound template of the id through the sound-sample manager, with no owner and the
// manager's default volume (nothing while the manager does not exist).
#pragma once

#include <cstdint>

void PlayPromptSound(std::int32_t soundId);
