// Casting a spell by id: the request goes to the server when the spell may be used now.
#pragma once

#include <cstdint>

// Sends the cast (engine message class 10: the spell id and a bit for the Alt key) when the spell is
// usable and tells the guides (event 55 with the spell's kind). A spell whose group is above 2000 shows
// error 700, a trump spell that may not be used now error 17550; an unknown spell nothing. True when sent.
bool RequestCastSpell(std::int32_t spellId);
