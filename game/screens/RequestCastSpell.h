// Casting a spell by id: the request goes to the server when the spell may be used now.
#pragma once

#include <cstdint>

// True when the request was sent (the spell exists and is usable).
bool RequestCastSpell(std::int32_t spellId);
