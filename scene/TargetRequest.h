// Target selection requests to the server and the targeting hotkey's candidate search.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTResult.h"

// Writes and sends the target request (engine class 8, send flag 1): the object, then the mode
// (2 select, 0 clear).
engine::LTRESULT SendTargetRequest(engine::HOBJECT object, std::uint32_t mode);
// The server id of the next attack target candidate, 0 when none.
std::uint64_t FindNextAttackTarget();
